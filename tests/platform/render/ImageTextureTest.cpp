/*
 * Checks pictures on disk, the textures made from them, materials and the lookup of textures by
 * name, all without a window or a GPU. Most tests write tiny files with known colours into a fresh
 * temporary folder, load them and compare single pixels. Two row orders meet here: an Image starts
 * with its top row, a Texture2D with its bottom row, and the samples have different colours in
 * each corner or row so that a mix-up shows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureLibrary.h"

namespace {
// Emptied on each call, so files from an earlier run or an earlier case cannot affect the result.
// Asking again for a name deletes what the first call's user wrote there.
std::filesystem::path TempFolder(const char* name) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// 3 x 2: top row red, green, blue; bottom row white, black, half-transparent grey.
Image Sample() {
    Image image(3, 2);
    const Color colors[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {0, 0, 0}, {0.5f, 0.5f, 0.5f, 0.5f}};
    // Fills row by row from the top: i = 4 goes to column 1, row 1, the black pixel.
    for (int i = 0; i < 6; ++i) image.SetPixel(i % 3, i / 3, colors[i]);
    return image;
}
}  // namespace

TEST(Image, PngRoundTripKeepsEveryPixelAndTheTopRowFirst) {
    const std::filesystem::path file = TempFolder("png") / "shot.png";
    const Image original = Sample();
    ASSERT_TRUE(original.WritePng(file.string()).ok());
    Result<Image> read = Image::ReadPng(file.string());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->width(), 3);
    EXPECT_EQ(read->height(), 2);
    // Stored pixels are compared with stored pixels. The half-transparent grey would differ if the
    // file lost its alpha or had it multiplied into the colour.
    EXPECT_EQ(read->pixels(), original.pixels());
    EXPECT_TRUE(read->GetPixel(0, 0) == Color(1, 0, 0));

    Image flipped = original;
    flipped.FlipVertically();
    // The two rows have changed places: white was bottom-left, and blue moves from the top-right
    // to the bottom-right.
    EXPECT_TRUE(flipped.GetPixel(0, 0) == Color(1, 1, 1));
    EXPECT_TRUE(flipped.GetPixel(2, 1) == Color(0, 0, 1));
}

TEST(Image, BadFilesAndEmptyPicturesAreErrorsThatNameThePath) {
    const std::filesystem::path dir = TempFolder("badpng");
    const std::string garbage = (dir / "garbage.png").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // ReadPng opens the file.
    std::ofstream(garbage) << "not a png at all";
    const std::string missing = (dir / "missing.png").string();
    for (const std::string& path : {garbage, missing}) {
        Result<Image> read = Image::ReadPng(path);
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.error().find(path), std::string::npos) << read.error();
    }
    // The parent folders do not exist, and WritePng is expected to fail rather than create them.
    const std::string nowhere = (dir / "no" / "such" / "folder.png").string();
    Status write = Sample().WritePng(nowhere);
    ASSERT_FALSE(write.ok());
    EXPECT_NE(write.error().find(nowhere), std::string::npos);
    // The folder is writable here, so it is the picture without pixels that must be refused.
    EXPECT_FALSE(Image().WritePng((dir / "empty.png").string()).ok());
}

TEST(Texture2D, RowsRunBottomUpLikeTextureCoordinates) {
    const Texture2D texture = Texture2D::FromImage(Sample());
    EXPECT_TRUE(texture.GetPixel(0, 0) == Color(1, 1, 1));  // the picture's bottom-left
    EXPECT_TRUE(texture.GetPixel(0, 1) == Color(1, 0, 0));
    // Column 0.9 x 3 = 2.7 and row 0.9 x 2 = 1.8 give texel (2, 1), the picture's top-right blue.
    EXPECT_TRUE(texture.SampleNearest(0.9f, 0.9f) == Color(0, 0, 1));
    EXPECT_TRUE(texture.SampleNearest(-3, 7) == Color(1, 0, 0));  // clamped to the edges
    // Turning the rows over a second time on the way back restores the original picture.
    EXPECT_EQ(texture.ToImage().pixels(), Sample().pixels());

    // One byte per pixel: only alpha is stored, and the colour reads back as white whatever was
    // set. 0.6 is exactly 153 of 255, so it survives the rounding.
    Texture2D coverage(2, 1, TextureFormat::Alpha8);
    coverage.SetPixel(1, 0, {0.2f, 0.3f, 0.4f, 0.6f});
    EXPECT_EQ(coverage.pixels().size(), 2u);
    EXPECT_TRUE(coverage.GetPixel(1, 0) == Color(1, 1, 1, 0.6f));
    EXPECT_EQ(coverage.ToImage().GetPixel(1, 0).a, coverage.GetPixel(1, 0).a);

    // A changed revision marks the texture for a new upload. Apply and a real change of setting
    // must move it, while setting the value it already has must not.
    const uint64_t before = coverage.revision();
    coverage.Apply();
    EXPECT_NE(coverage.revision(), before);
    const uint64_t applied = coverage.revision();
    coverage.SetFilterMode(coverage.filterMode());  // no change, no new upload
    EXPECT_EQ(coverage.revision(), applied);
    coverage.SetWrapMode(WrapMode::Clamp);
    EXPECT_NE(coverage.revision(), applied);
}

TEST(Material, InstancesAreIndependentButShareTheirTextures) {
    Material base("BaseMaterial", ShaderKind::Lit, Color::red());
    base.mainTexture = std::make_shared<Texture2D>(2, 2);
    base.mainTextureScale = {2, 3};
    // A plain copy: the values are the instance's own, but the texture is held by a shared
    // pointer, so both materials point to the same one.
    Material instance = base;
    instance.name = base.name + " (Instance)";
    instance.color = Color::blue();
    instance.mainTextureOffset = {0.5f, 0};
    EXPECT_TRUE(base.color == Color::red());
    EXPECT_TRUE(base.mainTextureOffset == Vector2::zero());
    EXPECT_TRUE(instance.mainTextureScale == Vector2(2, 3));
    EXPECT_EQ(instance.mainTexture, base.mainTexture);
    EXPECT_EQ(instance.name, "BaseMaterial (Instance)");

    EXPECT_EQ(Material("o", ShaderKind::Emissive).EffectiveRenderQueue(), RenderQueueOrder::Opaque);
    EXPECT_EQ(Material("t", ShaderKind::Glow).EffectiveRenderQueue(), RenderQueueOrder::Transparent);
    Material set("s", ShaderKind::Unlit);
    // A queue set by hand wins over the one that follows from the shader kind.
    set.renderQueue = 2450;
    EXPECT_EQ(set.EffectiveRenderQueue(), 2450);
}

TEST(TextureLibrary, FindsTexturesByNameInFolderOrderAndSharesThem) {
    const std::filesystem::path first = TempFolder("lib_a"), second = TempFolder("lib_b");
    Image red(1, 1, Color::red()), blue(1, 1, Color::blue());
    // The palette exists only in the second folder, so finding it takes a search past the first.
    // The floor exists in both, blue in the first and red in the second, so its colour tells which
    // file was used.
    ASSERT_TRUE(red.WritePng((second / "palette.png").string()).ok());
    ASSERT_TRUE(blue.WritePng((first / "floor_concrete.png").string()).ok());
    ASSERT_TRUE(red.WritePng((second / "floor_concrete.png").string()).ok());
    TextureLibrary library({first, second});

    auto palette = library.Find("palette");
    ASSERT_TRUE(palette.ok()) << palette.error();
    EXPECT_EQ((*palette)->name, "palette");
    EXPECT_TRUE((*palette)->GetPixel(0, 0) == Color::red());
    auto again = library.Find("palette.png");
    ASSERT_TRUE(again.ok());
    // The same object, not an equal copy: the name with and without its extension leads to one
    // shared texture.
    EXPECT_EQ(again->get(), palette->get());
    auto floor = library.Find("floor_concrete");
    ASSERT_TRUE(floor.ok());
    EXPECT_TRUE((*floor)->GetPixel(0, 0) == Color::blue());  // the first folder wins

    auto missing = library.Find("poster_07");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("poster_07"), std::string::npos);
    EXPECT_NE(missing.error().find(second.string()), std::string::npos);
    // Both of these point at a file that does exist, so they fail because a path is not accepted
    // as a name, not because nothing is there.
    EXPECT_FALSE(library.Find("../lib_b/palette").ok());
    EXPECT_FALSE(library.Find((second / "palette.png").string()).ok());
}

namespace {
// A texel file of a 1 x 2 picture: bottom texel `bottom`, top texel `top`,
// `extra` bytes past its end.
void WriteTexels(const std::filesystem::path& path, Color bottom, Color top, int extra = 0) {
    // Three parts of 8 bytes each: signature, size and two texels, bottom one first. That makes 24
    // bytes, and 28 with the 4 extra ones that give a file the wrong length.
    std::ofstream out(path, std::ios::binary);
    out.write("FKTEXEL1", 8);
    const unsigned char size[8] = {1, 0, 0, 0, 2, 0, 0, 0};
    out.write(reinterpret_cast<const char*>(size), 8);
    for (Color c : {bottom, top}) {
        // The colours must lie between 0 and 1 for the cast to fit a byte. Their alpha is ignored
        // and written as opaque.
        const unsigned char texel[4] = {static_cast<unsigned char>(c.r * 255), static_cast<unsigned char>(c.g * 255),
                                        static_cast<unsigned char>(c.b * 255), 255};
        out.write(reinterpret_cast<const char*>(texel), 4);
    }
    for (int i = 0; i < extra; ++i) out.put(0);
}
}  // namespace

TEST(Texture2D, LoadsThePackedTexelsBesideAPictureWhenTheyAreFreshAndWhole) {
    const Color red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1);
    struct Case {
        const char* what;
        bool texels;
        int extraBytes;
        bool olderThanPicture;
        Color bottom;  // what the texture's bottom texel reads
    };
    // The picture's bottom is blue and the texel file's is green, so that one texel shows which
    // source was read. The top is red in both.
    const Case cases[] = {
        {"no texel file: the picture", false, 0, false, blue},
        {"a fresh texel file", true, 0, false, green},
        {"a stale texel file: the picture", true, 0, true, blue},
        {"a texel file of the wrong length: the picture", true, 4, false, blue},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so a texel file left by the case before cannot be picked up.
        const std::filesystem::path dir = TempFolder("texels");
        Image picture(1, 2);
        picture.SetPixel(0, 0, red);   // top
        picture.SetPixel(0, 1, blue);  // bottom
        ASSERT_TRUE(picture.WritePng((dir / "art.png").string()).ok());
        if (c.texels) {
            WriteTexels(dir / "art.texels", green, red, c.extraBytes);
            if (c.olderThanPicture) {
                // Written moments apart, the two files could carry nearly the same time; setting
                // the texel file back a full hour makes it clearly the older one.
                const auto when = std::filesystem::last_write_time(dir / "art.png");
                std::filesystem::last_write_time(dir / "art.texels", when - std::chrono::hours(1));
            }
        }
        auto texture = Texture2D::LoadPng((dir / "art.png").string());
        ASSERT_TRUE(texture.ok()) << c.what << ": " << texture.error();
        ASSERT_EQ((*texture)->width(), 1) << c.what;
        ASSERT_EQ((*texture)->height(), 2) << c.what;
        EXPECT_TRUE((*texture)->GetPixel(0, 0) == c.bottom) << c.what;
        EXPECT_TRUE((*texture)->GetPixel(0, 1) == red) << c.what;
        EXPECT_FALSE((*texture)->readable) << "loaded pictures are the GPU's to keep";
    }
    // Asked for directly, a missing texel file is an error; only LoadPng has the picture to fall
    // back on.
    EXPECT_FALSE(Texture2D::LoadTexels((TempFolder("none") / "missing.texels").string()).ok());
}

TEST(Texture2D, UnreadableTexturesLetGoOfTheirPixelsOnlyWhenTold) {
    Texture2D font(4, 4, TextureFormat::Alpha8);
    // A texture is readable unless told otherwise, so this call must do nothing: 4 x 4 pixels of
    // one byte remain 16.
    font.ReleaseIfUnreadable();
    EXPECT_EQ(font.pixels().size(), 16u) << "readable textures keep their pixels";
    Texture2D loaded(4, 4);
    loaded.readable = false;
    // Clearing the flag alone frees nothing: all 4 x 4 x 4 = 64 bytes stay until the release is
    // called.
    EXPECT_EQ(loaded.pixels().size(), 64u) << "kept until the GPU has its copy";
    loaded.ReleaseIfUnreadable();
    EXPECT_TRUE(loaded.pixels().empty());
    EXPECT_EQ(loaded.width(), 4) << "the size stays for layout";
}
