// The generated texture set: every picture is where the manifest says, has
// its size, is not blank, and is see-through only where it should be.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include <unistd.h>

#include "tools/artgen/PngFile.h"
#include "support/TestPaths.h"

namespace {

// One hand-written row: a file name inside the textures folder, the size in pixels, and whether
// the manifest should call the picture transparent.
struct Expected {
    std::string file;
    int width;
    int height;
    bool transparent;
};

// What the game loads, independent of what the generator claims.
std::vector<Expected> ExpectedPictures() {
    // The tests walk this list instead of the manifest, so a picture the generator stops drawing
    // fails by name rather than dropping out of the checks.
    std::vector<Expected> all{{"palette.png", 1024, 1024, false}, {"ui_atlas.png", 2048, 2048, true}};
    char name[32];
    for (int i = 0; i < 40; ++i) {
        // Two digits, counted from zero: i = 7 gives decal_07.png and the last one is
        // decal_39.png. The generator pads its numbered pictures the same way.
        std::snprintf(name, sizeof name, "decal_%02d.png", i);
        all.push_back({name, 256, 256, true});
    }
    for (int i = 0; i < 42; ++i) {
        std::snprintf(name, sizeof name, "poster_%02d.png", i);
        all.push_back({name, 256, 360, true});
    }
    // Unlike the decals, these count from 1 and have no leading zero: warehouse_1.png to
    // warehouse_5.png.
    for (int i = 1; i <= 5; ++i) all.push_back({"warehouse_" + std::to_string(i) + ".png", 512, 288, false});
    // These strings are parts of file names, so they must match the manifest letter for letter.
    for (const char* season : {"winter", "easter", "summer", "haloween", "xxx"})
        all.push_back({std::string("seasonal_") + season + ".png", 512, 288, false});
    const std::vector<Expected> level{
        {"floor_concrete.png", 256, 256, false}, {"lane_line.png", 64, 256, true},
        {"bay_frame.png", 256, 256, true},       {"hazard_stripes.png", 256, 256, false},
        {"arrow_marking.png", 256, 256, true},   {"finish_pattern.png", 256, 256, false},
        {"checkpoint_ring.png", 256, 256, true}, {"shadow_blob.png", 128, 128, true},
        {"smoke_puff.png", 128, 128, true},      {"snowflake.png", 128, 128, true},
        {"app_icon.png", 256, 256, false},
    };
    all.insert(all.end(), level.begin(), level.end());
    return all;
}

// Indexes the manifest's entries by file name. A missing or unparsable manifest, or one without a
// "files" array, gives an empty map, which is why callers assert that it is not empty before they
// loop over it. If a name is listed twice, the later entry wins.
std::map<std::string, nlohmann::json> ManifestByFile() {
    nlohmann::json manifest = LoadJson(TexturesDir() + "/manifest.json");
    std::map<std::string, nlohmann::json> byFile;
    // LoadJson gives null for a missing file and a discarded value for bad JSON; neither is an
    // object, so the lookup by key is not tried on them.
    if (manifest.is_object() && manifest["files"].is_array())
        for (const auto& entry : manifest["files"]) byFile[entry["file"].get<std::string>()] = entry;
    return byFile;
}

// Mean over the four channels of each channel's variance, in 8-bit units squared.
double Variance(const PngFile& png) {
    double total = 0;
    // The cast comes before the multiplication, so the product is worked out in double and not in
    // int.
    double n = static_cast<double>(png.width) * png.height;
    for (int c = 0; c < 4; ++c) {
        double sum = 0, sumSq = 0;
        for (size_t i = c; i < png.rgba.size(); i += 4) {
            sum += png.rgba[i];
            sumSq += static_cast<double>(png.rgba[i]) * png.rgba[i];
        }
        // Mean of the squares minus the square of the mean. A channel that is half 0 and half 255
        // has mean 127.5 and mean square 32512.5, so its variance is 16256.25; a constant channel
        // gives 0.
        total += sumSq / n - (sum / n) * (sum / n);
    }
    // An opaque picture's alpha adds nothing, yet the sum is still divided by four: to pass a
    // limit of 40, its three colour variances must add up to more than 160.
    return total / 4.0;
}

// Mean absolute difference between two columns (or rows) of pixels.
double SeamDifference(const PngFile& png, bool columns, int a, int b) {
    // Two columns are compared down the height, two rows across the width; a and b must be valid
    // indexes in the other direction.
    int length = columns ? png.height : png.width;
    double total = 0;
    for (int i = 0; i < length; ++i) {
        auto pa = columns ? png.At(a, i) : png.At(i, a);
        auto pb = columns ? png.At(b, i) : png.At(i, b);
        // Alpha is left out, hence the division by three per pixel: two columns that differ by 6
        // in red alone score 2.
        for (int c = 0; c < 3; ++c) total += std::abs(pa[c] - pb[c]);
    }
    return total / (length * 3.0);
}

// A packed texel file holds its picture's pixels, bottom row first, after
// the header the game reads.
static void ExpectSamePixels(const std::string& texelsPath, const std::string& pngPath) {
    auto png = PngFile::Load(pngPath);
    // An assertion here leaves only this helper; the test that called it goes on to its next file.
    ASSERT_TRUE(png.has_value()) << pngPath;
    std::ifstream file(texelsPath, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The header is 8 bytes of tag, 4 of width and 4 of height. A 2048 by 2048 picture therefore
    // packs into 16 + 16777216 bytes. Checking the size first keeps the reads below inside the
    // buffer.
    ASSERT_EQ(bytes.size(), 16 + png->rgba.size());
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "FKTEXEL1");
    // Reads four bytes, lowest first: 00 08 00 00 is 8 << 8, or 2048.
    auto number = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24; };
    EXPECT_EQ(number(8), png->width);
    EXPECT_EQ(number(12), png->height);
    const size_t row = static_cast<size_t>(png->width) * 4;
    for (int y = 0; y < png->height; ++y) {
        // The PNG runs from the top and the packed file from the bottom, so with a height of 2048
        // PNG row 0 is compared with packed row 2047.
        const uint8_t* packed = bytes.data() + 16 + row * static_cast<size_t>(png->height - 1 - y);
        ASSERT_TRUE(std::equal(packed, packed + row, png->rgba.data() + row * static_cast<size_t>(y))) << "row " << y;
    }
}

