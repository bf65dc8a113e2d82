/*
 * Opens font files through FreeType and tells which face has a character. The face, path, size and
 * embolden lists run in parallel, so one index addresses the same face in each; Load fills them
 * together, and SetPixelSize keeps the size entry in step with FreeType.
 */
#include "platform/font/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

Result<std::unique_ptr<Font>> Font::Load(const std::vector<std::string>& paths) {
    if (paths.empty()) return MakeError("font: no font files given");
    std::unique_ptr<Font> font(new Font());
    if (FT_Init_FreeType(&font->library_) != 0) return MakeError("font: FreeType does not start");
    for (const std::string& path : paths) {
        FT_Face face = nullptr;
        if (FT_New_Face(font->library_, path.c_str(), 0, &face) != 0)
            return MakeError(path + ": not a readable font file");
        // The face is not in faces_ yet, so the destructor would miss it here; faces added earlier
        // are released with font on return.
        if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
            FT_Done_Face(face);
            return MakeError(path + ": has no Unicode character map");
        }
        font->faces_.push_back(face);
        font->paths_.push_back(path);
        font->sizes_.push_back(0);
        font->emboldened_.push_back(false);
    }
    return font;
}

Result<std::unique_ptr<Font>> Font::LoadDefault(bool bold) {
    Result<std::unique_ptr<Font>> font = Load({bold ? kDejaVuSansBold : kDejaVuSans, kDroidFallback});
    // Index 1 is the fallback file, second in the list above.
    if (font.ok() && bold) (*font)->SetEmboldened(1, true);
    return font;
}

Font::~Font() {
    // Faces go first, because FT_Done_FreeType also frees any face still open.
    for (FT_Face face : faces_) FT_Done_Face(face);
    if (library_) FT_Done_FreeType(library_);
}

Font::GlyphRef Font::Find(char32_t codepoint) const {
    for (size_t i = 0; i < faces_.size(); ++i) {
        const FT_UInt index = FT_Get_Char_Index(faces_[i], codepoint);
        if (index != 0) return {static_cast<int>(i), index, true};
    }
    return {0, 0, false};
}

void Font::SetPixelSize(int face, int pixels) {
    int& current = sizes_[static_cast<size_t>(face)];
    if (current == pixels) return;
    FT_Set_Pixel_Sizes(faces_[static_cast<size_t>(face)], 0, static_cast<FT_UInt>(pixels));
    current = pixels;
}
