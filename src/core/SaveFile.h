// The profile's save file. It is written whole through a temporary file
// beside it and renamed over it, so the file on disk is always the last
// complete save, whatever moment a save is interrupted at. A file that
// cannot be read is moved aside before anything could replace it: damaged
// progress is kept for the player (or support) and never silently lost.
#pragma once
#include <memory>
#include <optional>
#include <span>
#include <vector>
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
    // and the record comes from the backup if that one can be read (a second
    // log line says so); otherwise the error says why. Should even that
    // rename fail, every later Save is refused so that the file stays as it is.
    Result<SaveData> Load();
    // Before the file is replaced, the last sound profile it held (read or
    // written in this run) becomes the backup, NAME.dat.bak, written the same
    // way; a save whose backup cannot be written fails, so the backup is
    // never older than the generation before the file.
    Status Save(const SaveData& data);
    std::string BackupPath() const { return path_ + ".bak"; }

private:
    Result<SaveData> Read(const std::string& path);
    Status WriteWhole(const std::string& path, std::span<const uint8_t> bytes);
    Error SetAside(const std::string& reason);
    std::string AsidePath();

    std::string path_;
    std::unique_ptr<SaveFileSystem> files_;
    std::optional<std::string> refusal_;
    std::optional<std::vector<uint8_t>> lastGood_;
};
