// The interface's two font faces (bold and regular, each with the CJK
// fallback) and their glyph atlases, loaded once per process on first use.
#pragma once

class FontAtlas;

class UIFonts {
public:
    // Null (logged once) when the fonts cannot be loaded.
    static FontAtlas* Get(bool bold);
};
