// How a surface is drawn. A plain copyable value: the engine gives each
// renderer its own copy ("X (Instance)") and the copy shares the textures.
#pragma once
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/Texture.h"

enum class ShaderKind {
    Lit,               // opaque, sun with shadows, ambient, soft rim
    Unlit,             // opaque, colour only
    TransparentLit,    // alpha blended, lit, drawn back to front
    TransparentUnlit,  // alpha blended, drawn back to front
    Emissive,          // opaque lit plus the emission colour
    Glow,              // additive, no depth write: glowing markers
    UI,                // interface quads placed in the world (alpha blended, unlit)
};

// Queues of the usual ranges; lower queues draw first.
namespace RenderQueueOrder {
inline constexpr int Opaque = 2000;
inline constexpr int Transparent = 3000;
}  // namespace RenderQueueOrder

class Material {
public:
    Material() = default;
    Material(std::string name_, ShaderKind shader_, Color color_ = Color::white())
        : name(std::move(name_)), shader(shader_), color(color_) {}

    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    Color color = Color::white();
    // A Texture2D or a RenderTexture (a camera's picture); null samples white.
    std::shared_ptr<Texture> mainTexture;
    Vector2 mainTextureOffset = Vector2::zero();
    Vector2 mainTextureScale = Vector2::one();
    Color emissionColor = Color::black();
    // Unset (-1) takes the shader's queue; within a queue, lower sortOrder first.
    int renderQueue = -1;
    int sortOrder = 0;
    bool doubleSided = false;
    bool castShadows = true;
    bool receiveShadows = true;

    int EffectiveRenderQueue() const;
    bool IsTransparent() const;
    bool IsLit() const;
};
