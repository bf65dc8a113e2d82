#include "platform/graphics/BlobShadows.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Frustum.h"

namespace {
// Bodies wider than this are fittings, not things that move about.
constexpr float kLargestFootprint = 6.0f;
constexpr float kLift = 0.02f;  // above the floor, clear of its depth

// A unit disc on the ground, dark in the middle and fading to nothing at
// the rim through its vertex colours: no texture to fetch per pixel.
Mesh SoftDisc() {
    constexpr int kSegments = 20;
    constexpr float kCore = 0.6f;  // share of the radius at full darkness
    std::vector<Vector3> positions{Vector3::zero()};
    std::vector<Color> colors{Color(1, 1, 1, 1)};
    for (float radius : {kCore, 1.0f}) {
        for (int i = 0; i < kSegments; ++i) {
            const float a = static_cast<float>(i) / kSegments * 2 * Mathf::PI;
            positions.push_back({std::sin(a) * radius * 0.5f, 0, std::cos(a) * radius * 0.5f});
            colors.push_back(Color(1, 1, 1, radius < 1 ? 1.0f : 0.0f));
        }
    }
    std::vector<uint32_t> triangles;
    for (uint32_t i = 0; i < kSegments; ++i) {
        const uint32_t next = (i + 1) % kSegments;
        const uint32_t inner = 1 + i, innerNext = 1 + next, outer = 1 + kSegments + i, outerNext = 1 + kSegments + next;
        // Clockwise seen from above: the sine runs along X, the cosine along Z.
        triangles.insert(triangles.end(), {0, inner, innerNext, inner, outer, outerNext, inner, outerNext, innerNext});
    }
    Mesh disc("BlobShadow");
    disc.SetVertices(positions);
    disc.SetNormals(std::vector<Vector3>(positions.size(), Vector3::up()));
    disc.SetColors(colors);
    disc.SetTriangles(triangles);
    return disc;
}

Matrix4x4 YawPose(const Transform& t) {
    Vector3 f = t.forward();
    f.y = 0;
    const Quaternion yaw = f.sqrMagnitude() > 1e-6f ? Quaternion::LookRotation(f) : Quaternion::identity();
    return Matrix4x4::TRS(t.position(), yaw, Vector3::one());
}
}  // namespace

BlobShadows::BlobShadows()
    : mesh_(std::make_shared<Mesh>(SoftDisc())), material_("BlobShadow", ShaderKind::TransparentUnlit, Color(0, 0, 0, 1)) {
    material_.castShadows = false;
    material_.receiveShadows = false;
}

float BlobShadows::GroundBelow(Vector3 from, float fallback) {
    if (!PhysicsSystem::Instance()) return fallback;
    for (const RaycastHit& hit :
         Physics::RaycastAll(from, Vector3::down(), 30.0f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore)) {
        if (!hit.rigidbody) return hit.point.y;
    }
    return fallback;
}

void BlobShadows::Add(Body& body, const Mesh& mesh, const Matrix4x4& model) {
    const Bounds box = Frustum::TransformBounds(mesh.bounds(), body.pose.inverse() * model);
    if (body.empty) {
        body.local = box;
        body.empty = false;
        return;
    }
    body.local.Encapsulate(box.min());
    body.local.Encapsulate(box.max());
}

RenderItem BlobShadows::Blob(const Body& body, Vector3 sunDirection) const {
    const Vector3 size = body.local.size(), centre = body.local.center;
    const Vector3 bottom = body.pose.MultiplyPoint3x4({centre.x, body.local.min().y, centre.z});
    const float ground = GroundBelow(bottom + Vector3(0, 0.3f, 0), bottom.y);
    // Wider than the footprint, and pushed a little the way the sun throws
    // shadows, so it shows beside the body and not only under it.
    const Vector3 scale(size.x * 1.4f + 0.3f, 1, size.z * 1.4f + 0.3f);
    Vector3 away(sunDirection.x, 0, sunDirection.z);
    away = away.sqrMagnitude() > 1e-6f ? away.normalized() * std::min(size.y * 0.25f, 0.6f) : Vector3::zero();
    const Vector3 origin = body.pose.MultiplyPoint3x4(Vector3::zero());
    const Matrix4x4 place = Matrix4x4::Translate(away + Vector3(0, ground + kLift - origin.y, 0)) * body.pose *
                            Matrix4x4::Translate({centre.x, 0, centre.z}) * Matrix4x4::Scale(scale);
    RenderItem item{mesh_.get(), 0, &material_, place, body.layer, false, false};
    return item;
}

// The body whose blob a renderer's mesh belongs to, or null.
Rigidbody* BlobShadows::Owner(const MeshRenderer& renderer) {
    Rigidbody* body = renderer.GetComponentInParent<Rigidbody>();
    if (!body || body->GetComponent<Joint>()) return nullptr;
    return body;
}

void BlobShadows::Collect(const std::vector<MeshRenderer*>& renderers, std::vector<RenderItem>& items, float strength,
                          Vector3 sunDirection) {
    // Darker than the map's shadows: the blob is small and mostly under the body.
    material_.color = Color(0, 0, 0, std::clamp(strength * 1.4f, 0.0f, 0.8f));
    std::vector<Body> bodies;
    for (MeshRenderer* r : renderers) {
        Rigidbody* owner = Owner(*r);
        const auto* filter = r->GetComponent<MeshFilter>();
        const Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
        if (!owner || !mesh || !r->castShadows) continue;
        auto body = std::find_if(bodies.begin(), bodies.end(), [&](const Body& b) { return b.body == owner; });
        if (body == bodies.end()) {
            bodies.push_back({owner, YawPose(*owner->transform()), Bounds(), true,
                              static_cast<uint32_t>(r->gameObject()->layer())});
            body = bodies.end() - 1;
        }
        Add(*body, *mesh, r->transform()->localToWorldMatrix());
    }
    for (const Body& body : bodies) {
        const Vector3 size = body.local.size();
        if (body.empty || std::max(size.x, size.z) > kLargestFootprint) continue;
        items.push_back(Blob(body, sunDirection));
    }
}