TEST(GeneratedTextures, ManifestListsEveryPictureWithItsSizeAndTransparency) {
    auto manifest = ManifestByFile();
    ASSERT_FALSE(manifest.empty()) << "no manifest in " << TexturesDir();
    for (const Expected& e : ExpectedPictures()) {
        SCOPED_TRACE(e.file);
        // This must stop the test, because the [] below would otherwise add an empty entry for the
        // missing name.
        ASSERT_TRUE(manifest.count(e.file));
        const nlohmann::json& entry = manifest[e.file];
        EXPECT_EQ(entry["width"], e.width);
        EXPECT_EQ(entry["height"], e.height);
        EXPECT_EQ(entry["transparent"], e.transparent);
    }
    // JSON documents are listed without a size, so their presence is what is checked.
    EXPECT_TRUE(manifest.count("palette.json"));
    EXPECT_TRUE(manifest.count("ui_atlas.json"));
    // If the entry is missing, [] yields null values and the comparison fails without throwing.
    EXPECT_EQ(manifest["ui_atlas.texels"]["texelsOf"], "ui_atlas.png") << "the atlas loads packed";
}

TEST(GeneratedTextures, EveryListedFileExistsAndPicturesMatchTheirEntry) {
    auto manifest = ManifestByFile();
    ASSERT_FALSE(manifest.empty());
    // The manifest holds three kinds of entry, told apart by their keys: packed texels, JSON
    // documents and pictures.
    for (const auto& [file, entry] : manifest) {
        SCOPED_TRACE(file);
        std::string path = TexturesDir() + "/" + file;
        ASSERT_TRUE(std::filesystem::exists(path));
        // This has to come before the width check: packed entries carry no width either and would
        // be parsed as JSON.
        if (entry.contains("texelsOf")) {
            ExpectSamePixels(path, TexturesDir() + "/" + entry["texelsOf"].get<std::string>());
            continue;
        }
        if (!entry.contains("width")) {
            EXPECT_TRUE(LoadJson(path).is_object()) << "not a JSON object";
            continue;
        }
        auto png = PngFile::Load(path);
        ASSERT_TRUE(png.has_value()) << "not a readable PNG";
        EXPECT_EQ(png->width, entry["width"]);
        EXPECT_EQ(png->height, entry["height"]);

        int clear = 0, visible = 0, solid = 0;
        // Starts at 3 and steps by 4 to visit just the alpha bytes. Alpha 0 to 15 counts as clear,
        // 129 and up as visible, and 255 as solid as well; values from 16 to 128 count as none of
        // these.
        for (size_t i = 3; i < png->rgba.size(); i += 4) {
            clear += png->rgba[i] < 16;
            visible += png->rgba[i] > 128;
            solid += png->rgba[i] == 255;
        }
        if (entry["transparent"]) {
            EXPECT_GT(clear, 0) << "meant to be see-through somewhere";
            EXPECT_GT(visible, 0) << "nothing to see";
        } else {
            // A single pixel with alpha 254 is enough to fail.
            EXPECT_EQ(solid, png->width * png->height) << "meant to be opaque everywhere";
        }
    }
}

TEST(GeneratedTextures, PicturesAreNotBlank) {
    for (const Expected& e : ExpectedPictures()) {
        SCOPED_TRACE(e.file);
        auto png = PngFile::Load(TexturesDir() + "/" + e.file);
        ASSERT_TRUE(png.has_value());
        // The skip comes after the load, so this picture must still exist and be readable.
        if (e.file == "floor_concrete.png") continue;  // deliberately subtle, checked below
        EXPECT_GT(Variance(*png), 40.0);
    }
}

