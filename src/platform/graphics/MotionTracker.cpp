#include "platform/graphics/MotionTracker.h"

#include <algorithm>

namespace {
constexpr uint64_t kForgetAfter = 600;
}

void MotionTracker::BeginFrame() {
    ++frame_;
    if (frame_ % kForgetAfter != 0) return;
    std::erase_if(entries_, [&](const auto& e) { return frame_ - e.second.seenFrame > kForgetAfter; });
}

bool MotionTracker::Moving(uint64_t id, uint64_t version, const Matrix4x4& model) {
    auto [it, added] = entries_.try_emplace(id);
    Entry& e = it->second;
    e.seenFrame = frame_;
    if (added) {
        e.version = version;
        e.model = model;
        return false;
    }
    // The version moves on for any write; only a changed pose counts (a
    // resting body whose transform is written back unchanged stands still).
    if (e.version != version) {
        e.version = version;
        if (!std::equal(std::begin(e.model.m), std::end(e.model.m), std::begin(model.m))) e.movedFrame = frame_;
        e.model = model;
    }
    return e.movedFrame != 0 && frame_ - e.movedFrame < kStillFrames;
}
