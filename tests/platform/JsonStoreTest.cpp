#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

#include "platform/core/Assets.h"
#include "platform/core/JsonStore.h"
#include "platform/core/Log.h"
#include "support/ScratchFolder.h"
#include "services/Logged.h"

// A store the player's data folder holds: missing is fine, anything damaged
// is said once and leaves the caller to start empty.
TEST(JsonStoreTest, MissingIsEmptyAndDamagedIsReportedNotRead) {
    ScratchFolder folder("jsonstore");
    const std::string path = (folder / "store.json").string();
    LogCapture::SetEcho(false);
    int calls = 0;
    const auto count = [&](const nlohmann::json& j) {
        ++calls;
        if (j.contains("boom")) throw std::runtime_error("bad entry");
    };

    LogCapture::Clear();
    EXPECT_TRUE(ReadJsonStore(path, "Test store", count));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(LogCapture::Lines().empty());

    ASSERT_TRUE(WriteFileAtomic(path, R"({"a": 1})").ok());
    EXPECT_TRUE(ReadJsonStore(path, "Test store", count));
    EXPECT_EQ(calls, 1);

    const struct {
        const char* text;
        const char* reason;
    } damaged[] = {{"{\"a\": ", "syntax error"},
                   {"[1, 2]", "not an object"},
                   {R"({"boom": 1})", "bad entry"},
                   {"deep", "nest deeper than 100"},
                   {"bytes", "syntax error"}};
    const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.text);
        const std::string text = d.text == std::string("deep") ? deep
                                 : d.text == std::string("bytes") ? std::string("{\"a\": \"\xff\"}")
                                                                  : std::string(d.text);
        ASSERT_TRUE(WriteFileAtomic(path, text).ok());
        LogCapture::Clear();
        EXPECT_FALSE(ReadJsonStore(path, "Test store", count));
        ASSERT_EQ(LogCapture::Lines().size(), 1u);
        const LogLine& line = LogCapture::Lines()[0];
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_NE(line.text.find("Test store '" + path + "' could not be read ("), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(d.reason), std::string::npos) << line.text;
    }
}

// What a FIFO or a huge file at a store's path would do to the start: hang
// it or exhaust the memory. Both are read as damaged, at once.
TEST(JsonStoreTest, NoFileOrAFarTooLargeOneIsDamagedAtOnce) {
    ScratchFolder folder("jsonstore-odd");
    LogCapture::SetEcho(false);
    const std::string fifo = (folder / "fifo.json").string(), huge = (folder / "huge.json").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    ASSERT_TRUE(WriteFileAtomic(huge, "{}").ok());
    std::filesystem::resize_file(huge, 3ull << 30);
    for (const std::string& path : {fifo, huge}) {
        LogCapture::Clear();
        EXPECT_FALSE(ReadJsonStore(path, "Odd store", [](const nlohmann::json&) {}));
        EXPECT_TRUE(Logged("could not be read")) << path;
    }
}

// A store that keeps a backup comes back from it when the file is damaged,
// and keeps the damaged file aside instead of writing over it.
TEST(JsonStoreTest, DamagedStoreIsSetAsideAndReadFromItsBackup) {
    ScratchFolder folder("jsonstore-backup");
    LogCapture::SetEcho(false);
    const std::string path = (folder / "store.json").string();
    ASSERT_TRUE(WriteJsonStore(path, {{"generation", 1}}, StoreBackup::Kept).ok());
    EXPECT_FALSE(std::filesystem::exists(path + ".bak")) << "nothing to keep before the first write";
    ASSERT_TRUE(WriteJsonStore(path, {{"generation", 2}}, StoreBackup::Kept).ok());
    ASSERT_TRUE(WriteFileAtomic(path, R"({"generation": "three"})").ok());

    int generation = 0;
    const auto read = [&](const nlohmann::json& j) { generation = StoreField<int>(j, "generation", 0); };
    LogCapture::Clear();
    EXPECT_TRUE(ReadJsonStore(path, "Test store", read, StoreBackup::Kept));
    EXPECT_EQ(generation, 1);
    EXPECT_TRUE(Logged("'generation' holds \"three\""));
    EXPECT_TRUE(Logged("recovered from its backup '" + path + ".bak'"));
    EXPECT_FALSE(std::filesystem::exists(path));
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        if (entry.path().filename().string().starts_with("store.json.damaged-")) ++aside;
    }
    EXPECT_EQ(aside, 1);

    // A damaged file is never taken as the backup of the next write.
    ASSERT_TRUE(WriteFileAtomic(path, "{").ok());
    ASSERT_TRUE(WriteJsonStore(path, {{"generation", 4}}, StoreBackup::Kept).ok());
    generation = 0;
    EXPECT_TRUE(ReadJsonStore(path + ".bak", "Backup", read));
    EXPECT_EQ(generation, 1);
}

// Members of an entry are taken only with exactly their type and range.
TEST(JsonStoreTest, StoreFieldsRefuseOtherTypesAndRanges) {
    const nlohmann::json entry = {{"percent", "50"}, {"steps", 4294967297LL}, {"fire", 1e300}, {"ok", 3}, {"n", -2}};
    EXPECT_THROW(StoreField<double>(entry, "percent", 0), std::runtime_error);
    EXPECT_THROW(StoreField<int>(entry, "steps", 0), std::runtime_error);
    EXPECT_THROW(StoreField<long long>(entry, "fire", 0), std::runtime_error);
    EXPECT_THROW(StoreField<bool>(entry, "ok", false), std::runtime_error);
    EXPECT_EQ(StoreField<int>(entry, "n", 0), -2);
    EXPECT_EQ(StoreField<std::string>(entry, "missing", "x"), "x");
}

// A store is written through a temporary file beside it; a link planted at
// that name is removed, never written through.
TEST(JsonStoreTest, LinkPlantedAtTheTemporaryNameIsNotFollowed) {
    ScratchFolder folder("jsonstore-link");
    const std::string path = (folder / "store.json").string(), victim = (folder / "victim").string();
    ASSERT_TRUE(WriteFileAtomic(victim, "keep").ok());
    std::filesystem::create_symlink(victim, path + ".tmp-" + std::to_string(::getpid()));
    ASSERT_TRUE(WriteJsonStore(path, {{"a", 1}}).ok());
    Result<std::string> kept = ReadTextFile(victim);
    ASSERT_TRUE(kept.ok());
    EXPECT_EQ(*kept, "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(std::filesystem::symlink_status(path)));
}
