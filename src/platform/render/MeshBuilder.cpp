/*
 * Builds meshes out of simple shapes by appending to shared vertex arrays and per-submesh index
 * lists, which Build copies into a Mesh. Boxes and prisms go through a flat-face routine that
 * gives each face its own corners; round shapes are profiles revolved around Y whose neighbouring
 * segments share vertices. Both routes choose the winding in local space by comparing it with an
 * outward direction. Transform, colour and submesh are applied as each vertex or triangle is
 * appended, so they must be set before the shape they are meant for.
 */
#include "platform/render/MeshBuilder.h"

#include <array>
#include <cassert>
#include <cmath>

namespace {
constexpr float kTwoPi = 6.2831853f;

// Reads only the upper-left 3x3 block, so translation plays no part. The sign tells whether the
// transform flips handedness: a scale of (-1, 1, 1) gives -1, while (-1, -1, 1) gives 1 because
// two flips make a rotation.
float Determinant3x3(const Matrix4x4& m) {
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
           m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
           m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

// Two axes spanning a face, picked by the face's main direction.
void FaceAxes(Vector3 outward, Vector3& u, Vector3& v) {
    const float ax = std::fabs(outward.x), ay = std::fabs(outward.y), az = std::fabs(outward.z);
    // Ties go to Y first, then X, so a chamfer facing (1, 1, 0) is measured along X and Z. The
    // axes are not tilted into a sloping face; AddFlatFace makes up for the shortening by scaling
    // to the face's own extent.
    if (ay >= ax && ay >= az) {
        u = {1, 0, 0};
        v = {0, 0, outward.y >= 0 ? 1.0f : -1.0f};
    } else if (ax >= az) {
        u = {0, 0, outward.x >= 0 ? -1.0f : 1.0f};
        v = {0, 1, 0};
    } else {
        u = {outward.z >= 0 ? 1.0f : -1.0f, 0, 0};
        v = {0, 1, 0};
    }
}

Vector2 Normal2(float radial, float y) { return Vector2(radial, y).normalized(); }
}  // namespace

void MeshBuilder::SetTransform(const Matrix4x4& transform) {
    transform_ = transform;
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the plain matrix would tilt them. It must change together with transform_ and
    // mirrored_, so set the transform through here and not by assigning the field.
    normalMatrix_ = transform.inverse().transpose();
    mirrored_ = Determinant3x3(transform) < 0;
}

void MeshBuilder::SetColor(Color color) {
    color_ = color;
    // Stays set until Clear. Vertices added before the first colour already hold white in colors_,
    // so the stream matches the vertex count whenever colouring starts.
    hasColors_ = true;
}

void MeshBuilder::SetSubmesh(int submesh) {
    // The index is later cast to size_t to size the list array, so it has to be zero or more.
    assert(submesh >= 0);
    submesh_ = submesh;
}

// The four streams grow in step, which is what lets one index address them all and lets Mesh
// accept them by length. The normal is normalised again because a scaling matrix changes its
// length.
uint32_t MeshBuilder::AddVertex(Vector3 position, Vector3 normal, Vector2 uv) {
    positions_.push_back(transform_.MultiplyPoint3x4(position));
    normals_.push_back(normalMatrix_.MultiplyVector(normal).normalized());
    uv_.push_back(uv);
    colors_.push_back(color_);
    return static_cast<uint32_t>(positions_.size() - 1);
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    // Lists are created on the first triangle, not in SetSubmesh. Starting with submesh 2 on an
    // empty builder makes three lists, the first two empty.
    if (indices_.size() <= static_cast<size_t>(submesh_)) indices_.resize(static_cast<size_t>(submesh_) + 1);
    auto& list = indices_[static_cast<size_t>(submesh_)];
    // A mirroring transform reverses the apparent winding, so swapping two corners turns the face
    // outwards again. Callers can therefore decide winding in local space and ignore the
    // transform.
    if (mirrored_) std::swap(b, c);
    list.insert(list.end(), {a, b, c});
}

// Takes the corners in order around the edge, in local space, and fans triangles out from loop[0];
// a concave loop would get triangles outside its outline. The vertices are not shared with other
// faces, which keeps the edges hard.
void MeshBuilder::AddFlatFace(std::span<const Vector3> loop, Vector3 outward) {
    Vector3 u, v;
    FaceAxes(outward, u, v);
    float u0 = 1e30f, u1 = -1e30f, v0 = 1e30f, v1 = -1e30f;
    for (const Vector3& p : loop) {
        u0 = std::min(u0, Vector3::Dot(p, u));
        u1 = std::max(u1, Vector3::Dot(p, u));
        v0 = std::min(v0, Vector3::Dot(p, v));
        v1 = std::max(v1, Vector3::Dot(p, v));
    }
    // The floor avoids dividing by zero when the face has no extent along an axis; that coordinate
    // then comes out as 0.
    const float du = std::max(u1 - u0, 1e-6f), dv = std::max(v1 - v0, 1e-6f);
    const Vector3 normal = outward.normalized();
    const uint32_t first = static_cast<uint32_t>(positions_.size());
    for (const Vector3& p : loop)
        AddVertex(p, normal, {(Vector3::Dot(p, u) - u0) / du, (Vector3::Dot(p, v) - v0) / dv});
    // The loop may run either way round: wind each fan triangle to face out.
    for (size_t i = 1; i + 1 < loop.size(); ++i) {
        const Vector3 cross = Vector3::Cross(loop[i] - loop[0], loop[i + 1] - loop[0]);
        // The cross product's length is twice the area, so slivers and collapsed triangles have no
        // reliable direction and are dropped. Their vertices stay in the arrays, unused by this
        // face. The test runs before the transform, so a shape modelled with 0.0001 long sides
        // loses its triangles even if it is scaled up.
        if (cross.sqrMagnitude() < 1e-14f) continue;
        // A quad has i = 1 and 2, giving corners (0, 1, 2) and (0, 2, 3).
        const uint32_t b = first + static_cast<uint32_t>(i), c = b + 1;
        if (Vector3::Dot(cross, outward) >= 0)
            AddTriangle(first, b, c);
        else
            AddTriangle(first, c, b);
    }
}

void MeshBuilder::AddBox(Vector3 size, Vector3 center) {
    const Vector3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            // The two other axes in cyclic order. For axis 0 and size (2, 4, 6), corner (1, -1)
            // lands at (sign * 1, 2, -3) from the centre.
            const int a = (axis + 1) % 3, b = (axis + 2) % 3;
            std::array<Vector3, 4> loop;
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int k = 0; k < 4; ++k) {
                Vector3 p;
                p[axis] = sign * h[axis];
                p[a] = corners[k][0] * h[a];
                p[b] = corners[k][1] * h[b];
                loop[static_cast<size_t>(k)] = center + p;
            }
            Vector3 outward;
            // Only one component is written, so this relies on a Vector3 starting at zero.
            outward[axis] = sign;
            AddFlatFace(loop, outward);
        }
    }
}

