#pragma once

// The search for the largest and smallest value of a sequence: the first value
// sets both, a strictly greater one replaces the maximum and only otherwise a
// strictly smaller one replaces the minimum, so on a tie the earlier one stays.
template <typename Position> class ExtremesSearch {
public:
    void consider(double value, Position at) {
        if (!found_) {
            found_ = true;
            max_ = min_ = value;
            maxAt_ = minAt_ = at;
        } else if (value > max_) {
            max_ = value;
            maxAt_ = at;
        } else if (value < min_) {
            min_ = value;
            minAt_ = at;
        }
    }

    bool found() const { return found_; }
    double max() const { return max_; }
    double min() const { return min_; }
    Position maxAt() const { return maxAt_; }
    Position minAt() const { return minAt_; }

private:
    bool found_ = false;
    double max_ = 0;
    double min_ = 0;
    Position maxAt_{};
    Position minAt_{};
};
