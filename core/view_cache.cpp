/*
 * Keeps views in a vector from oldest to newest, under one limit on their number and one on their
 * bytes. Keep first removes a view of the same picture, then drops views from the front until the
 * new one fits. Take hands a view over and forgets it, so a caller who wants it kept must pass it
 * to Keep again. Throughout, bytes_ equals the sum of the sizes recorded in the entries.
 */
#include "view_cache.h"

#include <algorithm>

namespace {

// The points and the job's texts: what keeping the view holds on to.
std::size_t BytesOf(const KeptView& view) {
    std::size_t bytes =
        sizeof(KeptView) + view.points->Bytes() +
        (view.job.library.capacity() + view.job.expression.capacity()) * sizeof(char16_t);
    for (const ViewParameter& parameter : view.job.parameters)
        bytes += sizeof(ViewParameter) + parameter.name.capacity() * sizeof(char16_t);
    return bytes;
}

} // namespace

bool CALC_SameView(const ViewJob& a, const ViewJob& b) {
    return CALC_SamePoints(a, b) && a.parameters == b.parameters;
}

ViewCache::ViewCache(std::size_t mostViews, std::size_t mostBytes)
    : mostViews_(mostViews), mostBytes_(mostBytes) {}

std::vector<std::unique_ptr<ViewPoints>> ViewCache::Keep(KeptView view) {
    std::vector<std::unique_ptr<ViewPoints>> released;
    if (std::optional<KeptView> same = Take(view.job))
        released.push_back(std::move(same->points));
    // Measured once, before the view is moved, and stored with the entry, so that exactly what was
    // added is subtracted later.
    const std::size_t bytes = BytesOf(view);
    // Tested before the loop, which would otherwise empty the whole cache for a view that can
    // never fit.
    if (bytes > mostBytes_ || mostViews_ == 0) {
        released.push_back(std::move(view.points));
        return released;
    }
    // With room for 100 bytes and views of 40 and 50 kept, a new one of 30 pushes out the 40,
    // since 90 + 30 is too much and 50 + 30 fits.
    while (!views_.empty() && (views_.size() >= mostViews_ || bytes_ + bytes > mostBytes_)) {
        bytes_ -= views_.front().bytes;
        released.push_back(std::move(views_.front().view.points));
        views_.erase(views_.begin());
    }
    bytes_ += bytes;
    views_.push_back({std::move(view), bytes});
    return released;
}

bool ViewCache::HasPointsOf(const ViewJob& job) const {
    return std::any_of(views_.begin(), views_.end(),
                       [&](const Entry& entry) { return CALC_SamePoints(entry.view.job, job); });
}

std::optional<KeptView> ViewCache::Take(const ViewJob& job) {
    const auto found = std::find_if(views_.begin(), views_.end(), [&](const Entry& entry) {
        return CALC_SameView(entry.view.job, job);
    });
    if (found == views_.end())
        return std::nullopt;
    KeptView view = std::move(found->view);
    bytes_ -= found->bytes;
    views_.erase(found);
    return view;
}

void ViewCache::Clear() {
    views_.clear();
    bytes_ = 0;
}
