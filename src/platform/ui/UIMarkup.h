// The small markup labels understand: "[RRGGBB]" or "[RRGGBBAA]" starts a
// colour and "[-]" returns to the one before, "[s]...[/s]" strikes through,
// "[u]...[/u]" underlines, "[b]...[/b]" uses the bold face. Anything else
// in brackets is plain text.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

struct StyledChar {
    char32_t codepoint = 0;
    Color color;
    bool hasColor = false;  // false: the label's own colour
    bool strike = false;
    bool underline = false;
    bool bold = false;
};

class UIMarkup {
public:
    // `bold` is the label's own face, which "[b]" can only turn on.
    static std::vector<StyledChar> Parse(std::string_view utf8, bool bold, bool encoding = true);
    // The text as shown, markup removed.
    static std::string Strip(std::string_view utf8);
};
