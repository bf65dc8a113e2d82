// Font faces loaded through FreeType, in fallback order: a character the
// first face lacks comes from the first later face that has it (Latin and
// Cyrillic from DejaVu, Japanese and Chinese from Droid Sans Fallback). A
// face may be drawn emboldened: Droid Sans Fallback has no bold cut, so the
// bold interface font thickens its strokes to stand beside DejaVu Bold.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Result.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

class Font {
public:
    static constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* kDroidFallback = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

    static Result<std::unique_ptr<Font>> Load(const std::vector<std::string>& paths);
    // The interface's font: DejaVu Sans (bold or regular), then Droid Sans
    // Fallback (emboldened in the bold font).
    static Result<std::unique_ptr<Font>> LoadDefault(bool bold = true);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    struct GlyphRef {
        int face = 0;
        unsigned index = 0;  // 0 is the face's missing-glyph box
        bool found = false;
    };
    GlyphRef Find(char32_t codepoint) const;

    int faceCount() const { return static_cast<int>(faces_.size()); }
    FT_FaceRec_* face(int i) const { return faces_[static_cast<size_t>(i)]; }
    const std::string& path(int i) const { return paths_[static_cast<size_t>(i)]; }
    bool emboldened(int i) const { return emboldened_[static_cast<size_t>(i)]; }
    void SetEmboldened(int i, bool on) { emboldened_[static_cast<size_t>(i)] = on; }
    // Sets the face's size in pixels (cached: FreeType's call is not free).
    void SetPixelSize(int face, int pixels);

private:
    Font() = default;
    FT_LibraryRec_* library_ = nullptr;
    std::vector<FT_FaceRec_*> faces_;
    std::vector<std::string> paths_;
    std::vector<int> sizes_;
    std::vector<bool> emboldened_;
};
