/*
 * Builds meshes, materials and textures from JSON descriptions or names and shares results through
 * process-wide maps. MeshLibrary::FromJson looks up its cache by the description's text, then runs
 * a registered builder or feeds the parts one by one to AddPart. MaterialLibrary::Get tries the
 * materials it already holds, then a JSON file, whose texture name goes on to TextureAssets::Get
 * and from there to a render target or the texture library. The maps have no locking, so calls
 * must not overlap between threads.
 */
#include "platform/graphics/Assets3D.h"

#include <filesystem>
#include <map>

#include "platform/core/Assets.h"
#include "platform/engine/SceneLoader.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/TextureLibrary.h"

namespace {
// Held in a function so that it is built on first use: Register may then run during another file's
// static initialisation. std::less<> lets these maps be searched by string_view without making a
// string.
std::map<std::string, std::function<Mesh()>, std::less<>>& MeshBuilders() {
    static std::map<std::string, std::function<Mesh()>, std::less<>> builders;
    return builders;
}
std::map<std::string, MeshRef, std::less<>>& MeshCache() {
    static std::map<std::string, MeshRef, std::less<>> cache;
    return cache;
}
std::map<std::string, MaterialRef, std::less<>>& Materials() {
    static std::map<std::string, MaterialRef, std::less<>> materials;
    return materials;
}
std::map<std::string, std::shared_ptr<RenderTexture>, std::less<>>& RenderTargets() {
    static std::map<std::string, std::shared_ptr<RenderTexture>, std::less<>> targets;
    return targets;
}

// Reads a vector: null gives def, a single number fills the three axes (2 becomes 2, 2, 2), and a
// two-element array leaves z as Vector3's constructor set it. The JSON path in what is put before
// the error.
Result<Vector3> Vec3(const Json& j, const std::string& what, Vector3 def = {}) {
    if (j.is_null()) return def;
    if (j.is_number()) {
        float f = j.get<float>();
        return Vector3{f, f, f};
    }
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return MakeError(what + ": expected [x, y, z]");
    Vector3 v;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return MakeError(what + ": expected numbers");
        v[static_cast<int>(i)] = j[i].get<float>();
    }
    return v;
}

Result<Color> ColorOf(const Json& j, const std::string& what) {
    Color c = Color::white();
    // The colour reader takes a resolver for object references. There is no scene to search here,
    // so this one fails each lookup.
    struct NoRefs final : RefResolver {
        Result<GameObject*> Resolve(const std::string& p) override { return MakeError(p); }
        std::string PathOf(const GameObject*) override { return ""; }
    } none;
    Status s = ValueTraits<Color>::FromJson(j, c, none);
    if (!s.ok()) return MakeError(what + ": " + s.error());
    return c;
}

// A key that is missing or not a number gives def without an error.
float Num(const Json& o, const char* key, float def) {
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? it->get<float>() : def;
}

