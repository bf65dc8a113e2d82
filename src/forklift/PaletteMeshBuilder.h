// Builds one mesh from pieces that each show one texel of the palette
// texture: every vertex of a piece gets the piece's texture coordinates.
//
//   PaletteMeshBuilder b;
//   b.Paint("tyre").AddTube(0.3f, 0.2f, 0.2f);
//   b.Paint("steel").AddCylinder(0.2f, 0.18f);
//   Mesh wheel = b.Build("Wheel");
#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include "platform/render/MeshBuilder.h"

class PaletteMeshBuilder {
public:
    // A builder whose geometry shows the palette at `uv`; it keeps the
    // transform of the previous piece.
    MeshBuilder& Paint(Vector2 uv);
    MeshBuilder& Paint(std::string_view swatch);
    // The transform every later piece starts with.
    void SetTransform(const Matrix4x4& transform) { transform_ = transform; }
    Mesh Build(std::string name) const;

private:
    std::deque<std::pair<Vector2, MeshBuilder>> pieces_;
    Matrix4x4 transform_;
};
