/*
 * Applies a paint, a decal or a driver to one model by rewriting texture coordinates, switching
 * objects on and off and swapping materials. Awake fills the palette and then takes the choices
 * from the player's profile, depending on the role flags; the public Switch methods do the same
 * work on request. A paint number becomes six palette entries in PaintEntries, six positions
 * through Colors, and then the coordinates of each group's meshes. The locked look is a material
 * for paint and drivers, but a fixed entry of the set for decals.
 */
#include "forklift/CustomizationComponent.h"

#include <string>

#include "core/PlayerDataManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/MeshRenderer.h"

REGISTER_COMPONENT(CustomizationComponent);

void CustomizationComponent::Reflect(TypeBuilder<CustomizationComponent>& t) {
    t.field("_humanModels", &CustomizationComponent::_humanModels);
    t.field("_decals", &CustomizationComponent::_decals);
    t.field("_ColorMeshesGroup1", &CustomizationComponent::_ColorMeshesGroup1);
    t.field("_ColorMeshesGroup2", &CustomizationComponent::_ColorMeshesGroup2);
    t.field("_ColorMeshesGroup3", &CustomizationComponent::_ColorMeshesGroup3);
    t.field("_ColorMeshesGroup4", &CustomizationComponent::_ColorMeshesGroup4);
    t.field("_ColorMeshesGroup5", &CustomizationComponent::_ColorMeshesGroup5);
    t.field("_ColorMeshesGroup6", &CustomizationComponent::_ColorMeshesGroup6);
    t.field("_isHuman", &CustomizationComponent::_isHuman);
    t.field("_isAI", &CustomizationComponent::_isAI);
    t.field("_isManager", &CustomizationComponent::_isManager);
    t.field("_normalMaterial", &CustomizationComponent::_normalMaterial);
    t.field("_lockedMaterial", &CustomizationComponent::_lockedMaterial);
    t.field("Colors", &CustomizationComponent::Colors);
    t.op("SetupColors", &CustomizationComponent::SetupColors);
    t.op("SwitchColor", &CustomizationComponent::SwitchColor);
    t.op("SwitchDecal", &CustomizationComponent::SwitchDecal);
    t.op("SwitchDriver", &CustomizationComponent::SwitchDriver);
    t.op("SwitchDriverToLocked", &CustomizationComponent::SwitchDriverToLocked);
}

namespace {
// Palette positions of the 25 entries, x then y.
constexpr float kPalette[CustomizationComponent::kPaletteEntries][2] = {
    {0.03f, 0.027f},  {0.06f, 0.027f},  {0.15f, 0.027f}, {0.96f, 0.66f},   {0.96f, 0.825f},
    {0.985f, 0.95f},  {0.0f, 0.0f},     {0.956f, 0.976f}, {0.255f, 0.027f}, {0.988f, 0.854f},
    {0.958f, 0.574f}, {0.986f, 0.887f}, {0.96f, 0.543f},  {0.96f, 0.636f},  {0.956f, 0.449f},
    {0.985f, 0.449f}, {0.956f, 0.482f}, {0.985f, 0.95f},  {0.81f, 0.797f},  {0.781f, 0.795f},
    {0.792f, 0.784f}, {0.048f, 0.843f}, {0.027f, 0.843f}, {0.097f, 0.857f}, {0.07f, 0.843f},
};

using Row = std::array<int, CustomizationComponent::kGroups>;
// Entry 5 has the same coordinates as entry 17, and SwitchColor compares positions, so in the
// group 5 column either number would mean "keep". In the other columns 17 is an ordinary colour,
// as in the last paint.
constexpr int K = CustomizationComponent::kKeepEntry;
// For each paint the entry of groups 1 to 6; group 5 keeps its own
// coordinates (K) except in the last two.
constexpr Row kPaints[] = {
    {0, 0, 0, 7, K, 7},     {1, 1, 1, 7, K, 7},     {2, 2, 2, 7, K, 7},     {3, 3, 3, 7, K, 7},
    {4, 4, 4, 7, K, 7},     {5, 5, 5, 7, K, 7},     {6, 6, 6, 7, K, 7},     {8, 8, 8, 7, K, 7},
    {9, 9, 9, 7, K, 7},     {6, 2, 2, 2, K, 7},     {6, 3, 3, 3, K, 7},     {5, 4, 4, 4, K, 5},
    {6, 0, 0, 0, K, 7},     {13, 13, 13, 7, K, 7},  {12, 12, 12, 7, K, 7},  {10, 10, 10, 7, K, 7},
    {11, 11, 11, 7, K, 7},  {14, 14, 14, 7, K, 7},  {6, 9, 9, 9, K, 7},     {0, 1, 1, 1, K, 0},
    {18, 20, 20, 20, K, 18}, {22, 22, 22, 22, K, 17}, {23, 23, 23, 21, K, 21}, {2, 5, 2, 5, 2, 5},
    {17, 21, 21, 21, 21, 17},
};
// Any other paint: the palette corner on the body, dark grey on the rest.
constexpr Row kUnknownPaint = {6, 6, 6, 7, K, 7};

// SwapMaterials compares these names exactly, suffix included. If a material is renamed, its
// string here has to follow, or the swap no longer finds it.
const char* const kLockedMaterialName = "BaseDriverLocked (Instance)";
const char* const kNormalMaterialName = "BaseMaterial (Instance)";
}  // namespace

