/*
 * Checks how a save is replaced on disk, how the generation before it is kept as a backup, and
 * what happens to a file that cannot be read. A faulty file system, handed to a profile or to
 * SaveFile directly, stops or fails at a chosen step. The tests then look at the folder with plain
 * file calls and often make another profile to play the next start of the game. Loops that need a
 * clean start give each round its own data folder, because files left by one round would change
 * the next. The fixture is the one of the profile tests, so the clock stands still here too.
 */
#include "core/SaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include <sys/stat.h>

#include "FaultyFileSystem.h"
#include "ProfileFixture.h"
#include "core/PosixSaveFileSystem.h"

namespace fs = std::filesystem;

namespace {
// Every file beside the save whose name starts like the save's.
std::vector<std::string> FilesBesideTheSave(const std::string& savePath) {
    std::vector<std::string> names;
    const fs::path save(savePath);
    for (const auto& entry : fs::directory_iterator(save.parent_path())) {
        const std::string name = entry.path().filename().string();
        // The save itself matches its own name, so a folder with nothing but a save gives a list
        // of one.
        if (name.starts_with(save.filename().string())) names.push_back(name);
    }
    // A directory is listed in no fixed order. Sorting lets the tests compare whole lists and rely
    // on positions: the plain name comes first, then ".bak", then ".damaged-".
    std::sort(names.begin(), names.end());
    return names;
}

// Looks for the fragment anywhere in a captured line, so a message can be recognised by its fixed
// part whatever path or error text surrounds it.
bool Logged(const std::string& fragment) {
    const auto& lines = LogCapture::Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

// A file that cannot be read gives an empty result, just like an empty file, so where that
// difference matters the test has to check separately that the file exists.
std::vector<uint8_t> Bytes(const std::string& path) {
    Result<std::vector<uint8_t>> bytes = ReadBinaryFile(path);
    return bytes.ok() ? *bytes : std::vector<uint8_t>{};
}
}  // namespace

using SaveFileTest = ProfileTest;

// Cuts the power after every possible number of finished steps, and in the last round not at all.
// The backup is replaced before the save, so the first kFileSteps values of done fall into the
// backup and the rest into the save. With five steps to a file, 0 is the creation of the backup's
// temporary file, and 7 is the flush of the save, since 7 % 5 = 2.
TEST_F(SaveFileTest, SaveInterruptedAtAnyStepLeavesTheOldOrTheNewProfile) {
    const char* steps[] = {"create", "write", "flush", "close", "rename"};
    for (int done = 0; done <= FaultyFileSystem::kSaveSteps; ++done) {
        const bool ofBackup = done < FaultyFileSystem::kFileSteps;
        SCOPED_TRACE(done == FaultyFileSystem::kSaveSteps
                         ? std::string("none: all done")
                         : std::string("power lost at step ") + steps[done % FaultyFileSystem::kFileSteps] +
                               (ofBackup ? " of the backup" : " of the save"));
        UseDataFolder("crash-" + std::to_string(done));
        PlayerDataManager* p = NewProfile("Before " + std::to_string(done));
        p->ChangeLevelProgress(5, 1);
        // This completed save sets the scene: the file now holds progress 1 and no cash, and the
        // new profile written at creation has become the backup. Both files therefore exist before
        // the interrupted save begins.
        ASSERT_TRUE(p->SaveUserData().ok());
        const std::string savedText = p->levelsSaveDataString;
        p->ChangeLevelProgress(5, 3);
        p->AddCash(999);
        auto faulty = FaultyFileSystem::CrashingAfter(done);
        // The profile takes ownership of the file system in the move below, so a plain pointer is
        // kept to ask it later whether it crashed.
        FaultyFileSystem* watch = faulty.get();
        p->UseFileSystem(std::move(faulty));

        const Status saved = p->SaveUserData();
        const bool complete = done == FaultyFileSystem::kSaveSteps;
        EXPECT_EQ(saved.ok(), complete) << (saved.ok() ? "" : saved.error());
        EXPECT_EQ(watch->crashed(), !complete);
        if (!complete) {
            EXPECT_EQ(p->levelsSaveDataString, savedText) << "the fields say what the file holds";
        }

        // Started again, the game finds a whole profile: the last one that
        // was completely saved.
        LogCapture::Clear();
        PlayerDataManager* after = NewProfile("After " + std::to_string(done));
        EXPECT_FALSE(after->_GoToTutorialFirst());
        // Progress and cash have to come from the same generation: 1 and 0 from the completed
        // save, or 3 and 999 from the new one, never a mixture.
        EXPECT_EQ(after->GetLevelProgress(5), complete ? 3 : 1);
        EXPECT_EQ(after->GetCurrentCash(), complete ? 999 : 0);
        EXPECT_FALSE(LogCapture::Contains("The profile could not be loaded"));
        // The backup is whole too: the generation before the file's, or the
        // one before that when the backup itself was being replaced.
        Result<SaveData> backup = SaveData::Decode(Bytes(SavePath() + ".bak"), "backup");
        ASSERT_TRUE(backup.ok()) << backup.error();
        EXPECT_NE(backup->ca_s_d, 999) << "the backup is never the save in hand";
        // A temporary file left behind does not stand in the way of the next save.
        after->AddCash(1);
        ASSERT_TRUE(after->SaveUserData().ok());
        const std::string name = fs::path(SavePath()).filename().string();
        // The list has to match exactly, so a temporary file left by the interrupted save must be
        // gone after the next successful one.
        EXPECT_EQ(FilesBesideTheSave(SavePath()), (std::vector<std::string>{name, name + ".bak"}));
    }
}

// Here a step reports an error and the program runs on, unlike a power cut. The save can therefore
// clean up behind itself, and it must pass the error to the caller, log it and keep the change in
// memory for a later try.
TEST_F(SaveFileTest, FailedWriteReachesTheCallerAndKeepsTheOldFile) {
    using Step = FaultyFileSystem::Step;
    for (Step step : {Step::CreateTemp, Step::Write, Step::Flush, Step::Close, Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        UseDataFolder("fail-" + std::to_string(static_cast<int>(step)));
        PlayerDataManager* p = NewProfile("Failing " + std::to_string(static_cast<int>(step)));
        const std::vector<uint8_t> before = Bytes(SavePath());
        p->ChangeLevelProgress(9, 2);
        p->UseFileSystem(FaultyFileSystem::Failing(step));
        const Status saved = p->SaveUserData();
        ASSERT_FALSE(saved.ok());
        EXPECT_NE(saved.error().find("simulated failure"), std::string::npos);
        EXPECT_EQ(p->GetLevelProgress(9), 2) << "the profile in memory is unchanged";
        EXPECT_EQ(Bytes(SavePath()), before);
        // The backup is absent too: the folder held only the save written at creation, and a
        // failed attempt adds no file to it.
        EXPECT_EQ(FilesBesideTheSave(SavePath()), std::vector<std::string>{fs::path(SavePath()).filename().string()})
            << "no temporary file is left behind";
        // Failures are said, and the profile knows it holds unsaved changes
        // until a later save takes them along.
        EXPECT_TRUE(Logged("The profile could not be saved (")) << "a warning, not silence";
        EXPECT_TRUE(p->HasUnsavedChanges());
        // With a working file system put back, the same profile saves again without repeating the
        // change, and the file then holds the progress that the failed attempt could not write.
        p->UseFileSystem(std::make_unique<PosixSaveFileSystem>());
        ASSERT_TRUE(p->SaveUserData().ok());
        EXPECT_FALSE(p->HasUnsavedChanges());
        EXPECT_EQ(Bytes(SavePath()), p->ToSaveData().Encode());
    }
}

// A save that cannot be decoded is renamed, not deleted, and the profile starts from zeros. The
// three samples are a file with no bytes, a text in another format and a real save cut in half.
TEST_F(SaveFileTest, UnreadableSaveIsMovedAsideAndTheProfileStartsEmpty) {
    SaveData good;
    good.l_s_d = "1,2,3";
    good.ca_s_d = 500;
    std::vector<uint8_t> truncated = good.Encode();
    truncated.resize(truncated.size() / 2);
    const std::pair<const char*, std::vector<uint8_t>> damages[] = {
        {"empty", {}},
        {"not a save", {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'}},
        {"cut short", truncated},
    };
    for (const auto& [label, bytes] : damages) {
        SCOPED_TRACE(label);
        UseDataFolder(std::string("damaged-") + label);
        // The damaged bytes must lie in place before the profile is made, because it reads the
        // save as it wakes.
        WriteBytes(SavePath(), bytes);
        LogCapture::Clear();
        PlayerDataManager* p = NewProfile(label);

        const std::vector<std::string> files = FilesBesideTheSave(SavePath());
        // Exactly one file means that the damaged save was moved and not copied, and that no new
        // save is written until SaveUserData is called, in contrast to a first run.
        ASSERT_EQ(files.size(), 1u);
        const std::string aside = (fs::path(SavePath()).parent_path() / files[0]).string();
        EXPECT_TRUE(files[0].starts_with(fs::path(SavePath()).filename().string() + ".damaged-")) << files[0];
        EXPECT_EQ(Bytes(aside), bytes);
        EXPECT_TRUE(Logged("it was moved to '" + aside + "'"));
        // Not a first run: the player had a profile, which is kept aside.
        EXPECT_FALSE(p->_GoToTutorialFirst());
        EXPECT_EQ(p->levelsSaveDataTable, std::vector<int>(250, 0));
        EXPECT_EQ(p->GetCurrentCash(), 0);

        ASSERT_TRUE(p->SaveUserData().ok());
        EXPECT_EQ(Bytes(aside), bytes) << "a later save leaves the damaged file alone";
        EXPECT_EQ(ReadSave().l_s_d, Zeros(250));
    }
}

// A second damaged file set aside while the clock stands still must not replace the first; it gets
// the same name with "-2" added.
TEST_F(SaveFileTest, DamagedFilesOfTheSameSecondKeepSeparateNames) {
    const std::string path = TempPath("same-second.dat");
    SaveFile file(path);
    for (const char* damage : {"first", "second"}) {
        WriteBytes(path, std::vector<uint8_t>(damage, damage + std::strlen(damage)));
        // Loading fails and moves the file away, which leaves the path free for the next round to
        // write its own damaged file there.
        EXPECT_FALSE(file.Load().ok());
    }
    EXPECT_FALSE(fs::exists(path));
    const std::vector<std::string> files = FilesBesideTheSave(path);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1], files[0] + "-2");
    // The shorter name sorts first and belongs to the file moved first, so its content must still
    // be "first".
    EXPECT_EQ(Bytes(TempPath(files[0])), std::vector<uint8_t>({'f', 'i', 'r', 's', 't'}));
}

// When the damaged file cannot be renamed, it stays at the save's own path. Saving must then fail
// too, because a completed save would replace the only copy of those bytes.
TEST_F(SaveFileTest, DamagedFileThatCannotBeMovedIsNeverOverwritten) {
    const std::string path = TempPath("stuck.dat");
    const std::vector<uint8_t> damaged = {1, 2, 3};
    WriteBytes(path, damaged);
    SaveFile file(path, FaultyFileSystem::Failing(FaultyFileSystem::Step::Rename));
    const Result<SaveData> loaded = file.Load();
    ASSERT_FALSE(loaded.ok());
    // The error has to name the failed move, not just the unreadable content, so that the caller
    // can tell this case from a file that was set aside.
    EXPECT_NE(loaded.error().find("could not be moved aside"), std::string::npos) << loaded.error();
    const Status saved = file.Save(SaveData{});
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(Bytes(path), damaged);
}

// What can lie at the save's path besides a damaged save: none of it may hang
// the start or be read whole, and each is set aside like a damaged file.
TEST_F(SaveFileTest, SaveThatIsNoFileOrFarTooLargeIsSetAsideAtOnce) {
    // Opening a FIFO for reading normally blocks until someone opens it for writing, so a loader
    // that simply opened the path would hang here.
    const std::pair<const char*, std::function<void(const std::string&)>> plants[] = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"3 GB of nothing", [](const std::string& path) {
             WriteBytes(path, {});
             // Growing an empty file this way makes it 3 × 2^30 = 3,221,225,472 bytes long without
             // writing them out, so the test stays quick where the file system supports holes.
             fs::resize_file(path, 3ull << 30);
         }},
        {"just over the limit", [](const std::string& path) {
             WriteBytes(path, {});
             // One byte over the limit is the smallest size that has to be refused.
             fs::resize_file(path, kMaxSaveFileBytes + 1);
         }},
    };
    for (const auto& [label, plant] : plants) {
        SCOPED_TRACE(label);
        UseDataFolder(std::string("not-a-save-") + label);
        plant(SavePath());
        LogCapture::Clear();
        PlayerDataManager* p = NewProfile(label);
        EXPECT_FALSE(fs::exists(SavePath()));
        EXPECT_TRUE(Logged("it was moved to '" + SavePath() + ".damaged-"));
        EXPECT_EQ(p->GetCurrentCash(), 0);
        ASSERT_TRUE(p->SaveUserData().ok());
        // Once the odd entry is out of the way, a normal save can be written to the same path and
        // read back.
        EXPECT_TRUE(ReadSave().l_s_d.has_value());
    }
}

