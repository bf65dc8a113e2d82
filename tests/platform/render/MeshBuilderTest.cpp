/*
 * Builds meshes through MeshBuilder and checks the finished result: counts, bounds, winding,
 * normals, texture coordinates, colours and submeshes. A table of shapes drives the broadest test,
 * where a builder adds one shape, Build turns it into a Mesh, and ExpectWellFormed walks the
 * triangles. That helper is shared with the transform test, so both hold meshes to the same
 * winding rule. The remaining tests cover facing directions, wheel colours and the merging of one
 * mesh into another. Transform, colour and submesh are builder state that applies to what is added
 * afterwards, so the order of calls matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Log.h"
#include "platform/render/MeshBuilder.h"

namespace {
// One row of the shape table: how to add the shape, and the exact counts and overall size the
// built mesh must have.
struct ShapeCase {
    const char* name;
    std::function<void(MeshBuilder&)> add;
    size_t vertices, triangles;
    Vector3 size;
    bool convex;  // every face points away from the centre
    // Allowed error per axis of the bounds; the wheel widens it to 0.01 because its size is an
    // approximation.
    float tolerance = 1e-3f;
};

// Counts follow from the segment arguments, with seams duplicated. The 16-sided open cylinder has
// 2 rings of 17 vertices, 34, and 16 * 2 = 32 triangles. The 16 by 10 sphere has 17 * 11 = 187
// vertices and 320 - 32 = 288 triangles, since the quads at the poles give one triangle instead of
// two.
const ShapeCase kShapes[] = {
    {"box", [](MeshBuilder& b) { b.AddBox({1, 2, 3}); }, 24, 12, {1, 2, 3}, true},
    {"bevelled box", [](MeshBuilder& b) { b.AddBevelledBox({1, 2, 3}, 0.1f); }, 96, 44, {1, 2, 3}, true},
    {"plane", [](MeshBuilder& b) { b.AddPlane({4, 6}, 2, 3); }, 12, 12, {4, 0, 6}, false},
    {"quad", [](MeshBuilder& b) { b.AddQuad({2, 1}); }, 4, 2, {2, 1, 0}, false},
    {"cylinder", [](MeshBuilder& b) { b.AddCylinder(0.5f, 2, 16); }, 102, 64, {1, 2, 1}, true},
    {"open cylinder", [](MeshBuilder& b) { b.AddCylinder(0.5f, 2, 16, false); }, 34, 32, {1, 2, 1}, true},
    {"tube", [](MeshBuilder& b) { b.AddTube(1, 0.5f, 0.4f, 16); }, 136, 128, {2, 0.4f, 2}, false},
    {"cone", [](MeshBuilder& b) { b.AddCone(0.5f, 1, 16); }, 68, 32, {1, 1, 1}, true},
    {"sphere", [](MeshBuilder& b) { b.AddSphere(1, 16, 10); }, 187, 288, {2, 2, 2}, true},
    {"capsule", [](MeshBuilder& b) { b.AddCapsule(0.5f, 3, 16, 8); }, 170, 256, {1, 3, 1}, true},
    {"torus", [](MeshBuilder& b) { b.AddTorus(1, 0.25f, 24, 8); }, 225, 384, {2.5f, 0.5f, 2.5f}, false},
    {"arrow", [](MeshBuilder& b) { b.AddArrow(2, 1, 0.1f); }, 42, 20, {1, 0.1f, 2}, false},
    {"frame", [](MeshBuilder& b) { b.AddFrame({3, 2}, 0.2f, 0.05f); }, 96, 48, {3, 0.05f, 2}, false},
    // Tread blocks are flat, so their corners stand a little past the radius.
    {"wheel", [](MeshBuilder& b) { b.AddWheel(0.3f, 0.2f); }, 662, 420, {0.2f * 1.04f, 0.6f, 0.6f}, false, 0.01f},
};

// Here t is the position of the triangle's first index, so it steps 0, 3, 6. The result is not
// normalised: its length is twice the triangle's area.
Vector3 FaceCross(const Mesh& m, const std::vector<uint32_t>& idx, size_t t) {
    const auto& v = m.vertices();
    return Vector3::Cross(v[idx[t + 1]] - v[idx[t]], v[idx[t + 2]] - v[idx[t]]);
}

// A failed ASSERT leaves just this helper, so the calling test goes on with its next mesh. Pass
// convex only for a single convex body, because the centre of the bounds must lie inside it.
void ExpectWellFormed(const Mesh& mesh, bool convex, const std::string& what) {
    for (const Vector3& n : mesh.normals()) ASSERT_NEAR(n.magnitude(), 1.0f, 1e-4f) << what;
    for (const Vector2& uv : mesh.uv()) {
        ASSERT_GE(uv.x, -1e-5f) << what;
        ASSERT_LE(uv.x, 1 + 1e-5f) << what;
        ASSERT_GE(uv.y, -1e-5f) << what;
        ASSERT_LE(uv.y, 1 + 1e-5f) << what;
    }
    const Vector3 centre = mesh.bounds().center;
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& idx = mesh.GetTriangles(s);
        // Testing t + 2 rather than size() - 3 keeps an empty index list from wrapping round as an
        // unsigned number.
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            const Vector3 cross = FaceCross(mesh, idx, t);
            ASSERT_GT(cross.magnitude(), 1e-7f) << what << ": degenerate triangle " << t / 3;
            // Front faces wind so that the cross product agrees with the normals.
            ASSERT_GT(Vector3::Dot(cross, n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]]), 0) << what << " tri " << t / 3;
            if (convex) {
                // From a point inside a convex body, the way to a face's middle agrees with that
                // face's outward direction. This catches a face whose winding and normals are both
                // reversed, which the check above would accept.
                const Vector3 mid = (v[idx[t]] + v[idx[t + 1]] + v[idx[t + 2]]) / 3.0f;
                ASSERT_GT(Vector3::Dot(cross, mid - centre), 0) << what << " faces inwards at tri " << t / 3;
            }
        }
    }
}
}  // namespace

TEST(MeshBuilder, ShapesHaveExpectedTopologyBoundsAndOutwardUnitNormals) {
    for (const ShapeCase& shape : kShapes) {
        MeshBuilder builder;
        shape.add(builder);
        const Mesh mesh = builder.Build(shape.name);
        EXPECT_EQ(mesh.vertexCount(), shape.vertices) << shape.name;
        EXPECT_EQ(mesh.triangleCount(), shape.triangles) << shape.name;
        EXPECT_EQ(mesh.normals().size(), mesh.vertexCount()) << shape.name;
        EXPECT_EQ(mesh.uv().size(), mesh.vertexCount()) << shape.name;
        const Vector3 size = mesh.bounds().size();
        EXPECT_NEAR(size.x, shape.size.x, shape.tolerance) << shape.name;
        EXPECT_NEAR(size.y, shape.size.y, shape.tolerance) << shape.name;
        EXPECT_NEAR(size.z, shape.size.z, shape.tolerance) << shape.name;
        EXPECT_TRUE(mesh.bounds().center == Vector3::zero()) << shape.name;
        ExpectWellFormed(mesh, shape.convex, shape.name);
    }
}

TEST(MeshBuilder, PlaneFacesUpAndQuadFacesTheCamera) {
    MeshBuilder plane;
    plane.AddPlane({1, 1});
    const Mesh p = plane.Build("p");
    // Looking at the sign of one component is enough, since it tells which side the first triangle
    // faces.
    EXPECT_GT(FaceCross(p, p.GetTriangles(0), 0).y, 0);
    MeshBuilder quad;
    quad.AddQuad({1, 1});
    const Mesh q = quad.Build("q");
    EXPECT_LT(FaceCross(q, q.GetTriangles(0), 0).z, 0);
}

// A mirroring matrix reverses the winding of what it transforms, so the builder has to turn the
// indices round again. The second scale has determinant -1 and the third 1 * -2 * 1 = -2. The
// first, uneven scale tests that normals come out with unit length.
TEST(MeshBuilder, TransformsMirrorsAndScalesKeepFacesOutward) {
    const Matrix4x4 transforms[] = {
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(30, 45, 10), {2, 1, 0.5f}),
        Matrix4x4::Scale({-1, 1, 1}),
        Matrix4x4::TRS({0, 1, 0}, Quaternion::Euler(0, 90, 0), {1, -2, 1}),
    };
    for (const Matrix4x4& m : transforms) {
        MeshBuilder builder;
        builder.SetTransform(m);
        builder.AddBevelledBox({1, 1, 1}, 0.1f);
        builder.AddCylinder(0.5f, 1, 8);
        // The box is built again alone because the convex check needs a single body; box and
        // cylinder together get the winding check without it.
        MeshBuilder boxOnly;
        boxOnly.SetTransform(m);
        boxOnly.AddBevelledBox({1, 1, 1}, 0.1f);
        ExpectWellFormed(boxOnly.Build("box"), true, "transformed box");
        ExpectWellFormed(builder.Build("both"), false, "transformed parts");
    }
}

TEST(MeshBuilder, WheelTurnsAboutXAndCarriesItsColours) {
    MeshBuilder builder;
    builder.SetTransform(Matrix4x4::Translate({1, 0.3f, 0}));
    WheelStyle style;
    builder.AddWheel(0.3f, 0.2f, style);
    const Mesh wheel = builder.Build("wheel");
    EXPECT_TRUE(wheel.bounds().center == Vector3(1, 0.3f, 0));
    ASSERT_EQ(wheel.colors().size(), wheel.vertexCount());
    int tyre = 0, rim = 0, hub = 0;
    // Each comparison adds 0 or 1. The sum at the end equals the vertex count only if no vertex
    // has a fourth colour and none matches two of the style's colours.
    for (const Color& c : wheel.colors()) {
        tyre += c == style.tyre;
        rim += c == style.rim;
        hub += c == style.hub;
    }
    EXPECT_GT(tyre, 0);
    EXPECT_GT(rim, 0);
    EXPECT_GT(hub, 0);
    EXPECT_EQ(tyre + rim + hub, static_cast<int>(wheel.vertexCount()));
}

TEST(MeshBuilder, MergesMeshesIntoSubmeshesWithTheirColours) {
    MeshBuilder part;
    part.SetColor(Color::red());
    part.AddBox({1, 1, 1});
    part.SetSubmesh(1);
    part.SetColor(Color::blue());
    part.AddQuad({1, 1});
    const Mesh piece = part.Build("piece");
    ASSERT_EQ(piece.subMeshCount(), 2);

    MeshBuilder whole;
    whole.AddCone(0.5f, 1, 8);  // no colour set: white
    whole.SetSubmesh(1);
    whole.SetTransform(Matrix4x4::Translate({0, 3, 0}));
    // The piece's submeshes are shifted by the current one: its 0 lands in 1 and its 1 in 2. The
    // transform was set after the cone, so it lifts just the merged piece.
    whole.AddMesh(piece);
    const Mesh merged = whole.Build("merged");
    ASSERT_EQ(merged.subMeshCount(), 3);
    // An 8-sided cone has 4 * 9 = 36 vertices, which makes index 36 the first vertex of the merged
    // red box.
    EXPECT_EQ(merged.vertexCount(), 36u + piece.vertexCount());
    EXPECT_EQ(merged.GetTriangles(1).size(), 36u);
    EXPECT_EQ(merged.GetTriangles(2).size(), 6u);
    EXPECT_TRUE(merged.colors().front() == Color::white());
    EXPECT_TRUE(merged.colors()[36] == Color::red());
    EXPECT_TRUE(merged.colors().back() == Color::blue());
    // The unit box is centred on y = 3 after the move, so its top is at 3 + 0.5.
    EXPECT_NEAR(merged.bounds().max().y, 3.5f, 1e-5f);
}
