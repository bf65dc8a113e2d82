/*
 * Stores vertex streams and per-submesh triangle lists, and keeps them consistent by checking in
 * the setters. Normals, uv and colours are either empty or as long as the vertices, and each index
 * lies below the vertex count. Vertices therefore have to be set before the other streams and the
 * triangles. Input that breaks a rule is logged and leaves the mesh as it was, while an accepted
 * change ends in Touch.
 */
#include "platform/render/Mesh.h"

#include <cassert>

#include "platform/core/Log.h"

// An empty stream is accepted and removes that attribute.
template <typename T>
bool Mesh::AcceptsStream(const std::vector<T>& stream, const char* what) const {
    if (stream.empty() || stream.size() == vertices_.size()) return true;
    Debug::LogError("Mesh \"" + name + "\": " + std::to_string(stream.size()) + " " + what + " for " +
                    std::to_string(vertices_.size()) + " vertices; kept the old ones");
    return false;
}

// Returns one past the largest index, which is the number of vertices the triangles need: a
// highest index of 3 gives 4, and no triangles give 0.
uint32_t Mesh::HighestIndex() const {
    uint32_t highest = 0;
    for (const auto& list : submeshes_)
        for (uint32_t i : list) highest = std::max(highest, i + 1);
    return highest;
}

// Shrinking below what the triangles use is refused, so call Clear or replace the triangles first.
// Streams whose length no longer fits are dropped, but with an equal count they stay and now apply
// to the new vertices. The bounds are not recomputed here.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    if (vertices.size() < HighestIndex()) {
        Debug::LogError("Mesh \"" + name + "\": " + std::to_string(vertices.size()) +
                        " vertices are fewer than the triangles use; kept the old ones");
        return;
    }
    const size_t count = vertices.size();
    vertices_ = std::move(vertices);
    if (normals_.size() != count) normals_.clear();
    if (uv_.size() != count) uv_.clear();
    if (colors_.size() != count) colors_.clear();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!AcceptsStream(normals, "normals")) return;
    normals_ = std::move(normals);
    Touch();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
    if (!AcceptsStream(uv, "texture coordinates")) return;
    uv_ = std::move(uv);
    Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
    if (!AcceptsStream(colors, "colours")) return;
    colors_ = std::move(colors);
    Touch();
}

void Mesh::SetSubMeshCount(int count) {
    assert(count >= 0);
    submeshes_.resize(static_cast<size_t>(count));
    Touch();
}

const std::vector<uint32_t>& Mesh::GetTriangles(int submesh) const {
    assert(submesh >= 0 && submesh < subMeshCount());
    return submeshes_[static_cast<size_t>(submesh)];
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int submesh, bool calculateBounds) {
    assert(submesh >= 0);
    if (indices.size() % 3 != 0) {
        Debug::LogError("Mesh \"" + name + "\": " + std::to_string(indices.size()) +
                        " indices are not whole triangles; submesh " + std::to_string(submesh) + " unchanged");
        return;
    }
    // All indices are checked before anything is stored, so a bad one cannot leave a submesh half
    // replaced.
    for (uint32_t i : indices) {
        if (i >= vertices_.size()) {
            Debug::LogError("Mesh \"" + name + "\": index " + std::to_string(i) + " is past the " +
                            std::to_string(vertices_.size()) + " vertices; submesh " + std::to_string(submesh) +
                            " unchanged");
            return;
        }
    }
    // Skipped submeshes come into being empty: setting submesh 2 on an empty list also creates 0
    // and 1.
    if (submesh >= subMeshCount()) submeshes_.resize(static_cast<size_t>(submesh) + 1);
    submeshes_[static_cast<size_t>(submesh)] = std::move(indices);
    if (calculateBounds) RecalculateBounds();
    Touch();
}

size_t Mesh::triangleCount() const {
    size_t n = 0;
    for (const auto& list : submeshes_) n += list.size() / 3;
    return n;
}

// Each vertex sums the normals of the triangles that use it, so shared vertices shade smoothly and
// duplicated ones keep hard edges. The winding order decides which way a face points.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> sum(vertices_.size());
    for (const auto& list : submeshes_) {
        for (size_t t = 0; t + 2 < list.size(); t += 3) {
            Vector3 a = vertices_[list[t]], b = vertices_[list[t + 1]], c = vertices_[list[t + 2]];
            Vector3 face = Vector3::Cross(b - a, c - a);  // length is twice the area: area weighting
            for (size_t k = 0; k < 3; ++k) sum[list[t + k]] += face;
        }
    }
    for (Vector3& n : sum) n = n.normalized();
    normals_ = std::move(sum);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
    } else {
        Vector3 lo = vertices_[0], hi = vertices_[0];
        for (const Vector3& v : vertices_) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        // Centre and full size, not half extents: corners (0, 0, 0) and (2, 4, 6) give (1, 2, 3)
        // and (2, 4, 6).
        bounds_ = Bounds((lo + hi) * 0.5f, hi - lo);
    }
    Touch();
}

// Empties the streams and submeshes together, so the index and length rules still hold; the name
// is kept.
void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    submeshes_.clear();
    bounds_ = Bounds();
    Touch();
}
