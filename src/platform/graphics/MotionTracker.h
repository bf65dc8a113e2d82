// Remembers where each mesh renderer was drawn, so the renderer can tell
// what moves (drawn into the shadow map every frame) from what stands
// still (drawn once and kept). A renderer counts as moving from the frame
// its pose changes until it has stood still for kStillFrames frames.
#pragma once
#include <cstdint>
#include <unordered_map>

#include "platform/math/Matrix4x4.h"

class MotionTracker {
public:
    static constexpr uint64_t kStillFrames = 30;

    // Starts a frame; forgets renderers not seen for a while now and then.
    void BeginFrame();
    // Whether the renderer with this id, now at `model` with its transform
    // at `version`, moved within the last kStillFrames frames.
    bool Moving(uint64_t id, uint64_t version, const Matrix4x4& model);

private:
    struct Entry {
        uint64_t version = 0;
        Matrix4x4 model;
        uint64_t movedFrame = 0;  // 0: never seen moving
        uint64_t seenFrame = 0;
    };
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t frame_ = 0;
};
