/*
 * Drives audio sources through a running headless engine and checks whether they play and how far
 * they have got as engine time passes. A clip reaches a source either through an automation
 * command or as a reference from Audio::Clip, and Seconds then lets the engine run so that time()
 * moves on. The listener pause is one switch for all sources, so the second test plays two sources
 * with the same clip and lets only the ignore flag differ.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/engine/GameObject.h"
#include "support/EngineTest.h"

using AudioSourceTest = EngineTest;

TEST_F(AudioSourceTest, SourcesPlayTheirClipsAndFollowTheirSwitch) {
    auto* device = dynamic_cast<HeadlessAudioDevice*>(&Audio::Device());
    ASSERT_NE(device, nullptr) << "a headless engine plays on the silent device";
    GameObject* go = GameObject::Create("Engine");
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    Run("set Engine AudioSource clip \"engine_idle\"");
    source->SetLoop(true);
    source->SetPitch(1.5f);
    // Switching a play-on-awake source on starts it.
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    Seconds(1.0);
    // One second of engine time at pitch 1.5 moves the play position by 1.5 s of clip.
    EXPECT_NEAR(source->time(), 1.5, 0.05);
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());

    std::string err = RunFailing("set Engine AudioSource clip \"no_such_sound\"");
    EXPECT_NE(err.find("no sound clip named 'no_such_sound'"), std::string::npos);
}

TEST_F(AudioSourceTest, ListenerPauseSparesSourcesThatIgnoreIt) {
    Result<AudioClipRef> clip = Audio::Clip("music_level_1");
    ASSERT_TRUE(clip.ok()) << clip.error();
    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music->SetIgnoreListenerPause(true);
    music->SetClip(*clip);
    music->Play();
    auto* beep = GameObject::Create("Beep")->AddComponent<AudioSource>();
    beep->SetClip(*clip);
    beep->Play();
    Audio::SetListenerPaused(true);
    // Both positions are read once the pause is on, so the later checks measure only what happens
    // during it.
    float musicBefore = music->time(), beepBefore = beep->time();
    Seconds(0.5);
    EXPECT_GT(music->time(), musicBefore + 0.4f);
    EXPECT_FLOAT_EQ(beep->time(), beepBefore);
    Audio::SetListenerPaused(false);
    Seconds(0.5);
    EXPECT_GT(beep->time(), beepBefore + 0.4f);
}
