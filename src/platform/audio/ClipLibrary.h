// The sounds of one folder, found by name (the file stem). A clip is decoded
// the first time it is asked for and shared from then on, so the long music
// tracks cost memory only once something plays them.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Result.h"

class ClipLibrary {
public:
    // Indexes every .wav file directly inside the folder.
    static Result<ClipLibrary> Open(const std::filesystem::path& folder);

    const std::filesystem::path& Folder() const { return folder_; }
    // Every clip name, sorted.
    std::vector<std::string> Names() const;
    bool Contains(const std::string& name) const { return entries_.count(name) != 0; }
    // The clip, decoded on first use; an error names the missing clip or the bad file.
    Result<std::shared_ptr<const AudioClip>> Get(const std::string& name);

private:
    struct Entry {
        std::filesystem::path path;
        std::shared_ptr<const AudioClip> clip;
    };
    std::filesystem::path folder_;
    std::map<std::string, Entry> entries_;
};
