// How each of the shop's drivers looks: skin, clothes, hat, hair. Colours
// are palette swatch names or paint palette entries.
#pragma once
#include <string>
#include <vector>

enum class HatKind { None, HardHat, Cap, Beanie, Santa, Clown };
enum class HairKind { None, Short, Long, Bun, Wild };

struct DriverLook {
    std::string skin = "skin_light";
    int shirt = 2;             // paint palette entry
    std::string vest;          // swatch, or empty for none
    std::string trousers = "jeans";
    HatKind hat = HatKind::HardHat;
    int hatColor = 0;          // paint palette entry
    HairKind hair = HairKind::Short;
    std::string hairColor = "hair_brown";
    bool beard = false;
    bool glasses = false;
    bool redNose = false;

    // Drivers 0 to 30: 8 is the clown, 30 the winter one.
    static const std::vector<DriverLook>& All();
};
