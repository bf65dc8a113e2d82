/*
 * Runs the validator over the level files on disk, first the game's own and then one with known
 * mistakes.
 */
#include <gtest/gtest.h>

#include "level/LevelFile.h"
#include "level/LevelValidator.h"
#include "support/TestPaths.h"

// Every level the game ships passes the validator; a broken one says where.
TEST(LevelFilesTest, EveryShippedLevelIsValid) {
    std::vector<std::string> names = LevelFile::ListNames();
    // The loop below checks just the files that were found, so a missing one has to be noticed
    // here.
    for (int id = 0; id <= 26; ++id) {
        std::string expected = std::to_string(id);
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << "no level file " << expected;
    }
    for (const std::string& name : names) {
        Status s = LevelValidator::ValidateByName(name);
        EXPECT_TRUE(s.ok()) << s.error();
    }
}

TEST(LevelFilesTest, ABrokenLevelFileNamesTheFileAndTheLine) {
    Status s = LevelValidator::ValidateFile(TestPaths::SourceDir() + "/tests/data/level/broken.level");
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().find("tests/data/level/broken.level:13:5: pallet 2 has no delivery zone 'b'"), std::string::npos)
        << s.error();
    // One run reports both problems, so the validator does not stop at the first.
    EXPECT_NE(s.error().find("tests/data/level/broken.level:7: the plan has no letter K 'K'"), std::string::npos) << s.error();
}