Status AddPart(MeshBuilder& b, const Json& part, const std::string& where) {
    if (!part.is_object()) return MakeError(where + ": expected an object");
    Result<Vector3> at = Vec3(part.value("at", Json()), where + "/at");
    Result<Vector3> rot = Vec3(part.value("rotation", Json()), where + "/rotation");
    Result<Vector3> scale = Vec3(part.value("scale", Json()), where + "/scale", Vector3::one());
    if (!at.ok()) return MakeError(at.error());
    if (!rot.ok()) return MakeError(rot.error());
    if (!scale.ok()) return MakeError(scale.error());
    // Transform and submesh are set for each part, defaults included, so a part does not inherit
    // them from the one before.
    b.SetTransform(Matrix4x4::TRS(*at, Quaternion::Euler(*rot), *scale));
    b.SetSubmesh(part.value("submesh", 0));
    if (part.contains("color")) {
        Result<Color> c = ColorOf(part["color"], where + "/color");
        if (!c.ok()) return MakeError(c.error());
        b.SetColor(*c);
    }
    // The first key found in this chain decides the shape: a part with both box and sphere becomes
    // a box and the sphere is ignored. The list in the final error has to follow when a shape is
    // added.
    if (auto it = part.find("box"); it != part.end()) {
        Result<Vector3> size = Vec3(*it, where + "/box");
        if (!size.ok()) return MakeError(size.error());
        b.AddBox(*size);
    } else if (auto it = part.find("bevelBox"); it != part.end()) {
        Result<Vector3> size = Vec3(it->value("size", Json()), where + "/bevelBox/size", Vector3::one());
        if (!size.ok()) return MakeError(size.error());
        b.AddBevelledBox(*size, Num(*it, "bevel", 0.02f));
    } else if (auto it = part.find("plane"); it != part.end()) {
        if (!it->is_array() || it->size() != 2) return MakeError(where + "/plane: expected [x, z]");
        // The value of plane is the size array itself, so the cell counts sit beside it in the
        // part.
        b.AddPlane({(*it)[0].get<float>(), (*it)[1].get<float>()}, part.value("cellsX", 1), part.value("cellsZ", 1));
    } else if (auto it = part.find("quad"); it != part.end()) {
        if (!it->is_array() || it->size() != 2) return MakeError(where + "/quad: expected [w, h]");
        b.AddQuad({(*it)[0].get<float>(), (*it)[1].get<float>()});
    } else if (auto it = part.find("cylinder"); it != part.end()) {
        b.AddCylinder(Num(*it, "radius", 0.5f), Num(*it, "height", 1), it->value("segments", 16), it->value("caps", true));
    } else if (auto it = part.find("tube"); it != part.end()) {
        b.AddTube(Num(*it, "outer", 0.5f), Num(*it, "inner", 0.4f), Num(*it, "height", 1), it->value("segments", 16));
    } else if (auto it = part.find("cone"); it != part.end()) {
        b.AddCone(Num(*it, "radius", 0.5f), Num(*it, "height", 1), it->value("segments", 16));
    } else if (auto it = part.find("sphere"); it != part.end()) {
        b.AddSphere(Num(*it, "radius", 0.5f), it->value("segments", 16), it->value("rings", 10));
    } else if (auto it = part.find("capsule"); it != part.end()) {
        b.AddCapsule(Num(*it, "radius", 0.25f), Num(*it, "height", 1), it->value("segments", 16), it->value("rings", 8));
    } else if (auto it = part.find("torus"); it != part.end()) {
        b.AddTorus(Num(*it, "major", 0.5f), Num(*it, "minor", 0.1f), it->value("majorSegments", 24),
                   it->value("minorSegments", 10));
    } else if (auto it = part.find("wheel"); it != part.end()) {
        WheelStyle style;
        style.treads = it->value("treads", style.treads);
        if (it->contains("tyre")) style.tyre = ColorOf((*it)["tyre"], where + "/wheel/tyre").value();
        if (it->contains("rim")) style.rim = ColorOf((*it)["rim"], where + "/wheel/rim").value();
        b.AddWheel(Num(*it, "radius", 0.3f), Num(*it, "width", 0.2f), style);
    } else if (auto it = part.find("arrow"); it != part.end()) {
        b.AddArrow(Num(*it, "length", 1), Num(*it, "width", 0.5f), Num(*it, "thickness", 0.05f));
    } else if (auto it = part.find("frame"); it != part.end()) {
        const Json& size = it->value("size", Json::array({2, 2}));
        b.AddFrame({size[0].get<float>(), size[1].get<float>()}, Num(*it, "border", 0.1f), Num(*it, "height", 0.02f));
    } else {
        return MakeError(where + ": no shape (box, bevelBox, plane, quad, cylinder, tube, cone, sphere, capsule, "
                                 "torus, wheel, arrow or frame)");
    }
    return {};
}

std::vector<std::filesystem::path> TextureFolders() {
    std::vector<std::filesystem::path> folders;
    for (const std::string& root : Assets::Roots()) folders.emplace_back(std::filesystem::path(root) / "textures");
    return folders;
}

TextureLibrary& Textures() {
    // The folder list is read once, when the first texture that is not a render target is asked
    // for, so the asset roots must be set by then.
    static TextureLibrary library(TextureFolders());
    return library;
}

Result<ShaderKind> ShaderByName(const std::string& name) {
    static const std::map<std::string, ShaderKind> kinds = {
        {"Lit", ShaderKind::Lit},         {"Unlit", ShaderKind::Unlit},     {"TransparentLit", ShaderKind::TransparentLit},
        {"TransparentUnlit", ShaderKind::TransparentUnlit}, {"Emissive", ShaderKind::Emissive},
        {"Glow", ShaderKind::Glow},       {"UI", ShaderKind::UI}};
    auto it = kinds.find(name);
    if (it == kinds.end()) return MakeError("unknown shader '" + name + "'");
    return it->second;
}
}  // namespace

namespace MeshLibrary {
// Replaces a builder of the same name, but a mesh already built under that name stays in the cache
// and is still returned. Register before the name is first used.
void Register(std::string name, std::function<Mesh()> build) { MeshBuilders()[std::move(name)] = std::move(build); }

Result<MeshRef> FromJson(const Json& description) {
    // The serialised description is the key, so equal descriptions share one mesh, and a
    // difference, even just in name, makes another.
    std::string key = description.dump();
    auto& cache = MeshCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    MeshRef mesh;
    if (description.is_string()) {
        std::string name = description.get<std::string>();
        auto it = MeshBuilders().find(name);
        if (it == MeshBuilders().end()) return MakeError("no mesh named '" + name + "'");
        mesh = std::make_shared<Mesh>(it->second());
    } else if (description.is_object()) {
        const Json& parts = description.value("parts", Json::array());
        if (!parts.is_array() || parts.empty()) return MakeError("a mesh needs \"parts\"");
        MeshBuilder b;
        for (size_t i = 0; i < parts.size(); ++i) {
            // The index ends up in the message: a bad box in the third part reads "mesh
            // parts/2/box: expected [x, y, z]".
            Status s = AddPart(b, parts[i], "parts/" + std::to_string(i));
            if (!s.ok()) return MakeError("mesh " + s.error());
        }
        mesh = std::make_shared<Mesh>(b.Build(description.value("name", "Mesh")));
        if (auto uv = description.find("uv"); uv != description.end()) {
            if (!uv->is_array() || uv->size() != 2) return MakeError("mesh uv: expected [u, v]");
            // One coordinate is given to each vertex, replacing those from the builder, so the
            // whole mesh samples a single point of its texture.
            mesh->SetUVs(std::vector<Vector2>(mesh->vertexCount(), Vector2((*uv)[0].get<float>(), (*uv)[1].get<float>())));
        }
    } else {
        return MakeError("expected a mesh name or description, got " + description.dump());
    }
    cache[key] = mesh;
    return mesh;
}
}  // namespace MeshLibrary

