/*
 * Derives drawing properties from the shader kind; EffectiveRenderQueue uses IsTransparent to
 * choose a default queue.
 */
#include "platform/render/Material.h"

int Material::EffectiveRenderQueue() const {
    // Zero counts as set; any negative value falls through to the shader's queue.
    if (renderQueue >= 0) return renderQueue;
    return IsTransparent() ? RenderQueueOrder::Transparent : RenderQueueOrder::Opaque;
}

bool Material::IsTransparent() const {
    switch (shader) {
        case ShaderKind::TransparentLit:
        case ShaderKind::TransparentUnlit:
        case ShaderKind::Glow:
        case ShaderKind::UI:
            return true;
        default:
            return false;
    }
}

bool Material::IsLit() const {
    return shader == ShaderKind::Lit || shader == ShaderKind::TransparentLit || shader == ShaderKind::Emissive;
}
