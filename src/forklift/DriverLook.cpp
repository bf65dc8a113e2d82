/*
 * Builds the fixed table of driver appearances and hands out one shared, read-only copy. MakeAll
 * lists the drivers through Look, then adds beards, glasses and the red nose by index;
 * DriverLook::All runs it once, on the first call. A row's position is the driver number from
 * which DriverModel names and builds its meshes, so the order of the rows matters.
 */
#include "forklift/DriverLook.h"

namespace {
// The hat colour has no effect for HatKind::None or Santa. The hair colour counts even without
// hair, because a beard is painted with it: driver 6 has HairKind::None and a black beard.
DriverLook Look(const char* skin, int shirt, const char* vest, HatKind hat, int hatColor, HairKind hair,
                const char* hairColor, const char* trousers = "jeans") {
    DriverLook d;
    d.skin = skin;
    d.shirt = shirt;
    d.vest = vest;
    d.hat = hat;
    d.hatColor = hatColor;
    d.hair = hair;
    d.hairColor = hairColor;
    d.trousers = trousers;
    return d;
}

std::vector<DriverLook> MakeAll() {
    using H = HatKind;
    using R = HairKind;
    std::vector<DriverLook> all = {
        Look("skin_light", 2, "hivis_yellow", H::HardHat, 0, R::Short, "hair_brown"),
        Look("skin_medium", 1, "hivis_orange", H::HardHat, 5, R::Short, "hair_black", "work_trousers"),
        Look("skin_dark", 3, "hivis_yellow", H::Cap, 2, R::Short, "hair_black"),
        Look("skin_tan", 9, "", H::None, 0, R::Long, "hair_blond"),
        Look("skin_light", 4, "hivis_yellow", H::Beanie, 1, R::Long, "hair_red"),
        Look("skin_medium", 18, "hivis_orange", H::HardHat, 0, R::Bun, "hair_brown", "work_trousers"),
        Look("skin_dark", 12, "", H::Cap, 4, R::None, "hair_black"),
        Look("skin_light", 8, "hivis_yellow", H::HardHat, 3, R::Short, "hair_blond"),
        Look("skin_light", 9, "", H::Clown, 1, R::Wild, "hair_red"),
        Look("skin_tan", 13, "hivis_orange", H::Beanie, 6, R::Short, "hair_brown"),
        Look("skin_medium", 10, "", H::HardHat, 2, R::Long, "hair_black"),
        Look("skin_dark", 0, "hivis_orange", H::HardHat, 1, R::Short, "hair_black", "work_trousers"),
        Look("skin_light", 14, "", H::Cap, 8, R::Bun, "hair_red"),
        Look("skin_tan", 16, "hivis_yellow", H::None, 0, R::Wild, "hair_black"),
        Look("skin_medium", 11, "", H::Beanie, 3, R::Long, "hair_blond"),
        Look("skin_dark", 21, "hivis_yellow", H::HardHat, 5, R::None, "hair_black"),
        Look("skin_light", 22, "hivis_orange", H::Cap, 0, R::Short, "hair_brown", "work_trousers"),
        Look("skin_tan", 23, "", H::HardHat, 4, R::Long, "hair_brown"),
        Look("skin_medium", 24, "hivis_yellow", H::Beanie, 13, R::Short, "hair_black"),
        Look("skin_dark", 15, "", H::Cap, 10, R::Bun, "hair_black"),
        Look("skin_light", 20, "hivis_orange", H::HardHat, 12, R::Short, "hair_blond", "work_trousers"),
        Look("skin_tan", 6, "hivis_yellow", H::None, 0, R::Short, "hair_black"),
        Look("skin_medium", 5, "", H::HardHat, 9, R::Long, "hair_red"),
        Look("skin_dark", 3, "hivis_orange", H::Beanie, 0, R::None, "hair_black"),
        Look("skin_light", 13, "", H::Cap, 6, R::Long, "hair_brown"),
        Look("skin_tan", 2, "hivis_yellow", H::HardHat, 8, R::Bun, "hair_blond"),
        Look("skin_medium", 4, "", H::Cap, 1, R::Wild, "hair_brown", "work_trousers"),
        Look("skin_dark", 9, "hivis_orange", H::HardHat, 11, R::Short, "hair_black"),
        Look("skin_light", 10, "hivis_yellow", H::Beanie, 18, R::Short, "hair_red"),
        Look("skin_tan", 1, "", H::HardHat, 6, R::Long, "hair_black"),
        Look("skin_light", 1, "", H::Santa, 1, R::Short, "snow", "gift_red"),
    };
    // These indexes count the rows above from 0, so a row inserted in the middle would shift the
    // extras onto other drivers. The highest index is 30, which needs all 31 rows to be there.
    all[2].glasses = true;
    all[6].beard = true;
    all[9].beard = true;
    all[14].glasses = true;
    all[19].glasses = true;
    all[21].beard = true;
    all[23].glasses = true;
    all[27].beard = true;
    all[8].redNose = true;
    all[30].beard = true;
    all[30].shirt = 1;
    all[30].hairColor = "snow";
    return all;
}
}  // namespace

const std::vector<DriverLook>& DriverLook::All() {
    // A local static is initialised once, on first use, even with several threads. The table never
    // changes after that, so callers can keep references to its elements, as the mesh builders do
    // while they work.
    static const std::vector<DriverLook> all = MakeAll();
    return all;
}
