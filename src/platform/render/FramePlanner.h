// Works out, for each camera of a frame, the pixels it covers, what it sees
// and what the sun's shadow map needs, and keeps the frame's counters. The
// one shadow map lives on from frame to frame (ShadowCache); later cameras
// of a frame reuse it when it covers them, and small pictures on the screen
// (the forks view) always do.
#pragma once
#include <span>

#include "platform/render/RenderQueue.h"
#include "platform/render/ShadowCache.h"

struct CameraPlan {
    int targetWidth = 0, targetHeight = 0;  // pixels of what the camera draws into
    Rect viewport;                          // pixels of that target
    float aspect = 1;
    Matrix4x4 view, projection;
    RenderQueue queue;
    const ShadowView* shadow = nullptr;  // null: no shadows in this view
    ShadowPass shadowPass;               // work on the map before this view
    int shadowResolution = 0;
};

class FramePlanner {
public:
    void BeginFrame(int width, int height, RenderStats& stats);
    // Plans one camera; the screen renders at the quality's render scale.
    const CameraPlan& Plan(const RenderCamera& camera, std::span<const RenderItem> items,
                           const RenderEnvironment& environment, RenderStats& stats);

    // The screen's 3D views render at this size this frame.
    int sceneWidth(int qualityLevel) const;
    int sceneHeight(int qualityLevel) const;
    // The map's pixels were lost (a new renderer): draw everything again.
    void ForgetShadows() { shadows_.Reset(); }

private:
    void PlanShadows(const RenderCamera& camera, std::span<const RenderItem> items,
                     const RenderEnvironment& environment, RenderStats& stats);
    bool Secondary(const RenderCamera& camera) const;

    int width_ = 0, height_ = 0;
    CameraPlan plan_;
    ShadowCache shadows_;
};
