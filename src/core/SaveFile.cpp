/*
 * Loads and saves the profile while keeping one earlier generation as a backup. Load falls back to
 * the backup after moving an unreadable file aside, and Save first writes the previous bytes to
 * the backup, then the new ones to the save path, both through WriteWhole. The two share
 * lastGood_, the last bytes that decoded or were written, and refusal_, which blocks Save once a
 * damaged file could not be moved.
 */
#include "core/SaveFile.h"

#include <cstdio>

#include "core/GameClock.h"
#include "core/PosixSaveFileSystem.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/text/CivilTime.h"

std::string SaveFile::DefaultPath() { return Application::persistentDataPath() + ".dat"; }

SaveFile::SaveFile(std::string path, std::unique_ptr<SaveFileSystem> files)
    : path_(std::move(path)), files_(files ? std::move(files) : std::make_unique<PosixSaveFileSystem>()) {}

bool SaveFile::Exists() { return files_->Exists(path_); }

Result<SaveData> SaveFile::Load() {
    Result<SaveData> data = Read(path_);
    if (data.ok()) return data;
    // Runs before the backup is tried. If the move fails, refusal_ stays set even when the backup
    // then loads, so the caller gets a profile that Save will not write.
    const Error damaged = SetAside(data.error());
    // The previous generation is whole unless both files were damaged at once.
    if (!files_->Exists(BackupPath())) return damaged;
    Result<SaveData> backup = Read(BackupPath());
    if (!backup.ok()) {
        Debug::LogWarning("The save file's backup could not be read either (" + backup.error() + ")");
        return damaged;
    }
    Debug::LogWarning("The profile was recovered from the backup '" + BackupPath() + "'");
    return backup;
}

Result<SaveData> SaveFile::Read(const std::string& path) {
    Result<std::vector<uint8_t>> bytes = files_->Read(path);
    if (!bytes.ok()) return MakeError(bytes.error());
    Result<SaveData> data = SaveData::Decode(*bytes, path);
    // Also taken from the backup during a recovery: the next differing Save then writes those same
    // bytes to the backup again, not the damaged ones.
    if (data.ok()) lastGood_ = std::move(*bytes);
    return data;
}

Status SaveFile::Save(const SaveData& data) {
    if (refusal_) return MakeError(*refusal_);
    // What an interrupted save of an earlier run may have left behind.
    files_->Remove(path_ + ".tmp");
    files_->Remove(BackupPath() + ".tmp");
    const std::vector<uint8_t> bytes = data.Encode();
    // The file about to be replaced becomes the backup; a save that changes
    // nothing would only make the backup a copy of the same profile.
    if (lastGood_ && *lastGood_ != bytes) {
        const Status kept = WriteWhole(BackupPath(), *lastGood_);
        if (!kept.ok()) return MakeError("cannot keep the previous save as a backup: " + kept.error());
    }
    const Status written = WriteWhole(path_, bytes);
    if (written.ok()) lastGood_ = bytes;
    return written;
}

Status SaveFile::WriteWhole(const std::string& path, std::span<const uint8_t> bytes) {
    const std::string temp = path + ".tmp";
    Status status = files_->CreateTemp(temp);
    if (!status.ok()) return status;
    status = files_->Write(bytes);
    if (status.ok()) status = files_->Flush();
    // Closes even after a failed write or flush, because CreateTemp refuses while a file is open.
    // The earlier error wins over one from closing.
    const Status closed = files_->Close();
    if (status.ok()) status = closed;
    if (status.ok()) status = files_->Rename(temp, path);
    if (!status.ok()) files_->Remove(temp);
    return status;
}

Error SaveFile::SetAside(const std::string& reason) {
    const std::string aside = AsidePath();
    const Status moved = files_->Rename(path_, aside);
    if (moved.ok()) {
        Debug::LogWarning("The save file could not be read (" + reason + "); it was moved to '" + aside + "'");
        return MakeError("save file '" + path_ + "' could not be read: " + reason);
    }
    refusal_ = "save file '" + path_ + "' could not be read and could not be moved aside (" + moved.error() +
               "); it is not overwritten";
    Debug::LogError("The " + *refusal_ + ": the progress of this run will not be saved");
    return MakeError(*refusal_ + ": " + reason);
}

std::string SaveFile::AsidePath() {
    const std::optional<text::CivilTime> t = text::LocalCivilTime(GameClock::Now());
    char stamp[32] = "unknown-time";
    if (t) {
        std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t->year, t->month, t->day, t->hour, t->minute,
                      t->second);
    }
    const std::string base = path_ + ".damaged-" + stamp;
    std::string candidate = base;
    // Renaming onto an existing name would replace an older damaged file, so a taken name gets
    // "-2", then "-3", until one is free.
    for (int n = 2; files_->Exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}
