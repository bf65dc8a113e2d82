// Meshes on objects. MeshFilter holds the mesh (shared until game code asks
// for its own copy through mesh()); MeshRenderer draws it with one material
// per submesh. `material()` gives the renderer its own copy named
// "X (Instance)" on first use, as `materials()` does for all slots;
// `sharedMaterial()` never copies. Renderers can be switched off.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/graphics/Assets3D.h"

class MeshFilter : public Behaviour {
    COMPONENT(MeshFilter)
public:
    MeshRef sharedMesh() const { return mesh_; }
    void SetSharedMesh(MeshRef m) {
        mesh_ = std::move(m);
        ownCopy_ = false;
    }
    // This filter's own copy of the mesh, made on first use.
    Mesh* mesh();

private:
    MeshRef mesh_;
    bool ownCopy_ = false;
};

class MeshRenderer : public Behaviour {
    COMPONENT(MeshRenderer)
public:
    bool castShadows = true;
    bool receiveShadows = true;

    MaterialRef sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    const std::vector<MaterialRef>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialRef> m);
    // The renderer's own copy of its first material ("X (Instance)").
    Material* material();
    const std::vector<MaterialRef>& materials();
    void SetMaterial(MaterialRef m);

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled renderer of an active object, for the render system.
    static const std::vector<MeshRenderer*>& Active();

private:
    void Instance(size_t slot);
    std::vector<MaterialRef> materials_;
    std::vector<bool> instanced_;
    size_t activeIndex_ = SIZE_MAX;
};

// The renderer of a driver model; drawn like any mesh renderer.
class SkinnedMeshRenderer : public MeshRenderer {
    COMPONENT(SkinnedMeshRenderer)
};
