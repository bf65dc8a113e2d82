// Makes a forklift model or a driver model show the player's choices. A
// forklift is painted by pointing every texture coordinate of its painted
// parts at one position of the shared palette texture (six groups of parts,
// each group one colour of the paint), shows one decal of a set, and can
// wear a "locked" look for shop previews of items the player does not own.
// A driver component shows one driver model of a set instead.
#pragma once
#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/graphics/Assets3D.h"
#include "platform/math/Vector.h"

class GameObject;

class CustomizationComponent : public Behaviour {
    COMPONENT(CustomizationComponent)
public:
    static constexpr int kPaletteEntries = 25;
    static constexpr int kGroups = 6;
    // The palette entry that means "keep the authored coordinates" in group 5.
    static constexpr int kKeepEntry = 17;

    std::vector<Ref<GameObject>> _humanModels;
    // Entry 1 is the look of a locked decal.
    std::vector<Ref<GameObject>> _decals;
    std::vector<Ref<GameObject>> _ColorMeshesGroup1;
    std::vector<Ref<GameObject>> _ColorMeshesGroup2;
    std::vector<Ref<GameObject>> _ColorMeshesGroup3;
    std::vector<Ref<GameObject>> _ColorMeshesGroup4;
    std::vector<Ref<GameObject>> _ColorMeshesGroup5;
    std::vector<Ref<GameObject>> _ColorMeshesGroup6;
    bool _isHuman = false;
    bool _isAI = false;
    bool _isManager = false;
    MaterialRef _normalMaterial;
    MaterialRef _lockedMaterial;
    std::vector<Vector2> Colors;

    void Awake() override;

    void SetupColors();
    void SwitchColor(int colorID, bool locked);
    void SwitchDecal(int decalID, bool locked);
    void SwitchDriver(int driverID);
    void SwitchDriverToLocked(int driverID);

    // The palette position of an entry (texture coordinates, v up).
    static Vector2 PalettePosition(int entry);
    // The palette entry of each of the six groups for a paint.
    static std::array<int, kGroups> PaintEntries(int paint);

private:
    const std::vector<Ref<GameObject>>& Group(int index) const;
    static void PaintPart(GameObject& part, Vector2 position);
    void SwapMaterials(bool locked);
    void ShowDriver(int driverID, const MaterialRef& material);
};
