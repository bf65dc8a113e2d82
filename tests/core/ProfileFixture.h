// Fixture of the profile tests: an engine with a fresh data folder, the
// device clock frozen at a fixed moment, and the device locale, culture and
// service of the run put back afterwards.
#pragma once
#include <chrono>
#include <filesystem>
#include <string>

#include "core/GameClock.h"
#include "core/PlayerDataManager.h"
#include "core/SaveData.h"
#include "platform/core/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/services/SocialService.h"
#include "platform/text/Culture.h"
#include "support/EngineTest.h"

class ProfileTest : public EngineTest {
protected:
    // 2026-03-10 10:05:07 UTC, far from any change of summer time.
    static inline const GameClock::TimePoint kNow =
        std::chrono::sys_days{std::chrono::year{2026} / 3 / 10} + std::chrono::hours{10} + std::chrono::minutes{5} +
        std::chrono::seconds{7};

    void SetUp() override {
        EngineTest::SetUp();
        savedLocale_ = Application::systemLocale();
        Application::SetSystemLocale("en_US.UTF-8");
        GameClock::Freeze(kNow);
    }

    void TearDown() override {
        GameClock::Freeze(std::nullopt);
        Application::SetSystemLocale(savedLocale_);
        text::Culture::UseEnvironment();
        Social::Set(nullptr);
        EngineTest::TearDown();
    }

    // A profile object made the way a scene makes one: it loads or creates
    // the save of the current data folder as it wakes.
    PlayerDataManager* NewProfile(const std::string& name = "Profile") {
        return GameObject::Create(name)->AddComponent<PlayerDataManager>();
    }

    // Points the game at a new data folder, as a fresh install would.
    void UseDataFolder(const std::string& name) { Application::SetPersistentDataPath(TempPath(name)); }

    static std::string SavePath() { return Application::persistentDataPath() + ".dat"; }

    static SaveData ReadSave() {
        Result<std::vector<uint8_t>> bytes = ReadBinaryFile(SavePath());
        EXPECT_TRUE(bytes.ok()) << bytes.error();
        if (!bytes.ok()) return {};
        Result<SaveData> data = SaveData::Decode(*bytes, SavePath());
        EXPECT_TRUE(data.ok()) << data.error();
        return data.ok() ? *data : SaveData{};
    }

    static void WriteSave(const SaveData& data) { WriteBytes(SavePath(), data.Encode()); }

    static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(WriteFileAtomic(path, bytes.data(), bytes.size()).ok());
    }

    static std::string Zeros(size_t count) { return Joined(std::vector<int>(count, 0)); }
    static std::string Joined(const std::vector<int>& table) {
        std::string text;
        for (size_t i = 0; i < table.size(); ++i) text += (i ? "," : "") + std::to_string(table[i]);
        return text;
    }

private:
    std::string savedLocale_;
};
