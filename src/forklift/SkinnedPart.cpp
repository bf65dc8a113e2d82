/*
 * Copies a bone's pose and a skin's material to this object on enabling and in each late update; a
 * null bone or skin skips its own half.
 */
#include "forklift/SkinnedPart.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/MeshRenderer.h"

REGISTER_COMPONENT(SkinnedPart);

void SkinnedPart::Reflect(TypeBuilder<SkinnedPart>& t) {
    t.field("bone", &SkinnedPart::bone);
    t.field("skin", &SkinnedPart::skin);
    t.field("offsetPosition", &SkinnedPart::offsetPosition);
    t.field("offsetRotation", &SkinnedPart::offsetRotation);
}

void SkinnedPart::OnEnable() { Follow(); }

void SkinnedPart::LateUpdate() { Follow(); }

void SkinnedPart::Follow() {
    if (bone) {
        // The bone's rotation stands first in the product, so the offset turns in the bone's own
        // space.
        const Quaternion r = bone->rotation();
        transform()->SetPositionAndRotation(bone->TransformPoint(offsetPosition), r * offsetRotation);
    }
    if (!skin) return;
    MeshRenderer* own = GetComponent<MeshRenderer>();
    if (own && own->sharedMaterial() != skin->sharedMaterial()) own->SetMaterial(skin->sharedMaterial());
}
