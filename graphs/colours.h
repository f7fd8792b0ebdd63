#pragma once

#include "scale_transform.h"

#include <QRgb>

#include <array>
#include <vector>

// The colour maps of the plot: the main map's grey, two published
// perceptually uniform maps, and a diverging blue-white-red one.
enum class ColourMap { Grey, Viridis, Cividis, Diverging };
inline constexpr std::array COLOUR_MAPS{ColourMap::Grey, ColourMap::Viridis, ColourMap::Cividis,
                                        ColourMap::Diverging};

// The name a list shows.
const char* GRAPH_ColourMapName(ColourMap map);

// The values from low to high spread over a map's colours as the kind
// spreads them; values beyond the ends take the end colours.
struct ColourScale {
    ColourMap map;
    double low;
    double high;
    ScaleKind kind = ScaleKind::Linear;
    double threshold = 1; // the symmetric log's linear band, ±threshold

    ScaleTransform Transform() const { return {kind, threshold}; }
};

// The scale for plotted values from low to high, each end widened by
// `margin`; the diverging map is made symmetric about 0 where low < 0 < high,
// so that 0 is white.
ColourScale GRAPH_ColourScale(ColourMap map, double low, double high, double margin = 0);

// A map's colours from its low end to its high end, all opaque.
const std::vector<QRgb>& GRAPH_Palette(ColourMap map);

// The colour of a plotted value: placed by the scale's transform on the
// palette's steps as the main map places values on its grey levels;
// +Infinity takes the high end's colour and -Infinity the low end's.
QRgb GRAPH_Colour(const ColourScale& scale, double plot);

// GRAPH_Colour for many values of one scale, with the work that does not
// depend on the value done once.
class ColourLookup {
public:
    explicit ColourLookup(const ColourScale& scale);
    QRgb operator()(double plot) const;

private:
    ColourScale scale_;
    ScaleTransform transform_;
    const QRgb* palette_;
    int top_;
    double low_; // the low end on the transform's axis
    double perUnit_;
    bool direct_; // the range's width is a finite double
};

// Points that have no colour of the map: none of these is in any palette.
constexpr QRgb COLOUR_FAILED = qRgb(255, 0, 0);
constexpr QRgb COLOUR_NOT_A_NUMBER = qRgb(255, 0, 255);
constexpr QRgb COLOUR_NOT_COMPUTED_A = qRgb(0, 255, 255);
constexpr QRgb COLOUR_NOT_COMPUTED_B = qRgb(0, 0, 255);

// A pixel of the checkered pattern that stands for points not computed, in
// square cells of this many pixels.
constexpr int NOT_COMPUTED_CELL = 4;
QRgb GRAPH_NotComputedColour(int x, int y);