// Makes 26 flat faces: 6 sides, 12 chamfers and 8 corner triangles. With a bevel of 0 the chamfers
// and corners collapse, and AddFlatFace leaves out their triangles.
void MeshBuilder::AddBevelledBox(Vector3 size, float bevel, Vector3 center) {
    const Vector3 h = size * 0.5f;
    // Staying just below the smallest half extent keeps every side face from shrinking to nothing
    // or turning inside out.
    bevel = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.999f);
    // Corner s (signs) pushed out along one axis: the vertex of that axis's face.
    auto point = [&](Vector3 s, int axis) {
        Vector3 p;
        // With size 2 on each axis and bevel 0.2, corner (1, 1, 1) gives (1, 0.8, 0.8) for the X
        // face and (0.8, 1, 0.8) for the Y face. Chamfers and corner triangles reuse these points,
        // so the surface closes without gaps.
        for (int k = 0; k < 3; ++k) p[k] = s[k] * (k == axis ? h[k] : h[k] - bevel);
        return center + p;
    };
    const float signs[2] = {-1, 1};
    for (int axis = 0; axis < 3; ++axis) {
        const int a = (axis + 1) % 3, b = (axis + 2) % 3;
        for (float s : signs) {
            std::array<Vector3, 4> face;
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int k = 0; k < 4; ++k) {
                Vector3 c;
                c[axis] = s;
                c[a] = corners[k][0];
                c[b] = corners[k][1];
                face[static_cast<size_t>(k)] = point(c, axis);
            }
            Vector3 out;
            out[axis] = s;
            AddFlatFace(face, out);
            // The chamfer between this face and the next axis's face, along b.
            for (float t : signs) {
                Vector3 c0, c1;
                c0[axis] = c1[axis] = s;
                c0[a] = c1[a] = t;
                c0[b] = -1;
                c1[b] = 1;
                // Listed around the perimeter: along b on this face, across to the neighbouring
                // face, and back. Pairing each axis only with the next one visits each of the
                // twelve edges once.
                const std::array<Vector3, 4> edge = {point(c0, axis), point(c1, axis), point(c1, a), point(c0, a)};
                Vector3 edgeOut;
                edgeOut[axis] = s;
                edgeOut[a] = t;
                AddFlatFace(edge, edgeOut);
            }
        }
    }
    for (float sx : signs)
        for (float sy : signs)
            for (float sz : signs) {
                const Vector3 s{sx, sy, sz};
                const std::array<Vector3, 3> corner = {point(s, 0), point(s, 1), point(s, 2)};
                // The three points are cut back equally, so the sign vector itself is
                // perpendicular to the triangle.
                AddFlatFace(corner, s);
            }
}

