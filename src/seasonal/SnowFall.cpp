#include "seasonal/SnowFall.h"

#include <cmath>
#include <cstdint>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Assets3D.h"
#include "platform/render/MeshBuilder.h"

REGISTER_COMPONENT(SnowFall);

void SnowFall::Reflect(TypeBuilder<SnowFall>& t) {
    t.field("fallSpeed", &SnowFall::fallSpeed);
    t.field("sway", &SnowFall::sway);
}

float SnowFall::LowerLayerHeight() const {
    return -static_cast<float>(std::fmod(clock_ * fallSpeed, static_cast<double>(kHeight)));
}

void SnowFall::Update() {
    clock_ += Time::deltaTime();
    const float low = LowerLayerHeight();
    const float wind = static_cast<float>(clock_) * 0.6f;
    // The layers sway out of step so the flakes do not move as one sheet.
    if (transform()->childCount() >= 2) {
        transform()->GetChild(0)->SetLocalPosition({sway * std::sin(wind), low, 0});
        transform()->GetChild(1)->SetLocalPosition({0, low + kHeight, sway * std::cos(wind * 0.8f)});
    }
}

namespace SnowFallMesh {
void Register() {
    MeshLibrary::Register("SnowFlakes", [] {
        MeshBuilder b;
        b.SetColor(Color{0.96f, 0.97f, 1.0f, 1});
        uint32_t state = 0x2545f491u;
        auto next = [&state] {
            state = state * 1664525u + 1013904223u;
            return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < SnowFall::kFlakesPerLayer; ++i) {
            const Vector3 at{(next() - 0.5f) * SnowFall::kTile, next() * SnowFall::kHeight,
                             (next() - 0.5f) * SnowFall::kTile};
            // One flat flake each, four corners, lying roughly level so the
            // camera above sees its face; the material draws both sides.
            const float size = 0.04f + 0.035f * next();
            const Vector3 tilt{90 + (next() - 0.5f) * 70, next() * 360, (next() - 0.5f) * 70};
            b.SetTransform(Matrix4x4::TRS(at, Quaternion::Euler(tilt), Vector3::one()));
            b.AddQuad({size, size});
        }
        return b.Build("SnowFlakes");
    });
}
}  // namespace SnowFallMesh
