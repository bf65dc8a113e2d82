// An isometric projection for the warehouse pictures and 3D-looking icons.
// World x runs down-right, y down-left, z up; the viewer looks from +x +y,
// so a block shows its top, its +y face (left) and its +x face (right).
#pragma once
#include "Canvas.h"
#include "Shapes.h"

struct BlockColors {
    Color top, left, right;

    // The usual light from the upper left: left face mid, right face darker.
    static BlockColors Lit(Color base);
};

class IsoView {
public:
    IsoView(Vec2 origin, float unit);

    Vec2 Project(float x, float y, float z) const;
    // The parallelogram of the block's top face at height z.
    Shape TopFace(float x, float y, float z, float w, float d) const;
    Shape LeftFace(float x, float y, float z, float w, float d, float h) const;
    Shape RightFace(float x, float y, float z, float w, float d, float h) const;
    // The whole outline of a block.
    Shape Silhouette(float x, float y, float z, float w, float d, float h) const;
    // Draws a block with its three visible faces and a thin dark outline.
    void Block(Canvas& canvas, float x, float y, float z, float w, float d, float h, const BlockColors& colors,
               float outline = 0.f) const;

private:
    Vec2 origin_;
    float unit_;
};