// An entry out of range gives {0, 0}, which is also the position of entry 6.
Vector2 CustomizationComponent::PalettePosition(int entry) {
    if (entry < 0 || entry >= kPaletteEntries) return {0, 0};
    return {kPalette[entry][0], kPalette[entry][1]};
}

// Paint numbers and palette entries are separate numberings: paint 7 gives {8, 8, 8, 7, 17, 7},
// and paint 14 puts entry 12 on the first three groups. The bound follows the table's size, so a
// row added at the end becomes a valid paint at once. Unknown numbers get the same row as paint 6.
std::array<int, CustomizationComponent::kGroups> CustomizationComponent::PaintEntries(int paint) {
    constexpr int count = static_cast<int>(sizeof(kPaints) / sizeof(kPaints[0]));
    return paint >= 0 && paint < count ? kPaints[paint] : kUnknownPaint;
}

// An AI model gets only the palette here and keeps its authored look, as does any model when there
// is no profile. A human returns before the paint and decal calls, and a manager is not given the
// player's driver.
void CustomizationComponent::Awake() {
    SetupColors();
    if (_isAI) return;
    PlayerDataManager* profile = PlayerDataManager::Instance();
    if (!profile) return;
    if (_isHuman) {
        if (!_isManager) SwitchDriver(profile->GetCurrentDriver());
        return;
    }
    SwitchColor(profile->GetCurrentPaint(), false);
    SwitchDecal(profile->GetCurrentDecal(), false);
}

// Clearing first keeps the list at exactly 25 entries however often this runs, and whatever the
// reflected field held before.
void CustomizationComponent::SetupColors() {
    Colors.clear();
    for (int i = 0; i < kPaletteEntries; ++i) Colors.push_back(PalettePosition(i));
}

// Index 0 is group 1. The caller must stay within 0 to 5, as the loop in SwitchColor does.
const std::vector<Ref<GameObject>>& CustomizationComponent::Group(int index) const {
    const std::vector<Ref<GameObject>>* groups[kGroups] = {&_ColorMeshesGroup1, &_ColorMeshesGroup2,
                                                          &_ColorMeshesGroup3, &_ColorMeshesGroup4,
                                                          &_ColorMeshesGroup5, &_ColorMeshesGroup6};
    return *groups[index];
}

// All vertices get the same coordinate, so the part shows a single colour. The whole coordinate
// set is replaced, which is why a group that keeps its own has to be skipped before it gets here.
void CustomizationComponent::PaintPart(GameObject& part, Vector2 position) {
    MeshFilter* filter = part.GetComponent<MeshFilter>();
    Mesh* mesh = filter ? filter->mesh() : nullptr;
    if (!mesh) return;
    mesh->SetUVs(std::vector<Vector2>(mesh->vertexCount(), position));
}

