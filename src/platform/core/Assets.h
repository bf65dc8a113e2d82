// Where the game's data lives: the source asset folder (assets/) and the
// folder the build writes generated assets to. Both are searched in order.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace Assets {
// Defaults: $FORKLIFT_ASSETS (if set), the repository's assets/, then the
// build's generated/ folder.
const std::vector<std::string>& Roots();
void SetRoots(std::vector<std::string> roots);
// The first existing file for a path relative to the roots.
std::optional<std::string> Find(std::string_view relativePath);
// Files directly in a relative folder of every root whose names end with
// `suffix`, as paths relative to the roots, sorted, without duplicates.
std::vector<std::string> List(std::string_view relativeDir, std::string_view suffix);
// A short form of a path for messages (relative to the repository).
std::string DisplayPath(std::string_view path);
}  // namespace Assets

// Reads a regular file whole. Anything else (a folder, a FIFO that would
// block the start, a device) is an error, and so is a file longer than
// `maxBytes`, which is refused before any of it is read.
constexpr size_t kNoSizeLimit = static_cast<size_t>(-1);
Result<std::string> ReadTextFile(const std::string& path, size_t maxBytes = kNoSizeLimit);
Result<std::vector<uint8_t>> ReadBinaryFile(const std::string& path, size_t maxBytes = kNoSizeLimit);
// Writes a file so that a crash or power loss at any moment leaves either the
// old content or the new one: a temporary file in the same folder, flushed to
// disk, then renamed over the target.
Status WriteFileAtomic(const std::string& path, const void* data, size_t size);
inline Status WriteFileAtomic(const std::string& path, std::string_view text) {
    return WriteFileAtomic(path, text.data(), text.size());
}
