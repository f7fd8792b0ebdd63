/*
 * Streams each drawing call straight into one XML document, so elements stand in call order and
 * later ones paint over earlier ones. The constructor opens the svg root, sets the defaults that
 * shapes and texts inherit and lays a white background. The drawing methods then append their
 * elements, and Finish closes the root and hands out the bytes. Numbers, colours and texts go
 * through the helpers below, which keep them short and valid in XML.
 */
#include "svg_canvas.h"

#include "figure_file.h"

#include <QColor>

#include <algorithm>

namespace {

QString Colour(QRgb colour) {
    return QColor(colour).name();
}

// Two decimals place a mark well within a pixel.
QString Number(double v) {
    // Trailing zeros go first, then a bare point: 12.50 becomes 12.5 and 3.00 becomes 3. The fixed
    // decimals put a point into every finite number, so the zeros of 100 itself are not cut.
    QString text = QString::number(v, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A small negative such as -0.001 rounds to -0.00 and is trimmed to -0.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString PngData(const QImage& image) {
    return QStringLiteral("data:image/png;base64,") +
           QString::fromLatin1(GRAPH_PngBytes(image).toBase64());
}

double PixelSize(const QFont& font) {
    // QFont gives -1 as the pixel size of a font set in points. At 96 pixels to 72 points, 9
    // points give 12.
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
}

// Where a line of text starts, as x and the anchor SVG places it by.
std::pair<double, QString> Anchor(const QRect& box, Qt::Alignment alignment) {
    if (alignment & Qt::AlignHCenter)
        return {box.left() + box.width() / 2.0, QStringLiteral("middle")};
    // QRect::right() is left + width - 1, so the outer edge is taken from the width: a box at 10
    // of width 20 ends at 30, not 29.
    if (alignment & Qt::AlignRight)
        return {box.left() + box.width(), QStringLiteral("end")};
    return {box.left(), QStringLiteral("start")};
}

// A text as XML 1.0 may hold it: a control character (a tab and line breaks
// aside) or a lone surrogate, which an expression may hold, becomes U+FFFD.
QString XmlText(const QString& text) {
    QString kept = text;
    for (qsizetype k = 0; k < kept.size(); ++k) {
        const char16_t c = kept[k].unicode();
        // Both halves of a proper pair are kept, and the index skips the second, which the next
        // round would otherwise take for a lone surrogate.
        const bool pair = QChar::isHighSurrogate(c) && k + 1 < kept.size() &&
                          QChar::isLowSurrogate(kept[k + 1].unicode());
        if (pair)
            ++k;
        else if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || QChar::isSurrogate(c) ||
                 c == 0xFFFE || c == 0xFFFF)
            kept[k] = QChar::ReplacementCharacter;
    }
    return kept;
}

} // namespace

// The writer keeps a pointer to document_, which the class declares before xml_ so that it is
// built first and destroyed last.
SvgCanvas::SvgCanvas(QSize size, const QFont& font)
    : FigureCanvas(font), xml_(&document_), metrics_(font) {
    xml_.setAutoFormatting(true);
    xml_.writeStartDocument();
    xml_.writeStartElement(QStringLiteral("svg"));
    xml_.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    // Image writes its href in this namespace; undeclared, it would get a prefix made up by the
    // writer.
    xml_.writeNamespace(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("xlink"));
    xml_.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    Attributes({{"width", size.width()}, {"height", size.height()}});
    xml_.writeAttribute(QStringLiteral("viewBox"),
                        QStringLiteral("0 0 %1 %2").arg(size.width()).arg(size.height()));
    xml_.writeAttribute(QStringLiteral("font-family"), font.family());
    xml_.writeAttribute(QStringLiteral("font-size"), Number(PixelSize(font)));
    xml_.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("1"));
    Fill(QRect(QPoint(0, 0), size), qRgb(255, 255, 255));
}

// Must be called while the start tag is still open, before any text or child of the element is
// written.
void SvgCanvas::Attributes(std::initializer_list<std::pair<const char*, double>> numbers) {
    for (const auto& [name, value] : numbers)
        xml_.writeAttribute(QLatin1String(name), Number(value));
}