void MeshBuilder::AddPlane(Vector2 size, int cellsX, int cellsZ) {
    cellsX = std::max(1, cellsX);
    cellsZ = std::max(1, cellsZ);
    const uint32_t first = static_cast<uint32_t>(positions_.size());
    for (int iz = 0; iz <= cellsZ; ++iz) {
        for (int ix = 0; ix <= cellsX; ++ix) {
            const float u = static_cast<float>(ix) / cellsX, v = static_cast<float>(iz) / cellsZ;
            AddVertex({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, Vector3::up(), {u, v});
        }
    }
    // Each row has one more vertex than cells. With cellsX = 2 a row is 3, so cell (1, 1) starts
    // at first + 4 and its other corners are first + 7, first + 8 and first + 5.
    const uint32_t row = static_cast<uint32_t>(cellsX + 1);
    for (int iz = 0; iz < cellsZ; ++iz) {
        for (int ix = 0; ix < cellsX; ++ix) {
            const uint32_t a = first + static_cast<uint32_t>(iz) * row + static_cast<uint32_t>(ix);
            // Seen from above (+Y) with Z away from the viewer: a, a+row, a+row+1 runs clockwise.
            AddTriangle(a, a + row, a + row + 1);
            AddTriangle(a, a + row + 1, a + 1);
        }
    }
}

void MeshBuilder::AddQuad(Vector2 size) {
    const Vector2 h = size * 0.5f;
    // The corners run clockwise from the bottom left as seen from -Z, so the triangles below need
    // no winding test.
    const uint32_t a = AddVertex({-h.x, -h.y, 0}, Vector3::back(), {0, 0});
    const uint32_t b = AddVertex({-h.x, h.y, 0}, Vector3::back(), {0, 1});
    const uint32_t c = AddVertex({h.x, h.y, 0}, Vector3::back(), {1, 1});
    const uint32_t d = AddVertex({h.x, -h.y, 0}, Vector3::back(), {1, 0});
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

// Revolves each strip around Y, using the normals given in the profile. Points within a strip are
// smoothed together; strips never share vertices, so a crease is made by ending one strip and
// starting another at the same point.
void MeshBuilder::AddLathe(const std::vector<ProfileStrip>& strips, int segments) {
    segments = std::max(3, segments);
    for (const ProfileStrip& strip : strips) {
        const size_t n = strip.points.size();
        // The small starting radius keeps the cap mapping from dividing by zero. The running
        // length spaces v by distance along the profile, not by point count.
        float maxRadius = 1e-6f, total = 0;
        std::vector<float> along(n, 0);
        for (size_t i = 0; i < n; ++i) {
            maxRadius = std::max(maxRadius, strip.points[i].radius);
            if (i > 0) {
                const ProfilePoint &p = strip.points[i - 1], &q = strip.points[i];
                total += Vector2::Distance({p.radius, p.y}, {q.radius, q.y});
                along[i] = total;
            }
        }
        const uint32_t first = static_cast<uint32_t>(positions_.size());
        std::vector<Vector3> local, localNormal;
        for (int j = 0; j <= segments; ++j) {
            // The extra last column repeats the first so that u can reach 1 at the seam. The
            // modulo gives it exactly the same angle, so rounding cannot open a crack.
            const float angle = kTwoPi * static_cast<float>(j % segments) / segments;
            const float c = std::cos(angle), s = std::sin(angle);
            for (size_t i = 0; i < n; ++i) {
                const ProfilePoint& p = strip.points[i];
                const Vector3 pos{p.radius * c, p.y, p.radius * s};
                const Vector3 nrm{p.normal.x * c, p.normal.y, p.normal.x * s};
                const Vector2 uv = strip.planarCap
                                       ? Vector2{pos.x / (2 * maxRadius) + 0.5f, pos.z / (2 * maxRadius) + 0.5f}
                                       : Vector2{static_cast<float>(j) / segments, total > 0 ? along[i] / total : 0};
                AddVertex(pos, nrm, uv);
                local.push_back(pos);
                localNormal.push_back(nrm);
            }
        }
        // Takes indices relative to this strip, matching local and localNormal, and adds first
        // only when emitting. The summed normals stand for the outward side, so profiles may be
        // listed in either direction.
        auto emit = [&](uint32_t a, uint32_t b, uint32_t c) {
            const Vector3 cross = Vector3::Cross(local[b] - local[a], local[c] - local[a]);
            if (cross.sqrMagnitude() < 1e-14f) return;  // the collapsed triangles at a pole
            const Vector3 outward = localNormal[a] + localNormal[b] + localNormal[c];
            if (Vector3::Dot(cross, outward) >= 0)
                AddTriangle(first + a, first + b, first + c);
            else
                AddTriangle(first + a, first + c, first + b);
        };
        for (int j = 0; j < segments; ++j) {
            for (size_t i = 0; i + 1 < n; ++i) {
                // Vertices are stored column by column, n to a column. With n = 2, j = 3 and i =
                // 0, the quad is a = 6, b = 7, c = 9, d = 8.
                const uint32_t a = static_cast<uint32_t>(static_cast<size_t>(j) * n + i);
                const uint32_t b = a + 1, d = a + static_cast<uint32_t>(n), c = d + 1;
                emit(a, b, c);
                emit(a, c, d);
            }
        }
    }
}

void MeshBuilder::AddCylinder(float radius, float height, int segments, bool caps) {
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    std::vector<ProfileStrip> strips;
    strips.push_back({{{radius, y0, {1, 0}}, {radius, y1, {1, 0}}}});
    if (caps) {
        // Each cap is its own strip with a vertical normal, which keeps the rim hard. Next to the
        // centre, one triangle of each quad has no area and is dropped.
        strips.push_back({{{0, y0, {0, -1}}, {radius, y0, {0, -1}}}, true});
        strips.push_back({{{radius, y1, {0, 1}}, {0, y1, {0, 1}}}, true});
    }
    AddLathe(strips, segments);
}

void MeshBuilder::AddTube(float outerRadius, float innerRadius, float height, int segments) {
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    // The inner wall's normals point at the axis, so AddLathe winds it to be seen from inside the
    // hole.
    AddLathe({{{{outerRadius, y0, {1, 0}}, {outerRadius, y1, {1, 0}}}},
              {{{outerRadius, y1, {0, 1}}, {innerRadius, y1, {0, 1}}}, true},
              {{{innerRadius, y1, {-1, 0}}, {innerRadius, y0, {-1, 0}}}},
              {{{innerRadius, y0, {0, -1}}, {outerRadius, y0, {0, -1}}}, true}},
             segments);
}

void MeshBuilder::AddCone(float radius, float height, int segments) {
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    // Perpendicular to the slanted side. For radius 3 and height 4 the side runs along (-3, 4) and
    // the normal is (0.8, 0.6).
    const Vector2 slope = Normal2(height, radius);
    AddLathe({{{{radius, y0, slope}, {0, y1, slope}}}, {{{0, y0, {0, -1}}, {radius, y0, {0, -1}}}, true}},
             segments);
}

void MeshBuilder::AddSphere(float radius, int segments, int rings) {
    rings = std::max(2, rings);
    ProfileStrip strip;
    for (int i = 0; i <= rings; ++i) {
        // Runs from -90 degrees at the bottom pole to 90 at the top, so normals need no separate
        // calculation: they are the same cosine and sine without the radius.
        const float phi = kTwoPi * 0.5f * (static_cast<float>(i) / rings - 0.5f);
        strip.points.push_back({radius * std::cos(phi), radius * std::sin(phi), {std::cos(phi), std::sin(phi)}});
    }
    AddLathe({strip}, segments);
}

void MeshBuilder::AddCapsule(float radius, float height, int segments, int rings) {
    const int half = std::max(1, rings / 2);
    // Half the length of the straight part. Radius 0.5 and height 2 give 0.5, so the arcs are
    // centred at y = -0.5 and 0.5 and the ends reach -1 and 1. A height below two radii gives a
    // sphere.
    const float straight = std::max(0.0f, height - 2 * radius) * 0.5f;
    // One strip holds both arcs, and the step from the last point of the lower arc to the first of
    // the upper one forms the straight wall.
    ProfileStrip strip;
    for (int end = 0; end < 2; ++end) {
        const float centerY = end == 0 ? -straight : straight;
        for (int i = 0; i <= half; ++i) {
            const float t = static_cast<float>(i) / half;  // 0..1 over this quarter circle
            const float phi = kTwoPi * 0.25f * (end == 0 ? t - 1 : t);
            strip.points.push_back(
                {radius * std::cos(phi), centerY + radius * std::sin(phi), {std::cos(phi), std::sin(phi)}});
        }
    }
    AddLathe({strip}, segments);
}

void MeshBuilder::AddTorus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    minorSegments = std::max(3, minorSegments);
    ProfileStrip strip;
    for (int i = 0; i <= minorSegments; ++i) {
        // The profile closes on itself: the last point repeats the first so that v can run to 1,
        // as AddLathe does for u.
        const float a = kTwoPi * static_cast<float>(i % minorSegments) / minorSegments;
        strip.points.push_back(
            {majorRadius + minorRadius * std::cos(a), minorRadius * std::sin(a), {std::cos(a), std::sin(a)}});
    }
    AddLathe({strip}, majorSegments);
}

void MeshBuilder::AddWheel(float radius, float width, const WheelStyle& style) {
    // The caller's transform and colour are put back at the end, but the finished mesh will have a
    // colour stream from here on.
    const Matrix4x4 outer = transform_;
    const Color previous = color_;
    // Built around Y, then turned so the axle is X.
    const Matrix4x4 axleX = outer * Matrix4x4::Rotate(Quaternion::Euler(0, 0, 90));
    SetTransform(axleX);
    const float tread = style.treads > 0 ? radius * 0.06f : 0.0f;
    const float tyreRadius = radius - tread, rimRadius = radius * 0.62f;
    SetColor(style.tyre);
    AddTube(tyreRadius, rimRadius, width, style.segments);
    for (int k = 0; k < style.treads; ++k) {
        const float angle = kTwoPi * static_cast<float>(k) / style.treads;
        // Sunk a little into the tyre so no gap shows; the outer face is at the radius.
        const float middle = tyreRadius + tread * 0.4f;
        const Vector3 at{middle * std::cos(angle), 0, middle * std::sin(angle)};
        const Vector3 tangent{-std::sin(angle), 0, std::cos(angle)};
        // LookRotation turns the block so that its X points away from the axle, Y lies along it
        // and Z follows the rim, which is the order of the sizes below.
        SetTransform(axleX * Matrix4x4::TRS(at, Quaternion::LookRotation(tangent, Vector3::up()), Vector3::one()));
        // With radius 1 the tyre surface is at 0.94 and the block spans 0.928 to 1. Its length is
        // half the spacing between blocks, leaving equal gaps.
        AddBox({tread * 1.2f, width * 0.86f, kTwoPi * radius / style.treads * 0.5f});
    }
    SetTransform(axleX);
    SetColor(style.rim);
    // Fills the tube's hole but is narrower than the tyre, so the rim looks recessed, while the
    // hub is slightly wider and sticks out.
    AddCylinder(rimRadius, width * 0.8f, style.segments);
    SetColor(style.hub);
    AddCylinder(rimRadius * 0.38f, width * 1.04f, std::max(6, style.segments / 2));
    SetTransform(outer);
    color_ = previous;
}

// The outline must be convex, in either direction, with y of each point used as Z.
void MeshBuilder::AddPrism(std::span<const Vector2> outline, float y0, float y1) {
    std::vector<Vector3> bottom, top;
    for (const Vector2& p : outline) {
        bottom.push_back({p.x, y0, p.y});
        top.push_back({p.x, y1, p.y});
    }
    AddFlatFace(top, Vector3::up());
    AddFlatFace(bottom, Vector3::down());
    Vector2 centre;
    for (const Vector2& p : outline) centre += p;
    centre = centre / static_cast<float>(outline.size());
    for (size_t i = 0; i < outline.size(); ++i) {
        const size_t k = (i + 1) % outline.size();
        const Vector2 mid = (outline[i] + outline[k]) * 0.5f - centre;
        const Vector2 edge = outline[k] - outline[i];
        Vector3 out{edge.y, 0, -edge.x};
        // The mean of a convex outline's points lies inside it, so a side normal must point the
        // same way as the line from there to the edge's middle. For the edge (-1, -1) to (1, -1)
        // of a square around the origin, out is (0, 0, -2) and is kept.
        if (out.x * mid.x + out.z * mid.y < 0) out = -out;
        const std::array<Vector3, 4> side = {bottom[i], bottom[k], top[k], top[i]};
        AddFlatFace(side, out);
    }
}

void MeshBuilder::AddArrow(float length, float width, float thickness) {
    const float head = std::min(length * 0.45f, width);
    const float shaft = width * 0.45f;
    const float y0 = -thickness * 0.5f, y1 = thickness * 0.5f;
    const float neck = length * 0.5f - head;
    const Vector2 shaftOutline[4] = {
        {-shaft * 0.5f, -length * 0.5f}, {shaft * 0.5f, -length * 0.5f}, {shaft * 0.5f, neck}, {-shaft * 0.5f, neck}};
    const Vector2 headOutline[3] = {{-width * 0.5f, neck}, {0, length * 0.5f}, {width * 0.5f, neck}};
    // Two prisms, because the whole arrow is concave where head meets shaft and AddPrism needs
    // convex outlines. Length 2 and width 1 give a head 0.9 long and a neck at z = 0.1.
    AddPrism(shaftOutline, y0, y1);
    AddPrism(headOutline, y0, y1);
}

void MeshBuilder::AddFrame(Vector2 outerSize, float border, float height) {
    const float x = outerSize.x * 0.5f, z = outerSize.y * 0.5f;
    // Keeps the side bars from getting a negative length. They fit between the front and back bars
    // so the corners do not overlap: an outer size of 4 by 3 with border 0.5 makes them 2 long.
    border = std::min({border, x, z});
    AddBox({outerSize.x, height, border}, {0, 0, z - border * 0.5f});
    AddBox({outerSize.x, height, border}, {0, 0, -z + border * 0.5f});
    AddBox({border, height, outerSize.y - 2 * border}, {x - border * 0.5f, 0, 0});
    AddBox({border, height, outerSize.y - 2 * border}, {-x + border * 0.5f, 0, 0});
}

void MeshBuilder::AddMesh(const Mesh& mesh) {
    const uint32_t first = static_cast<uint32_t>(positions_.size());
    const auto& normals = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& colors = mesh.colors();
    const Color previous = color_;
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        // AddVertex takes its colour from color_, so the field is borrowed for each vertex and
        // restored after the loop.
        if (!colors.empty()) color_ = colors[i];
        AddVertex(mesh.vertices()[i], normals.empty() ? Vector3::up() : normals[i],
                  uv.empty() ? Vector2::zero() : uv[i]);
    }
    color_ = previous;
    if (!colors.empty()) hasColors_ = true;
    const int base = submesh_;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        submesh_ = base + s;
        const auto& list = mesh.GetTriangles(s);
        // Indices are shifted by the vertices already present, and AddTriangle corrects the
        // winding if the transform mirrors.
        for (size_t t = 0; t + 2 < list.size(); t += 3)
            AddTriangle(first + list[t], first + list[t + 1], first + list[t + 2]);
    }
    submesh_ = base;
}

Mesh MeshBuilder::Build(std::string name) const {
    Mesh mesh(std::move(name));
    // Positions go first because the mesh checks the other streams against the vertex count and
    // the indices against existing vertices. The builder is left unchanged and can be built again
    // or extended.
    mesh.SetVertices(positions_);
    mesh.SetNormals(normals_);
    mesh.SetUVs(uv_);
    if (hasColors_) mesh.SetColors(colors_);
    // An empty builder still yields one submesh.
    const int count = std::max<int>(1, static_cast<int>(indices_.size()));
    mesh.SetSubMeshCount(count);
    for (int s = 0; s < static_cast<int>(indices_.size()); ++s)
        mesh.SetTriangles(indices_[static_cast<size_t>(s)], s, false);
    mesh.RecalculateBounds();
    return mesh;
}

void MeshBuilder::Clear() {
    positions_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    indices_.clear();
    submesh_ = 0;
    hasColors_ = false;
    color_ = Color::white();
    // Goes through SetTransform so that the normal matrix and the mirror flag are reset too.
    SetTransform(Matrix4x4::identity());
}
