// The profile's save file. It is written whole through a temporary file
// beside it and renamed over it, so the file on disk is always the last
// complete save, whatever moment a save is interrupted at. A file that
// cannot be read is moved aside before anything could replace it: damaged
// progress is kept for the player (or support) and never silently lost.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/SaveData.h"
#include "core/SaveFileSystem.h"
#include "platform/core/Result.h"

class SaveFile {
public:
    // The data folder's path with ".dat" appended: the file lies beside the
    // folder, named after it.
    static std::string DefaultPath();

    // Works on the real file system unless `files` is given.
    explicit SaveFile(std::string path, std::unique_ptr<SaveFileSystem> files = nullptr);

    const std::string& path() const { return path_; }
    void UseFileSystem(std::unique_ptr<SaveFileSystem> files) { files_ = std::move(files); }

    bool Exists();
    // The record in the file. When it cannot be read the file is renamed to
    // its name plus ".damaged-" and the local time (one log line says where),
    // and the error says why. Should even that rename fail, every later Save
    // is refused so that the file stays as it is.
    Result<SaveData> Load();
    Status Save(const SaveData& data);

private:
    Error SetAside(const std::string& reason);
    std::string AsidePath();

    std::string path_;
    std::unique_ptr<SaveFileSystem> files_;
    std::optional<std::string> refusal_;
};
