// Scenes a test makes up under any name ("winter_3", "7"), served before the
// asset folders while the test runs. Only the names put here are served.
#pragma once
#include <string>

#include "platform/engine/Reflection.h"

namespace TestScenes {
void Put(const std::string& name, Json document);
void Clear();
}  // namespace TestScenes
