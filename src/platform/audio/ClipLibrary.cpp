/*
 * Indexes the .wav files of one folder by stem and decodes each on its first request. Open only
 * lists the folder, so a damaged file shows up as an error from Get, not from Open.
 */
#include "platform/audio/ClipLibrary.h"

#include <system_error>

#include "platform/audio/WavFile.h"

Result<ClipLibrary> ClipLibrary::Open(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return MakeError(folder.string() + ": cannot list the sound folder (" + ec.message() + ")");
    ClipLibrary library;
    library.folder_ = folder;
    for (const std::filesystem::directory_entry& entry : it) {
        const std::filesystem::path& path = entry.path();
        // The extension must match exactly, so "step.wav" is listed as "step" but "step.WAV" is
        // left out.
        if (entry.is_regular_file(ec) && path.extension() == ".wav") {
            library.entries_[path.stem().string()] = Entry{path, nullptr};
        }
    }
    return library;
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    // The map iterates in key order, which gives the sorted result.
    for (const auto& [name, entry] : entries_) names.push_back(name);
    return names;
}

Result<std::shared_ptr<const AudioClip>> ClipLibrary::Get(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return MakeError("no sound named '" + name + "' in " + folder_.string());
    Entry& entry = it->second;
    // A failed read leaves the entry empty, so the next request tries the file again.
    if (!entry.clip) {
        Result<AudioClip> clip = WavFile::Read(entry.path);
        if (!clip) return MakeError(clip.error());
        entry.clip = std::make_shared<const AudioClip>(std::move(clip).value());
    }
    return entry.clip;
}
