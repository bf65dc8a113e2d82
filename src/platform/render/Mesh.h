// Triangle mesh on the CPU: vertex streams, one index list per submesh, local
// bounds. Front faces wind clockwise seen from the front, so a triangle
// (a, b, c) faces along Cross(b - a, c - a). Every change takes a new
// revision and the GPU copy is uploaded again when it sees one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/render/RenderResourceId.h"

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name_) : name(std::move(name_)) {}

    std::string name;

    size_t vertexCount() const { return vertices_.size(); }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    // Empty when the mesh has no vertex colours (they then read as white).
    const std::vector<Color>& colors() const { return colors_; }

    // Replacing the positions keeps the other streams only if they still
    // match the vertex count; a list too short for the triangles is refused.
    void SetVertices(std::vector<Vector3> vertices);
    // The other streams must have one entry per vertex (or be empty); a list
    // of another length is refused with a logged error and the old one stays.
    void SetNormals(std::vector<Vector3> normals);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> colors);

    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    void SetSubMeshCount(int count);
    const std::vector<uint32_t>& GetTriangles(int submesh) const;
    // Indices come in threes and must address existing vertices; bad lists
    // are refused with a logged error. Grows the submesh count as needed.
    void SetTriangles(std::vector<uint32_t> indices, int submesh = 0, bool calculateBounds = true);
    size_t triangleCount() const;

    // Smooth normals: each vertex gets the area-weighted mean of the faces
    // that use it (split vertices keep hard edges).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    void Clear();

    uint64_t id() const { return id_.value(); }
    uint64_t revision() const { return revision_; }

private:
    template <typename T>
    bool AcceptsStream(const std::vector<T>& stream, const char* what) const;
    void Touch() { revision_ = RenderResourceId::NextRevision(); }
    uint32_t HighestIndex() const;

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<uint32_t>> submeshes_;
    Bounds bounds_;
    RenderResourceId id_;
    uint64_t revision_ = RenderResourceId::NextRevision();
};
