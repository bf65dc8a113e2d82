// Meshes, materials and textures as the scene files name them.
//
// A mesh is either a name registered from code (`MeshLibrary::Register`)
// or a procedural description built by MeshBuilder:
//   { "name": "Rack", "parts": [
//       { "box": [0.1, 3, 0.1], "at": [-1, 1.5, 0], "rotation": [0, 0, 0], "color": "#2a6fdb" },
//       { "cylinder": { "radius": 0.3, "height": 0.2, "segments": 12 }, "submesh": 1 } ],
//     "uv": [0.03, 0.027] }
// Shapes: box, bevelBox {size, bevel}, plane [x, z], quad [w, h], cylinder,
// tube, cone, sphere, capsule, torus, wheel {radius, width, treads},
// arrow {length, width, thickness}, frame {size: [x, z], border, height}.
// "uv" points every vertex at one texel (a palette colour). Equal
// descriptions share one mesh.
//
// A material is a name of assets/materials/<name>.material.json or an inline
// object: { "name": "BaseMaterial", "shader": "Lit", "color": "#ffffff",
// "texture": "palette", "emission": "#000000", "doubleSided": false,
// "castShadows": true, "receiveShadows": true, "renderQueue": -1 }.
// A texture is a name found by the texture library (generated/textures,
// assets/textures) or "rt:NAME", the render texture of that name.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/engine/Reflection.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

using MeshRef = std::shared_ptr<Mesh>;
using MaterialRef = std::shared_ptr<Material>;
using TextureRef = std::shared_ptr<Texture>;

namespace MeshLibrary {
void Register(std::string name, std::function<Mesh()> build);
Result<MeshRef> FromJson(const Json& description);
}  // namespace MeshLibrary

namespace MaterialLibrary {
Result<MaterialRef> Get(std::string_view name);
Result<MaterialRef> FromJson(const Json& description);
void Register(std::string name, MaterialRef material);
}  // namespace MaterialLibrary

namespace TextureAssets {
Result<TextureRef> Get(std::string_view name);
// Render textures by name, created at the given size on first use.
std::shared_ptr<RenderTexture> RenderTarget(std::string_view name, int width = 512, int height = 512);
}  // namespace TextureAssets

template <>
struct ValueTraits<MeshRef> {
    static Json ToJson(const MeshRef& m, RefResolver&) { return m ? Json(m->name) : Json(nullptr); }
    static Status FromJson(const Json& j, MeshRef& out, RefResolver&) {
        if (j.is_null()) {
            out.reset();
            return {};
        }
        Result<MeshRef> m = MeshLibrary::FromJson(j);
        if (!m.ok()) return MakeError(m.error());
        out = *m;
        return {};
    }
};

template <>
struct ValueTraits<MaterialRef> {
    static Json ToJson(const MaterialRef& m, RefResolver&) { return m ? Json(m->name) : Json(nullptr); }
    static Status FromJson(const Json& j, MaterialRef& out, RefResolver&) {
        if (j.is_null()) {
            out.reset();
            return {};
        }
        Result<MaterialRef> m = j.is_string() ? MaterialLibrary::Get(j.get<std::string>()) : MaterialLibrary::FromJson(j);
        if (!m.ok()) return MakeError(m.error());
        out = *m;
        return {};
    }
};

template <>
struct ValueTraits<TextureRef> {
    static Json ToJson(const TextureRef& t, RefResolver&) { return t ? Json(t->name) : Json(nullptr); }
    static Status FromJson(const Json& j, TextureRef& out, RefResolver&) {
        if (j.is_null()) {
            out.reset();
            return {};
        }
        if (!j.is_string()) return MakeError("expected a texture name, got " + j.dump());
        Result<TextureRef> t = TextureAssets::Get(j.get<std::string>());
        if (!t.ok()) return MakeError(t.error());
        out = *t;
        return {};
    }
};
