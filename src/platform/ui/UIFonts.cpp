/*
 * Loads each font face with its atlas on first request and keeps both in function-local statics,
 * so callers borrow the pointer and must not delete it.
 */
#include "platform/ui/UIFonts.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/font/Font.h"
#include "platform/font/FontAtlas.h"

namespace {
struct Face {
    // Declared before the atlas built from it, so that it is destroyed after it.
    std::unique_ptr<Font> font;
    std::unique_ptr<FontAtlas> atlas;
    bool tried = false;
};

FontAtlas* Load(Face& face, bool bold) {
    if (face.tried) return face.atlas.get();
    // Set before loading, so a failure is remembered: later calls answer the empty atlas pointer
    // without another attempt or log line.
    face.tried = true;
    Result<std::unique_ptr<Font>> font = Font::LoadDefault(bold);
    if (!font.ok()) {
        Debug::LogError("Interface font not loaded: " + font.error());
        return nullptr;
    }
    face.font = std::move(*font);
    face.atlas = std::make_unique<FontAtlas>(*face.font, 1024);
    return face.atlas.get();
}
}  // namespace

FontAtlas* UIFonts::Get(bool bold) {
    static Face regular, heavy;
    return bold ? Load(heavy, true) : Load(regular, false);
}
