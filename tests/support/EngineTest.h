// Fixture for tests that need a running engine: a headless engine with a
// fixed frame time, a fresh data folder, the test data folder among the
// asset roots, and the log captured silently.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/automation/Automation.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "support/TestPaths.h"

class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        LogCapture::SetEcho(false);
        LogCapture::Clear();
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        tempDir_ = std::filesystem::temp_directory_path() /
                   ("forklift-test-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(tempDir_);
        std::filesystem::create_directories(tempDir_);
        dataDir = (tempDir_ / "data").string();
        Application::SetPersistentDataPath(dataDir);
        savedRoots_ = Assets::Roots();
        std::vector<std::string> roots = savedRoots_;
        roots.insert(roots.begin(), TestPaths::SourceDir() + "/tests/data");
        Assets::SetRoots(roots);
        EngineOptions options;
        options.headless = true;
        options.dataDir = dataDir;
        ConfigureEngine(options);
        engine = std::make_unique<Engine>(options);
        automation = std::make_unique<Automation>(*engine, kFrame, [this] { engine->Frame(kFrame); });
    }

    void TearDown() override {
        automation.reset();
        engine.reset();
        Assets::SetRoots(savedRoots_);
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
    }

    virtual void ConfigureEngine(EngineOptions&) {}

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    }
    // Runs whole frames until `seconds` of frame time have passed.
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    // Runs an automation command and returns its value; fails the test when
    // the command fails.
    Json Run(const std::string& command) {
        Json answer = automation->Execute(command);
        EXPECT_TRUE(answer.value("ok", false)) << command << " -> " << answer.dump();
        return answer.value("value", Json(nullptr));
    }
    // Runs a command that must fail and returns its error text.
    std::string RunFailing(const std::string& command) {
        Json answer = automation->Execute(command);
        EXPECT_FALSE(answer.value("ok", true)) << command << " -> " << answer.dump();
        return answer.value("error", "");
    }

    std::string TempPath(const std::string& name) const { return (tempDir_ / name).string(); }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<Automation> automation;
    std::string dataDir;

private:
    std::filesystem::path tempDir_;
    std::vector<std::string> savedRoots_;
};
