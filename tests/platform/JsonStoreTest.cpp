#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Assets.h"
#include "platform/core/JsonStore.h"
#include "platform/core/Log.h"
#include "support/ScratchFolder.h"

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
    } damaged[] = {{"{\"a\": ", "parse"}, {"[1, 2]", "not an object"}, {R"({"boom": 1})", "bad entry"}};
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.text);
        ASSERT_TRUE(WriteFileAtomic(path, d.text).ok());
        LogCapture::Clear();
        EXPECT_FALSE(ReadJsonStore(path, "Test store", count));
        ASSERT_EQ(LogCapture::Lines().size(), 1u);
        const LogLine& line = LogCapture::Lines()[0];
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_NE(line.text.find("Test store '" + path + "' could not be read ("), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(d.reason), std::string::npos) << line.text;
    }
}
