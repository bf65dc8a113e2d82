// The six planes of a view volume, for culling boxes against a camera or
// the sun's shadow box.
#pragma once
#include "platform/math/Geometry.h"
#include "platform/math/Matrix4x4.h"

class Frustum {
public:
    // From a world-to-clip matrix whose clip depth runs from -1 to 1.
    static Frustum FromMatrix(const Matrix4x4& worldToClip);

    // True unless the box lies wholly outside one plane (boxes near a corner
    // may pass: culling is conservative).
    bool Intersects(const Bounds& worldBox) const;

    // The box of a local box after a transform (the box around the turned box).
    static Bounds TransformBounds(const Bounds& local, const Matrix4x4& model);

private:
    Vector4 planes_[6];  // (normal, distance): inside where dot(n, p) + d >= 0
};
