#pragma once

#include "view.h"
#include "view_points.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

// Whether two jobs make the same picture: the same points, and the same
// values of the parameters they read.
bool CALC_SameView(const ViewJob& a, const ViewJob& b);

// A view computed before, whole or in part: its job, with the values of the
// parameters it read, its points so far and the seconds they took.
struct KeptView {
    ViewJob job;
    std::unique_ptr<ViewPoints> points;
    double seconds = 0;
};

// The views that came before, kept so that going back to one shows it at
// once and computes only the points it lacks: the newest first, up to a
// number of views and of bytes, whichever holds fewer.
class ViewCache {
public:
    ViewCache(std::size_t mostViews, std::size_t mostBytes);

    // Keeps the view as the newest, in place of a kept view of the same
    // picture, and lets the oldest go while past either limit; a view past
    // the bytes alone is not kept. Gives back the points of the views let go,
    // whose storage may serve again.
    std::vector<std::unique_ptr<ViewPoints>> Keep(KeptView view);
    // Whether a kept view has the job's points, whatever its parameters.
    bool HasPointsOf(const ViewJob& job) const;
    // Takes out the kept view of the job's picture, if any.
    std::optional<KeptView> Take(const ViewJob& job);
    void Clear();

    std::size_t Size() const { return views_.size(); }
    std::size_t Bytes() const { return bytes_; }

private:
    struct Entry {
        KeptView view;
        std::size_t bytes;
    };

    std::size_t mostViews_;
    std::size_t mostBytes_;
    std::vector<Entry> views_; // the oldest first
    std::size_t bytes_ = 0;
};
