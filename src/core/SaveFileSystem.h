// The file operations the save file is read and written with. A save is
// written as five steps (create a temporary file beside the save, write,
// flush to disk, close, rename over the save), one call each, so that a test
// can stop a save after any step the way a crash or a power loss would.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Result.h"

// A whole profile takes about 20 KB; a file far beyond that is no save, and
// reading it whole could exhaust the memory before it could be set aside.
constexpr size_t kMaxSaveFileBytes = 1024 * 1024;

class SaveFileSystem {
public:
    virtual ~SaveFileSystem() = default;

    virtual bool Exists(const std::string& path) = 0;
    virtual Result<std::vector<uint8_t>> Read(const std::string& path) = 0;

    // One file is open for writing at a time, from CreateTemp to Close.
    virtual Status CreateTemp(const std::string& path) = 0;
    virtual Status Write(std::span<const uint8_t> bytes) = 0;
    virtual Status Flush() = 0;
    virtual Status Close() = 0;
    // Replaces `to` at once, and makes the change itself durable.
    virtual Status Rename(const std::string& from, const std::string& to) = 0;
    virtual void Remove(const std::string& path) = 0;
};
