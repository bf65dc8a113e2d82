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
    Result<std::vector<uint8_t>> bytes = files_->Read(path_);
    if (!bytes.ok()) return SetAside(bytes.error());
    Result<SaveData> data = SaveData::Decode(*bytes, path_);
    if (!data.ok()) return SetAside(data.error());
    return data;
}

Status SaveFile::Save(const SaveData& data) {
    if (refusal_) return MakeError(*refusal_);
    const std::vector<uint8_t> bytes = data.Encode();
    const std::string temp = path_ + ".tmp";
    Status status = files_->CreateTemp(temp);
    if (!status.ok()) return status;
    status = files_->Write(bytes);
    if (status.ok()) status = files_->Flush();
    const Status closed = files_->Close();
    if (status.ok()) status = closed;
    if (status.ok()) status = files_->Rename(temp, path_);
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
    for (int n = 2; files_->Exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}
