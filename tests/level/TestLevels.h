// Level files a test writes as text, served as scenes under a name while the
// test runs: each is checked and compiled like a level file of the game.
#pragma once
#include <string>

namespace TestLevels {
void Put(const std::string& name, const std::string& text);
void Clear();
}  // namespace TestLevels
