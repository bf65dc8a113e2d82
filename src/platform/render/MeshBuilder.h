// Procedural low-poly shapes, composed into one mesh. Every shape is
// centred on the origin of the current transform; round shapes turn around
// the Y axis except the wheel, whose axle is X (it rolls along Z). Flat
// faces get hard edges, round surfaces smooth ones. Texture coordinates run
// 0..1 across each face or around each round surface.
//
//   MeshBuilder b;
//   b.SetColor(rackBlue);
//   b.AddBox({0.1f, 3, 0.1f}, {-1, 1.5f, 0});
//   b.SetTransform(Matrix4x4::TRS(...));
//   b.AddCylinder(0.3f, 0.2f, 12);
//   Mesh rack = b.Build("Rack");
#pragma once
#include <span>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/render/Mesh.h"

struct WheelStyle {
    Color tyre{0.16f, 0.16f, 0.18f, 1};
    Color rim{0.9f, 0.9f, 0.88f, 1};
    Color hub{0.55f, 0.56f, 0.6f, 1};
    int treads = 14;   // tread blocks around the tyre; 0 for a smooth tyre
    int segments = 18;
};

class MeshBuilder {
public:
    // Geometry added from now on is placed by this transform (mirroring
    // transforms keep faces pointing outwards).
    void SetTransform(const Matrix4x4& transform);
    const Matrix4x4& transform() const { return transform_; }
    // Vertex colour of geometry added from now on. Meshes built without any
    // colour have no colour stream.
    void SetColor(Color color);
    // Index list that geometry added from now on goes to.
    void SetSubmesh(int submesh);

    void AddBox(Vector3 size, Vector3 center = Vector3::zero());
    // A box whose twelve edges are cut at 45 degrees, `bevel` deep.
    void AddBevelledBox(Vector3 size, float bevel, Vector3 center = Vector3::zero());
    // Floor-like: the XZ plane facing up, split into a grid of cells.
    void AddPlane(Vector2 size, int cellsX = 1, int cellsZ = 1);
    // Sign-like: the XY plane facing -Z (towards a camera looking along +Z).
    void AddQuad(Vector2 size);
    void AddCylinder(float radius, float height, int segments = 16, bool caps = true);
    void AddTube(float outerRadius, float innerRadius, float height, int segments = 16);
    void AddCone(float radius, float height, int segments = 16);
    void AddSphere(float radius, int segments = 16, int rings = 10);
    // Height includes both round ends.
    void AddCapsule(float radius, float height, int segments = 16, int rings = 8);
    // Lying flat: the ring is in the XZ plane.
    void AddTorus(float majorRadius, float minorRadius, int majorSegments = 24, int minorSegments = 10);
    void AddWheel(float radius, float width, const WheelStyle& style = WheelStyle());
    // Flat arrow on the floor pointing along +Z, `thickness` tall.
    void AddArrow(float length, float width, float thickness);
    // Rectangular ring on the floor (a delivery zone's outline), outer size
    // in X and Z, `border` wide, `height` tall.
    void AddFrame(Vector2 outerSize, float border, float height);
    // Another mesh through the current transform; its submesh k goes to the
    // current submesh + k and its colours (or the current colour) come along.
    void AddMesh(const Mesh& mesh);

    size_t vertexCount() const { return positions_.size(); }
    Mesh Build(std::string name) const;
    void Clear();

private:
    struct ProfilePoint {
        float radius, y;
        Vector2 normal;  // (radial, y)
    };
    struct ProfileStrip {
        std::vector<ProfilePoint> points;
        bool planarCap = false;  // a disc: texture mapped flat
    };

    uint32_t AddVertex(Vector3 position, Vector3 normal, Vector2 uv);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // A convex flat face; the winding follows `outward`.
    void AddFlatFace(std::span<const Vector3> loop, Vector3 outward);
    void AddLathe(const std::vector<ProfileStrip>& strips, int segments);
    void AddPrism(std::span<const Vector2> outlineXZ, float y0, float y1);

    Matrix4x4 transform_;
    Matrix4x4 normalMatrix_;
    bool mirrored_ = false;
    Color color_ = Color::white();
    bool hasColors_ = false;
    int submesh_ = 0;

    std::vector<Vector3> positions_, normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<uint32_t>> indices_;
};
