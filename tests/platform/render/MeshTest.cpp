/*
 * Checks how a Mesh reacts to being changed directly: accepted changes take a new revision,
 * ill-fitting data is refused with a log line, and normals and bounds follow from the geometry.
 * Most of it starts from a unit box, whose 24 vertices and 12 triangles the expected numbers rely
 * on.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/MeshBuilder.h"

namespace {
Mesh UnitBox() {
    MeshBuilder b;
    b.AddBox({1, 1, 1});
    return b.Build("Cube");
}
}  // namespace

TEST(Mesh, EveryChangeTakesANewRevision) {
    Mesh mesh = UnitBox();
    uint64_t last = mesh.revision();
    // Remembers the revision it has just seen, so each call reports changes since the previous
    // call and not since the start.
    auto changed = [&] {
        const bool moved = mesh.revision() != last;
        last = mesh.revision();
        return moved;
    };
    mesh.SetUVs(std::vector<Vector2>(mesh.vertexCount(), {0.03f, 0.027f}));
    EXPECT_TRUE(changed());
    EXPECT_TRUE(mesh.uv()[5] == Vector2(0.03f, 0.027f));
    mesh.SetColors(std::vector<Color>(mesh.vertexCount(), Color::red()));
    EXPECT_TRUE(changed());
    mesh.RecalculateNormals();
    EXPECT_TRUE(changed());
    // Setting the same positions again still counts as a change; contents are not compared.
    mesh.SetVertices(mesh.vertices());
    EXPECT_TRUE(changed());
    // A copy gets its own id, and once edited its revision differs from the source's, whose
    // texture coordinates stay as they were.
    Mesh copy = mesh;
    EXPECT_NE(copy.id(), mesh.id());
    copy.SetUVs(std::vector<Vector2>(copy.vertexCount()));
    EXPECT_NE(copy.revision(), mesh.revision());
    EXPECT_TRUE(mesh.uv()[5] == Vector2(0.03f, 0.027f));
}

TEST(Mesh, RefusesStreamsAndIndicesThatDoNotFit) {
    LogCapture::SetEcho(false);
    Mesh mesh = UnitBox();
    const uint64_t revision = mesh.revision();
    const auto uv = mesh.uv();
    // Cleared after the box is built, so that the count below covers the refusals alone.
    LogCapture::Clear();
    mesh.SetUVs(std::vector<Vector2>(3));
    mesh.SetNormals(std::vector<Vector3>(25));
    // Index 24 is one past the last of 24 vertices, and the next call fails because two indices do
    // not make a triangle.
    mesh.SetTriangles({0, 1, 24}, 0);
    mesh.SetTriangles({0, 1}, 0);
    mesh.SetVertices(std::vector<Vector3>(10));
    EXPECT_EQ(LogCapture::Lines().size(), 5u);
    EXPECT_TRUE(LogCapture::Contains("Mesh \"Cube\": 3 texture coordinates for 24 vertices; kept the old ones"));
    // A refused call must leave the revision alone as well as the data.
    EXPECT_EQ(mesh.revision(), revision);
    EXPECT_EQ(mesh.uv().size(), 24u);
    EXPECT_EQ(mesh.triangleCount(), 12u);
    EXPECT_EQ(mesh.vertexCount(), 24u);
}

TEST(Mesh, NormalsAndBoundsAreRecomputedFromTheTriangles) {
    Mesh mesh("tri");
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 2}});
    // The edges from vertex 0 are (0, 1, 0) and (1, 0, 0), whose cross product is (0, 0, -1).
    mesh.SetTriangles({0, 1, 2});
    mesh.RecalculateNormals();
    // Clockwise from -Z: faces -Z. The unused vertex gets no direction.
    EXPECT_TRUE(mesh.normals()[0] == Vector3(0, 0, -1));
    EXPECT_TRUE(mesh.normals()[3] == Vector3::zero());
    EXPECT_TRUE(mesh.bounds().min() == Vector3(0, 0, 0));
    // The z of 2 comes from the vertex no triangle uses: bounds take in positions, not triangles.
    EXPECT_TRUE(mesh.bounds().max() == Vector3(1, 1, 2));

    // The box has separate vertices for each face, so recalculating averages nothing across its
    // edges and gives back the flat normals.
    Mesh box = UnitBox();
    const auto flat = box.normals();
    box.RecalculateNormals();
    for (size_t i = 0; i < flat.size(); ++i) EXPECT_TRUE(box.normals()[i] == flat[i]) << i;
}
