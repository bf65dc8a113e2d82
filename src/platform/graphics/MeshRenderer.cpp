/*
 * Holds the meshes and materials that objects are drawn with, shared until code asks for a copy to
 * change. A flag beside the mesh, and one per material slot, records that the copy was made, and
 * setting a new shared asset clears it. Enabled renderers also keep themselves in a list that the
 * render system walks.
 */
#include "platform/graphics/MeshRenderer.h"

REGISTER_COMPONENT(MeshFilter);
REGISTER_COMPONENT(MeshRenderer);
REGISTER_COMPONENT(SkinnedMeshRenderer);

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) {
    t.property("mesh", &MeshFilter::sharedMesh, &MeshFilter::SetSharedMesh);
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.property("materials", &MeshRenderer::sharedMaterials, &MeshRenderer::SetSharedMaterials);
    t.property("material", &MeshRenderer::sharedMaterial, &MeshRenderer::SetMaterial);
    t.field("castShadows", &MeshRenderer::castShadows);
    t.field("receiveShadows", &MeshRenderer::receiveShadows);
}

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& t) { t.base<MeshRenderer>(); }

Mesh* MeshFilter::mesh() {
    if (!mesh_) return nullptr;
    if (!ownCopy_) {
        mesh_ = std::make_shared<Mesh>(*mesh_);
        ownCopy_ = true;
    }
    return mesh_.get();
}

namespace {
std::vector<MeshRenderer*>& ActiveList() {
    static std::vector<MeshRenderer*> list;
    return list;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::Active() { return ActiveList(); }

void MeshRenderer::OnEnable() {
    activeIndex_ = ActiveList().size();
    ActiveList().push_back(this);
}

void MeshRenderer::OnDisable() {
    auto& list = ActiveList();
    if (activeIndex_ < list.size() && list[activeIndex_] == this) {
        // The last renderer fills the gap, which makes removal constant-time but does not keep the
        // list's order: removing index 1 of 4 moves the renderer at 3 to 1.
        list[activeIndex_] = list.back();
        list[activeIndex_]->activeIndex_ = activeIndex_;
        list.pop_back();
    }
    // Must follow the swap, which writes the old index back when this renderer is itself the last
    // entry.
    activeIndex_ = SIZE_MAX;
}

void MeshRenderer::SetSharedMaterials(std::vector<MaterialRef> m) {
    materials_ = std::move(m);
    // One flag per slot: instanced_ must stay as long as materials_, since Instance() checks the
    // size of materials_ alone.
    instanced_.assign(materials_.size(), false);
}

void MeshRenderer::SetMaterial(MaterialRef m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        instanced_.push_back(false);
    } else {
        materials_[0] = std::move(m);
        instanced_[0] = false;
    }
}

void MeshRenderer::Instance(size_t slot) {
    if (slot >= materials_.size() || instanced_[slot] || !materials_[slot]) return;
    auto copy = std::make_shared<Material>(*materials_[slot]);
    copy->name += " (Instance)";
    materials_[slot] = std::move(copy);
    instanced_[slot] = true;
}

Material* MeshRenderer::material() {
    if (materials_.empty()) return nullptr;
    Instance(0);
    return materials_[0].get();
}

const std::vector<MaterialRef>& MeshRenderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) Instance(i);
    return materials_;
}
