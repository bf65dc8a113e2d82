/*
 * Turns path macros set by the build into strings, each made on first use and kept, so the
 * returned references stay valid.
 */
#include "support/TestPaths.h"

namespace TestPaths {
const std::string& SourceDir() {
    static const std::string dir = FORKLIFT_TEST_SOURCE_DIR;
    return dir;
}
const std::string& GeneratedDir() {
    static const std::string dir = FORKLIFT_TEST_GENERATED_DIR;
    return dir;
}
const std::string& GameBinary() {
    static const std::string path = FORKLIFT_TEST_GAME_BINARY;
    return path;
}
}  // namespace TestPaths
