/*
 * Drives all puffs from one clock that wraps at lifetime: each Update derives a child's age from
 * the clock and its index, then sets its local position and scale. Nothing is stored per puff.
 */
#include "forklift/ExhaustSmoke.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/math/Mathf.h"

REGISTER_COMPONENT(ExhaustSmoke);

void ExhaustSmoke::Reflect(TypeBuilder<ExhaustSmoke>& t) {
    t.field("lifetime", &ExhaustSmoke::lifetime);
    t.field("riseSpeed", &ExhaustSmoke::riseSpeed);
    t.field("drift", &ExhaustSmoke::drift);
    t.field("startSize", &ExhaustSmoke::startSize);
    t.field("endSize", &ExhaustSmoke::endSize);
}

void ExhaustSmoke::Update() {
    const int count = transform()->childCount();
    // A lifetime of zero would make the remainder and the division below invalid.
    if (count == 0 || lifetime <= 0) return;
    clock_ = std::fmod(clock_ + Time::deltaTime(), lifetime);
    for (int i = 0; i < count; ++i) {
        // The puffs are spread evenly over one lifetime.
        const float age = std::fmod(clock_ + lifetime * static_cast<float>(i) / static_cast<float>(count), lifetime);
        const float t = age / lifetime;
        Transform* puff = transform()->GetChild(i);
        puff->SetLocalPosition(Vector3{0, riseSpeed * age, 0} + drift * age);
        // Swells, then shrinks away in the last quarter of its life.
        const float fade = t > 0.75f ? (1 - t) / 0.25f : 1.0f;
        // With the default sizes, t = 0.9 gives 0.276 x 0.4, about 0.11.
        const float size = Mathf::Lerp(startSize, endSize, t) * fade;
        puff->SetLocalScale({size, size, size});
    }
}
