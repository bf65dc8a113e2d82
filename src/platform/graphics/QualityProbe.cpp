#include "platform/graphics/QualityProbe.h"

#include <algorithm>

QualityProbe::QualityProbe(int lowest, int highest)
    : lowest_(lowest), highest_(std::max(lowest, highest)), level_(lowest), chosen_(lowest) {}

bool QualityProbe::Holds(std::vector<double> frameSeconds) {
    if (frameSeconds.empty()) return false;
    // Four frames in five: a hitch or two (a file read, the system) does
    // not sink a level, a steady cost does.
    const size_t at = std::max<size_t>(frameSeconds.size() * 4 / 5, 1) - 1;
    std::nth_element(frameSeconds.begin(), frameSeconds.begin() + static_cast<std::ptrdiff_t>(at), frameSeconds.end());
    return frameSeconds[at] <= kFrameBudget * kHeadroom;
}

void QualityProbe::Finish(int level) {
    chosen_ = level;
    level_ = level;
    done_ = true;
}

void QualityProbe::AddFrame(double seconds) {
    if (done_) return;
    if (settled_ < kSettleFrames) {
        ++settled_;
        return;
    }
    times_.push_back(seconds);
    if (static_cast<int>(times_.size()) < kTimedFrames) return;
    const bool holds = Holds(times_);
    times_.clear();
    settled_ = 0;
    if (!holds) return Finish(std::max(lowest_, level_ - 1));
    if (level_ == highest_) return Finish(level_);
    ++level_;
}
