/*
 * Checks how effect volume, music volume and scene names decide what is heard, reading the results
 * from the headless audio device, which records one-shots instead of needing real sound output.
 * Scene tests register a made-up scene through TestScenes, load it and look at the clip its
 * AudioSource ended up with. The made-up scenes and the interface's sound volume outlive a single
 * test, so TearDown resets both.
 */
#include <gtest/gtest.h>

#include <set>

#include "TestScenes.h"
#include "core/MusicPlayer.h"
#include "core/SoundManager.h"
#include "platform/ui/UI.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "support/EngineTest.h"
#include "support/ExistingSave.h"

namespace {
// The clip is set but playOnAwake is off, so a source found playing was started by the MusicPlayer
// and not by itself.
Json MusicScene(const char* objectName) {
    return {{"objects",
             {{{"name", objectName},
               {"components",
                {{{"type", "AudioSource"}, {"fields", {{"clip", "music_level_1"}, {"playOnAwake", false}}}},
                 {{"type", "MusicPlayer"},
                  {"fields", {{"_WinterInGameMusic", {"music_winter_1", "music_winter_2"}}}}}}}}}}};
}
}  // namespace

class SoundTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The cast gives null for another kind of device, and a fatal failure in SetUp keeps the
        // test body from running.
        device = dynamic_cast<HeadlessAudioDevice*>(&Audio::Device());
        ASSERT_NE(device, nullptr);
    }
    void TearDown() override {
        TestScenes::Clear();
        UI::SetSoundVolume(1);
        EngineTest::TearDown();
    }
    HeadlessAudioDevice* device = nullptr;
};

TEST_F(SoundTest, EffectsFollowTheEffectVolumeAndMusicItsOwn) {
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    sound->SetVolume(0);
    sound->SetMusicVolume(1);
    EXPECT_EQ(UI::soundVolume(), 0.0f);
    // The in-level interface sets its music source from the music volume.
    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music->SetClip(*Audio::Clip("music_level_2"));
    music->SetVolume(sound->musicVolume);
    music->Play();

    Run("call @SoundManager SoundManager PlaySelectedSound [\"ui_click\", 0]");
    sound->pitch = 1.5f;
    // A volume of 0.4 is used as given even with effects at 0, whereas the calls passing 0 come
    // out at the manager's own volume: 0 for the first shot and 1 for the third.
    sound->PlaySelectedSound(*Audio::Clip("collect"), 0.4f);
    sound->SetVolume(1);
    sound->PlaySelectedSound(*Audio::Clip("ui_click_not_possible"), 0);
    EXPECT_EQ(UI::soundVolume(), 1.0f);

    const auto& shots = device->OneShots();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].clip->Name(), "ui_click");
    EXPECT_EQ(shots[0].volume, 0.0f) << "with effects off a one-shot plays silently";
    EXPECT_EQ(shots[0].pitch, 1.0f);
    EXPECT_EQ(shots[1].volume, 0.4f);
    EXPECT_EQ(shots[1].pitch, 1.5f);
    EXPECT_EQ(shots[2].volume, 1.0f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->volume(), 1.0f);
    EXPECT_EQ(device->MasterVolume(), 1.0f) << "effects off must not silence the music";
}

TEST_F(SoundTest, WinterLevelsDrawOneOfTheWinterTracks) {
    TestScenes::Put("winter_2", MusicScene("Music"));
    std::set<std::string> picked;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        // Seeded before the load because the track is drawn while the scene starts. Fixed seeds
        // make the eight draws repeatable, and between them both tracks must turn up.
        Random::InitState(seed);
        ASSERT_TRUE(engine->LoadSceneNow("winter_2", LoadSceneMode::Single).ok());
        auto* source = GameObject::Find("Music")->GetComponent<AudioSource>();
        EXPECT_TRUE(source->isPlaying());
        picked.insert(source->clip()->Name());
    }
    EXPECT_EQ(picked, (std::set<std::string>{"music_winter_1", "music_winter_2"}));
}

TEST_F(SoundTest, OtherScenesKeepTheMusicTheySet) {
    // Near misses of "winter_2": another season, a bare number, no underscore straight after
    // "winter", and a capital letter.
    for (const char* scene : {"summer_2", "7", "winterland_1", "Winter_1"}) {
        TestScenes::Put(scene, MusicScene("Music"));
        ASSERT_TRUE(engine->LoadSceneNow(scene, LoadSceneMode::Single).ok());
        auto* source = GameObject::Find("Music")->GetComponent<AudioSource>();
        EXPECT_EQ(source->clip()->Name(), "music_level_1") << scene;
        EXPECT_FALSE(source->isPlaying()) << scene;
    }
}

TEST_F(SoundTest, StartSceneSoundManagerOutlivesIt) {
    WriteExistingSave();  // a new player would be sent on to the tutorial level
    ASSERT_TRUE(engine->LoadSceneNow("Start", LoadSceneMode::Single).ok());
    Frames(3);
    // The active scene has already moved on from Start, so the manager found below has survived
    // the change of scene.
    ASSERT_EQ(Run("scene")["active"], "mainMenu");
    EXPECT_EQ(SoundManager::Instance(), GameObject::Find("SoundManager")->GetComponent<SoundManager>());
    EXPECT_EQ(Run("get @SoundManager SoundManager pitch"), 1.0);
    EXPECT_EQ(Run("get @SoundManager SoundManager volume"), 0.0);
}