// The file is replaced through a temporary file beside it; whatever was
// planted at that name is never written through.
TEST_F(SaveFileTest, LinkPlantedAtTheTemporaryNameIsNotFollowed) {
    UseDataFolder("planted");
    PlayerDataManager* p = NewProfile("Planted");
    const std::string victim = TempPath("victim.txt");
    WriteBytes(victim, {'k', 'e', 'e', 'p'});
    // Both temporary names are tried, the save's and the backup's, since each file is replaced
    // through its own.
    for (const std::string& temp : {SavePath() + ".tmp", SavePath() + ".bak.tmp"}) {
        SCOPED_TRACE(temp);
        // A link cannot be created where an entry already exists, so the name is cleared first.
        fs::remove(temp);
        fs::create_symlink(victim, temp);
        // The cash has to change in each round: a save with the same content leaves the backup as
        // it is, and the backup's temporary name might then not be used at all.
        p->AddCash(10);
        ASSERT_TRUE(p->SaveUserData().ok());
        EXPECT_EQ(Bytes(victim), std::vector<uint8_t>({'k', 'e', 'e', 'p'}));
        // symlink_status looks at the entry itself and does not follow it. If the planted link had
        // been written through and then renamed, the save would now be a link.
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status(SavePath())));
        EXPECT_EQ(ReadSave().ca_s_d, p->GetCurrentCash());
    }
}

