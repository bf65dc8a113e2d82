/*
 * Culls boxes against six planes taken from a matrix. The box and the planes must be in the same
 * space, so a local box goes through TransformBounds first when the matrix starts from world
 * space.
 */
#include "platform/render/Frustum.h"

#include <cmath>

namespace {
Vector4 Row(const Matrix4x4& m, int r) { return {m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; }

Vector4 Combine(Vector4 a, Vector4 b, float sign) {
    return {a.x + sign * b.x, a.y + sign * b.y, a.z + sign * b.z, a.w + sign * b.w};
}
}  // namespace

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    Frustum f;
    const Vector4 r3 = Row(m, 3);
    for (int axis = 0; axis < 3; ++axis) {
        // Row 3 plus or minus an axis row states -w <= x <= w as two planes, each positive on the
        // inner side.
        f.planes_[axis * 2] = Combine(r3, Row(m, axis), 1.0f);
        f.planes_[axis * 2 + 1] = Combine(r3, Row(m, axis), -1.0f);
    }
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vector4& p : planes_) {
        const float reach = box.extents.x * std::fabs(p.x) + box.extents.y * std::fabs(p.y) +
                            box.extents.z * std::fabs(p.z);
        const float distance = p.x * box.center.x + p.y * box.center.y + p.z * box.center.z + p.w;
        // The box is outside once even its nearest corner is behind one plane. Planes need no
        // normalizing, since distance and reach scale alike. A box near a frustum corner may pass
        // though it lies outside.
        if (distance + reach < 0) return false;
    }
    return true;
}

Bounds Frustum::TransformBounds(const Bounds& local, const Matrix4x4& model) {
    Bounds out;
    out.center = model.MultiplyPoint3x4(local.center);
    for (int row = 0; row < 3; ++row) {
        // Absolute entries give the box enclosing the turned one: a quarter turn about z makes
        // extents (1, 2, 3) into (2, 1, 3).
        out.extents[row] = std::fabs(model.at(row, 0)) * local.extents.x +
                           std::fabs(model.at(row, 1)) * local.extents.y +
                           std::fabs(model.at(row, 2)) * local.extents.z;
    }
    return out;
}
