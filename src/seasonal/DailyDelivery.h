// The daily delivery: the random level of the day. Seeds the random source
// from the local calendar date, so every player gets the same layout on the
// same day and a new one the next. It sits on the level creator's object,
// before the creator, so the seed is set when the creator draws.
#pragma once
#include <chrono>
#include <cstdint>

#include "platform/engine/Component.h"

class DailyDelivery : public Behaviour {
    COMPONENT(DailyDelivery)
public:
    // The same for every moment of one local calendar day.
    static uint32_t SeedFor(std::chrono::system_clock::time_point moment);

    void Awake() override;
};
