// The save file's operations on the real file system.
#pragma once
#include "core/SaveFileSystem.h"

class PosixSaveFileSystem final : public SaveFileSystem {
public:
    ~PosixSaveFileSystem() override;

    bool Exists(const std::string& path) override;
    Result<std::vector<uint8_t>> Read(const std::string& path) override;
    Status CreateTemp(const std::string& path) override;
    Status Write(std::span<const uint8_t> bytes) override;
    Status Flush() override;
    Status Close() override;
    Status Rename(const std::string& from, const std::string& to) override;
    void Remove(const std::string& path) override;

private:
    // Descriptor of the one file open for writing, -1 when there is none. CreateTemp refuses while
    // it is set, and Close resets it before calling ::close, so the destructor cannot close it
    // twice.
    int fd_ = -1;
    std::string openPath_;
};