void CustomizationComponent::SwitchColor(int colorID, bool locked) {
    // The lookups below index Colors directly, so it must be full even when this is called before
    // Awake.
    SetupColors();
    const std::array<int, kGroups> entries = PaintEntries(colorID);
    // Compared by position with a tolerance: a squared distance under 1e-10 means closer than
    // 0.00001, far less than the gap to any palette entry with different coordinates.
    const Vector2 keep = Colors[kKeepEntry];
    for (int g = 0; g < kGroups; ++g) {
        const Vector2 position = Colors[entries[g]];
        // Group 5 keeps its own colours unless the paint names one for it.
        if (g == 4 && (position - keep).sqrMagnitude() < 1e-10f) continue;
        for (const Ref<GameObject>& part : Group(g)) {
            if (part) PaintPart(*part, position);
        }
    }
    SwapMaterials(locked);
}

// Every renderer of the model (the component's parent and all below it)
// changes look, shown or hidden, so a part shown later matches the rest. The
// driver's skinned models dress themselves (SwitchDriver).
void CustomizationComponent::SwapMaterials(bool locked) {
    // A component without a parent treats its own object as the model.
    Transform* parent = transform()->parent();
    GameObject* model = parent ? parent->gameObject() : gameObject();
    for (MeshRenderer* renderer : model->GetComponentsInChildren<MeshRenderer>(true)) {
        // The search for MeshRenderer also returns skinned renderers, so they have to be filtered
        // out here.
        if (dynamic_cast<SkinnedMeshRenderer*>(renderer)) continue;
        Material* current = renderer->material();
        if (!current) continue;
        // Swaps only between the two known looks. A renderer that already has the wanted look, or
        // a material with some other name, matches neither branch and is left alone.
        if (!locked && _normalMaterial && current->name == kLockedMaterialName) {
            renderer->SetMaterial(_normalMaterial);
        } else if (locked && _lockedMaterial && current->name == kNormalMaterialName) {
            renderer->SetMaterial(_lockedMaterial);
        }
    }
}

// The whole set is hidden before the choice is checked, so at most one decal shows, and a number
// out of range leaves none visible.
void CustomizationComponent::SwitchDecal(int decalID, bool locked) {
    if (_decals.empty()) return;
    for (const Ref<GameObject>& decal : _decals) {
        if (decal) decal->SetActive(false);
    }
    // When locked, decalID is ignored. A set with a single decal has no entry 1, so the locked
    // look then ends in the warning.
    const int shown = locked ? 1 : decalID;
    if (shown < 0 || shown >= static_cast<int>(_decals.size())) {
        Debug::LogWarning("CustomizationComponent: no decal " + std::to_string(shown) + " on '" + name() + "'");
        return;
    }
    if (_decals[shown]) _decals[shown]->SetActive(true);
}

void CustomizationComponent::SwitchDriver(int driverID) { ShowDriver(driverID, _normalMaterial); }

void CustomizationComponent::SwitchDriverToLocked(int driverID) { ShowDriver(driverID, _lockedMaterial); }

// Both driver methods end here and differ only in the material. An empty set returns silently;
// otherwise the models are hidden first, so a bad number or an empty slot leaves no driver visible
// and logs a warning.
void CustomizationComponent::ShowDriver(int driverID, const MaterialRef& material) {
    if (_humanModels.empty()) return;
    for (const Ref<GameObject>& model : _humanModels) {
        if (model) model->SetActive(false);
    }
    if (driverID < 0 || driverID >= static_cast<int>(_humanModels.size()) || !_humanModels[driverID]) {
        Debug::LogWarning("CustomizationComponent: no driver " + std::to_string(driverID) + " on '" + name() + "'");
        return;
    }
    GameObject& model = *_humanModels[driverID];
    model.SetActive(true);
    if (!material) return;
    // Only the first skinned renderer found gets the material. In the rigs built by DriverModel
    // that is the body, since the head there carries a plain MeshRenderer.
    if (SkinnedMeshRenderer* skin = model.GetComponentInChildren<SkinnedMeshRenderer>(true)) skin->SetMaterial(material);
}
