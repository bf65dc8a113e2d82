// A player who has played before: a save file of an empty profile in the
// data folder, so the start scene's menu opens home instead of sending a
// new player to the tutorial level.
#pragma once
#include <gtest/gtest.h>

#include <chrono>

#include "core/GameClock.h"
#include "core/SaveData.h"
#include "platform/core/Assets.h"
#include "platform/engine/Application.h"
#include "platform/text/Culture.h"

inline void WriteExistingSave() {
    SaveData data;
    // Its next loot pallet is due a quarter of an hour from now, as a new profile's is.
    data.b_c_t = text::FormatGeneralDateTime(GameClock::Now() + std::chrono::minutes(15));
    const std::vector<uint8_t> bytes = data.Encode();
    ASSERT_TRUE(WriteFileAtomic(Application::persistentDataPath() + ".dat", bytes.data(), bytes.size()).ok());
}