// Each save keeps the generation before it as NAME.dat.bak; a damaged save
// is set aside and the profile comes back from that backup, with a log line.
TEST_F(SaveFileTest, DamagedSaveIsRecoveredFromThePreviousGeneration) {
    // The cash goes from 0 to 100 to 150 with a save after each step, so the file ends at 150 and
    // the backup at 100. The third save has nothing new to write and must not push 150 into the
    // backup, or both files would hold the same generation.
    UseDataFolder("recovered");
    PlayerDataManager* p = NewProfile("Before");
    p->AddCash(100);
    ASSERT_TRUE(p->SaveUserData().ok());
    p->AddCash(50);
    ASSERT_TRUE(p->SaveUserData().ok());
    ASSERT_TRUE(p->SaveUserData().ok()) << "a save that changes nothing keeps the older backup";
    Result<SaveData> backup = SaveData::Decode(Bytes(SavePath() + ".bak"), "backup");
    ASSERT_TRUE(backup.ok());
    EXPECT_EQ(backup->ca_s_d, 100);

    WriteBytes(SavePath(), {'b', 'a', 'd'});
    LogCapture::Clear();
    PlayerDataManager* after = NewProfile("After");
    // Recovery goes back one generation, so the last 50 are lost and the cash is 100.
    EXPECT_EQ(after->GetCurrentCash(), 100);
    EXPECT_TRUE(Logged("The profile was recovered from the backup '" + SavePath() + ".bak'"));
    EXPECT_FALSE(Logged("The profile could not be loaded"));
    const std::vector<std::string> files = FilesBesideTheSave(SavePath());
    // The two files are the backup and the damaged save. Nothing lies at the save's own name yet,
    // because recovering the profile does not write it back at once.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(files[0].starts_with(fs::path(SavePath()).filename().string() + ".bak"));
    EXPECT_NE(files[1].find(".damaged-"), std::string::npos);

    // Backup damaged as well: the profile starts empty and both stay.
    WriteBytes(SavePath(), {'b', 'a', 'd'});
    WriteBytes(SavePath() + ".bak", {'w', 'o', 'r', 's', 'e'});
    LogCapture::Clear();
    // With neither file readable the cash is 0 instead of 100. The message that the profile could
    // not be loaded appears only now; in the recovery above it had to be absent.
    PlayerDataManager* empty = NewProfile("Both damaged");
    EXPECT_EQ(empty->GetCurrentCash(), 0);
    EXPECT_TRUE(Logged("The save file's backup could not be read either"));
    EXPECT_TRUE(Logged("The profile could not be loaded"));
}
