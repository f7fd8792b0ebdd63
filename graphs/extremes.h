#pragma once

// The search for the largest and smallest value of a sequence: the first value
// sets both, a strictly greater one replaces the maximum and only otherwise a
// strictly smaller one replaces the minimum, so on a tie the earlier one stays.
template <typename Position> class ExtremesSearch {
public:
    void Consider(double value, Position at) {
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

    bool Found() const { return found_; }
    double Max() const { return max_; }
    double Min() const { return min_; }
    Position MaxAt() const { return maxAt_; }
    Position MinAt() const { return minAt_; }

private:
    bool found_ = false;
    double max_ = 0;
    double min_ = 0;
    Position maxAt_{};
    Position minAt_{};
};
