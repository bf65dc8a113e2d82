// Where the checkout, the generated assets and the game binary are. Only
// TestPaths.cpp is compiled with the build's absolute paths, so the other
// test files compile the same in every checkout and the compiler cache can
// share them.
#pragma once
#include <string>

namespace TestPaths {
const std::string& SourceDir();
const std::string& GeneratedDir();
const std::string& GameBinary();
}  // namespace TestPaths
