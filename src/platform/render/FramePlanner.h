// Works out, for each camera of a frame, the pixels it covers, what it sees
// and where the sun's shadow map goes, and keeps the frame's counters. A
// shadow map fitted for one camera is reused by later cameras of the same
// frame whose view it already covers (the forks view inside the main view).
#pragma once
#include <span>

#include "platform/render/RenderQueue.h"
#include "platform/render/ShadowFit.h"

struct CameraPlan {
    int targetWidth = 0, targetHeight = 0;  // pixels of what the camera draws into
    Rect viewport;                          // pixels of that target
    float aspect = 1;
    Matrix4x4 view, projection;
    RenderQueue queue;
    const ShadowView* shadow = nullptr;  // null: no shadows in this view
    bool shadowPassNeeded = false;       // the shadow map must be drawn for it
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

private:
    int width_ = 0, height_ = 0;
    CameraPlan plan_;
    ShadowView shadow_;
};