namespace MaterialLibrary {
// Get looks here before it looks for a file, so a registered material takes the place of a file of
// the same name.
void Register(std::string name, MaterialRef material) { Materials()[std::move(name)] = std::move(material); }

// Makes a new Material on each call; sharing happens in Get.
Result<MaterialRef> FromJson(const Json& j) {
    if (!j.is_object()) return MakeError("expected a material object, got " + j.dump());
    auto m = std::make_shared<Material>();
    m->name = j.value("name", "Material");
    Result<ShaderKind> shader = ShaderByName(j.value("shader", "Lit"));
    if (!shader.ok()) return MakeError("material '" + m->name + "': " + shader.error());
    m->shader = *shader;
    if (j.contains("color")) {
        Result<Color> c = ColorOf(j["color"], "color");
        if (!c.ok()) return MakeError("material '" + m->name + "': " + c.error());
        m->color = *c;
    }
    if (j.contains("emission")) {
        Result<Color> c = ColorOf(j["emission"], "emission");
        if (!c.ok()) return MakeError("material '" + m->name + "': " + c.error());
        m->emissionColor = *c;
    }
    // A texture that is not a string is ignored, whereas a name that cannot be found fails the
    // whole material.
    if (auto t = j.find("texture"); t != j.end() && t->is_string()) {
        Result<TextureRef> tex = TextureAssets::Get(t->get<std::string>());
        if (!tex.ok()) return MakeError("material '" + m->name + "': " + tex.error());
        m->mainTexture = *tex;
    }
    if (auto o = j.find("textureOffset"); o != j.end()) m->mainTextureOffset = {(*o)[0].get<float>(), (*o)[1].get<float>()};
    if (auto s = j.find("textureScale"); s != j.end()) m->mainTextureScale = {(*s)[0].get<float>(), (*s)[1].get<float>()};
    m->doubleSided = j.value("doubleSided", false);
    m->castShadows = j.value("castShadows", true);
    m->receiveShadows = j.value("receiveShadows", true);
    m->renderQueue = j.value("renderQueue", -1);
    m->sortOrder = j.value("sortOrder", 0);
    return m;
}

Result<MaterialRef> Get(std::string_view name) {
    auto& mats = Materials();
    // The map is searched before the name is checked, so a registered name may contain a slash.
    if (auto it = mats.find(name); it != mats.end()) return it->second;
    // The name becomes part of a path: wood gives materials/wood.material.json. Slashes and ".."
    // are refused so that it stays a plain file name in that folder.
    if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos) {
        return MakeError("'" + std::string(name) + "' is not a valid material name");
    }
    std::string relative = "materials/" + std::string(name) + ".material.json";
    std::optional<std::string> path = Assets::Find(relative);
    if (!path) return MakeError("no material named '" + std::string(name) + "' (" + relative + ")");
    Result<SceneSource> source = LoadJsonFile(*path);
    if (!source.ok()) return MakeError(source.error());
    Json doc = source->doc;
    if (!doc.contains("name")) doc["name"] = std::string(name);
    Result<MaterialRef> m = FromJson(doc);
    if (!m.ok()) return MakeError(source->origin + ": " + m.error());
    // Later calls share this object and do not read the file again; a failed load is not kept and
    // is tried anew next time.
    mats[std::string(name)] = *m;
    return m;
}
}  // namespace MaterialLibrary

namespace TextureAssets {
Result<TextureRef> Get(std::string_view name) {
    // The name rt:mirror asks for the target called mirror, which is created if it does not exist
    // yet. A material can thus refer to a target before the code that draws into it has asked for
    // it.
    if (name.starts_with("rt:")) return TextureRef(RenderTarget(name.substr(3)));
    Result<std::shared_ptr<Texture2D>> t = Textures().Find(std::string(name));
    if (!t.ok()) return MakeError(t.error());
    return TextureRef(*t);
}

std::shared_ptr<RenderTexture> RenderTarget(std::string_view name, int width, int height) {
    auto& targets = RenderTargets();
    // Width and height count just for the call that creates the target; later calls get it at its
    // existing size. Code that needs a certain size must ask first.
    if (auto it = targets.find(name); it != targets.end()) return it->second;
    auto rt = std::make_shared<RenderTexture>(width, height);
    rt->name = std::string(name);
    targets[std::string(name)] = rt;
    return rt;
}
}  // namespace TextureAssets
