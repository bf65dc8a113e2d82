/*
 * Collects separately coloured pieces and merges them into one mesh, giving each vertex its
 * piece's single texture coordinate.
 */
#include "forklift/PaletteMeshBuilder.h"

#include "forklift/PaletteSwatches.h"

MeshBuilder& PaletteMeshBuilder::Paint(Vector2 uv) {
    // The deque keeps references to earlier pieces valid when a new one is appended, so callers
    // may hold several at once.
    pieces_.emplace_back(uv, MeshBuilder());
    pieces_.back().second.SetTransform(transform_);
    return pieces_.back().second;
}

MeshBuilder& PaletteMeshBuilder::Paint(std::string_view swatch) { return Paint(PaletteSwatches::Get().Uv(swatch)); }

Mesh PaletteMeshBuilder::Build(std::string name) const {
    MeshBuilder all;
    for (const auto& [uv, piece] : pieces_) {
        Mesh part = piece.Build("piece");
        part.SetUVs(std::vector<Vector2>(part.vertexCount(), uv));
        all.AddMesh(part);
    }
    return all.Build(std::move(name));
}