void SvgCanvas::Line(QPoint from, QPoint to, QRgb colour) {
    // Through the pixels' centres, reaching their outer edges at both ends.
    const bool across = from.y() == to.y();
    // A horizontal line from 3 to 7 on row 5 runs from x 3 to 8 at y 5.5 and so covers five whole
    // pixels. A single point counts as across and becomes one pixel long.
    const double x1 = std::min(from.x(), to.x()) + (across ? 0.0 : 0.5);
    const double x2 = std::max(from.x(), to.x()) + (across ? 1.0 : 0.5);
    const double y1 = std::min(from.y(), to.y()) + (across ? 0.5 : 0.0);
    const double y2 = std::max(from.y(), to.y()) + (across ? 0.5 : 1.0);
    xml_.writeEmptyElement(QStringLiteral("line"));
    Attributes({{"x1", x1}, {"y1", y1}, {"x2", x2}, {"y2", y2}});
    xml_.writeAttribute(QStringLiteral("stroke"), Colour(colour));
}

void SvgCanvas::Frame(const QRect& rect, QRgb colour) {
    xml_.writeEmptyElement(QStringLiteral("rect"));
    // A stroke of width 1 lies half on each side of its path, so the path is set in by half a
    // pixel: a width of 10 at 0 gives a path from 0.5 to 9.5, painted from 0 to 10.
    Attributes({{"x", rect.left() + 0.5},
                {"y", rect.top() + 0.5},
                {"width", rect.width() - 1},
                {"height", rect.height() - 1}});
    xml_.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    xml_.writeAttribute(QStringLiteral("stroke"), Colour(colour));
}

void SvgCanvas::Fill(const QRect& rect, QRgb colour) {
    xml_.writeEmptyElement(QStringLiteral("rect"));
    Attributes({{"x", rect.left()},
                {"y", rect.top()},
                {"width", rect.width()},
                {"height", rect.height()}});
    xml_.writeAttribute(QStringLiteral("fill"), Colour(colour));
}

void SvgCanvas::Image(const QRect& target, const QImage& image) {
    xml_.writeEmptyElement(QStringLiteral("image"));
    Attributes({{"x", target.left()},
                {"y", target.top()},
                {"width", target.width()},
                {"height", target.height()}});
    // Without this a viewer would keep the image's proportions and leave part of a differently
    // shaped target empty.
    xml_.writeAttribute(QStringLiteral("preserveAspectRatio"), QStringLiteral("none"));
    xml_.writeAttribute(QStringLiteral("image-rendering"), QStringLiteral("optimizeSpeed"));
    xml_.writeAttribute(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("href"),
                        PngData(image));
}

void SvgCanvas::Text(const QRect& box, Qt::Alignment alignment, const QString& text, QRgb colour) {
    // Placed as a painter places one line of text in a box.
    const auto [x, anchor] = Anchor(box, alignment);
    // SVG places text by its baseline. With ascent 10, descent 2 and a box of height 20 at 0, the
    // baseline is at 4 + 10 = 14 when centred, 18 at the bottom and 10 at the top.
    const double height = metrics_.ascent() + metrics_.descent();
    const double y = alignment & Qt::AlignVCenter
                         ? box.top() + (box.height() - height) / 2 + metrics_.ascent()
                     : alignment & Qt::AlignBottom ? box.top() + box.height() - metrics_.descent()
                                                   : box.top() + metrics_.ascent();
    xml_.writeStartElement(QStringLiteral("text"));
    Attributes({{"x", x}, {"y", y}});
    xml_.writeAttribute(QStringLiteral("text-anchor"), anchor);
    xml_.writeAttribute(QStringLiteral("fill"), Colour(colour));
    // The writer escapes characters such as < and &; XmlText replaces those that no escape can
    // express.
    xml_.writeCharacters(XmlText(text));
    xml_.writeEndElement();
}

void SvgCanvas::Polylines(const std::vector<std::vector<QPointF>>& lines, QRgb colour,
                          const QString& group) {
    if (lines.empty())
        return;
    QString path;
    for (const std::vector<QPointF>& line : lines) {
        for (std::size_t k = 0; k < line.size(); ++k) {
            // Each line begins with its own M, so one path holds them all without joining them:
            // two lines of two points give M0 0 L1 1 M2 2 L3 3.
            path += (k == 0 ? QStringLiteral("M") : QStringLiteral(" L"));
            path += Number(line[k].x()) + QLatin1Char(' ') + Number(line[k].y());
        }
        path += QLatin1Char(' ');
    }
    xml_.writeStartElement(QStringLiteral("path"));
    xml_.writeAttribute(QStringLiteral("d"), path.trimmed());
    xml_.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    xml_.writeAttribute(QStringLiteral("stroke"), Colour(colour));
    xml_.writeTextElement(QStringLiteral("title"), XmlText(group));
    xml_.writeEndElement();
}

QByteArray SvgCanvas::Finish() {
    xml_.writeEndDocument();
    return document_;
}