TEST(GeneratedTextures, ConcreteIsSubtleButNotFlat) {
    auto png = PngFile::Load(TexturesDir() + "/floor_concrete.png");
    ASSERT_TRUE(png.has_value());
    double variance = Variance(*png);
    // The upper limit is the same 40 that the other pictures must exceed; the lower one rejects a
    // single flat colour, whose variance is 0.
    EXPECT_GT(variance, 0.5);
    EXPECT_LT(variance, 40.0);
    auto p = png->At(100, 100);
    EXPECT_GT(p[0], 170);
    EXPECT_LT(std::abs(p[0] - p[2]), 16) << "light grey";
}

TEST(GeneratedTextures, TilingTexturesHaveNoSeamAtTheirEdges) {
    for (const char* file : {"floor_concrete.png", "hazard_stripes.png", "finish_pattern.png"}) {
        SCOPED_TRACE(file);
        auto png = PngFile::Load(TexturesDir() + "/" + file);
        ASSERT_TRUE(png.has_value());
        // The first pass joins the right edge to the left one, the second the bottom edge to the
        // top one.
        for (bool columns : {true, false}) {
            int size = columns ? png->width : png->height;
            double worstInside = 0;
            // The seam is judged against the picture's own sharpest step, since a pattern with
            // hard edges has large steps inside too. With 256 columns the inner pairs run from 0-1
            // to 254-255 and the seam is 255-0; if the worst inner step is 12, a seam of up to
            // 12.5 passes.
            for (int i = 0; i + 1 < size; ++i) worstInside = std::max(worstInside, SeamDifference(*png, columns, i, i + 1));
            EXPECT_LE(SeamDifference(*png, columns, size - 1, 0), worstInside + 0.5);
        }
    }
}

TEST(GeneratedTextures, DecalsAndPostersAreAllDifferent) {
    // Holds whole pixel buffers, so only exact copies count as repeats; one differing byte makes a
    // picture new.
    std::set<std::vector<uint8_t>> seen;
    int count = 0;
    for (const Expected& e : ExpectedPictures()) {
        // rfind with position 0 tests whether the name starts with the prefix.
        if (e.file.rfind("decal_", 0) != 0 && e.file.rfind("poster_", 0) != 0) continue;
        auto png = PngFile::Load(TexturesDir() + "/" + e.file);
        ASSERT_TRUE(png.has_value()) << e.file;
        EXPECT_TRUE(seen.insert(png->rgba).second) << e.file << " repeats another picture";
        ++count;
    }
    // 40 decals plus 42 posters; this fails if the name filter above stops matching.
    EXPECT_EQ(count, 82);
}

TEST(GeneratedTextures, LockedDecalIsGrey) {
    auto png = PngFile::Load(TexturesDir() + "/decal_01.png");
    ASSERT_TRUE(png.has_value());
    for (int y = 0; y < png->height; y += 4) {
        for (int x = 0; x < png->width; x += 4) {
            auto p = png->At(x, y);
            // The colour of a mostly see-through pixel hardly shows, so it is not judged.
            if (p[3] < 128) continue;
            // Grey means nearly equal channels: (120, 125, 118) has a spread of 7 and passes,
            // (200, 160, 150) has 50 and fails.
            int spread = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
            ASSERT_LT(spread, 40) << "coloured pixel at " << x << "," << y;
        }
    }
}

// The generator must draw the same bytes on every run: the build relies on
// it, and so does anyone comparing two builds.
TEST(GeneratedTextures, GeneratorRedrawsIdenticalFiles) {
    namespace fs = std::filesystem;
    // The tool is looked up in the tools folder next to the generated one, so it must have been
    // built before this test runs.
    fs::path tool = fs::path(TestPaths::GeneratedDir()).parent_path() / "tools" / "artgen";
    ASSERT_TRUE(fs::exists(tool)) << tool;
    // The process id keeps test runs at the same time out of each other's folder; the removal
    // below clears what an earlier process with that id may have left.
    fs::path again = fs::temp_directory_path() / ("artgen_again_" + std::to_string(::getpid()));
    fs::remove_all(again);
    std::string command = tool.string() + " " + again.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // A file that cannot be opened reads as an empty string, so a picture missing from the second
    // run shows up as a difference.
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    auto manifest = ManifestByFile();
    ASSERT_FALSE(manifest.empty());
    EXPECT_EQ(read(again / "manifest.json"), read(fs::path(TexturesDir()) / "manifest.json"));
    // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure message.
    for (const auto& [file, entry] : manifest)
        EXPECT_TRUE(read(again / file) == read(fs::path(TexturesDir()) / file)) << file << " differs";
    fs::remove_all(again);
}

}  // namespace
