// Every sound the game plays, each made from nothing by the functions
// behind it. Effects are mono; music is stereo.
#pragma once
#include "Signal.h"

namespace Sounds {
inline constexpr int kEffectRate = 44100;
inline constexpr int kMusicRate = 44100;

// The forklift.
Signal EngineIdle();
Signal EngineStart();
Signal EngineStop();
Signal ReverseBeep();
Signal ForkLiftMotor();
Signal ForkTiltMotor();
Signal ForkStart();
Signal ForkStop();

// The interface and rewards.
Signal UiClick();
Signal UiClickNotPossible();
Signal Collision();
Signal CheckpointCollect();
Signal Collect();
Signal ChallengeCompleted();
Signal ShowSummary();
Signal StarEarned();
Signal Counting();
Signal GainLevel();
Signal GoodScore();
Signal WeakScore();
Signal BoxOpen();
Signal BoxCollect();
Signal LootPalletUnlocked();
Signal RewardJingle();
}  // namespace Sounds
