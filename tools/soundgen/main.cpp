// soundgen OUTPUT_FOLDER [NAME...]
// Synthesizes every sound of the game (or only the named ones) into
// OUTPUT_FOLDER as 16-bit WAV files, with manifest.json describing them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "Catalog.h"
#include "platform/audio/WavFile.h"

namespace {
// Silence has no finite level in decibels, so a gain of zero is given as -200, which keeps
// infinity out of the JSON.
double ToDb(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : -200.0; }

struct Made {
    // Points at the catalog's own entry, which must outlive this result.
    const CatalogEntry* entry;
    Signal signal;
};

Made Make(const CatalogEntry& entry) {
    Signal s = entry.make();
    // A loop keeps its ends as made, since a fade there would be heard as a dip at each repeat.
    // Fading comes before normalizing, so the peak is set on the signal as it will be written.
    if (!entry.loop) s.FadeEnds(0.0005, 0.01);
    s.NormalizePeak(entry.peakDb);
    return {&entry, std::move(s)};
}

// Levels are measured from the finished signal and rounded to one decimal: a peak of 0.5 gives
// -6.0206 and is stored as -6.0.
nlohmann::json Describe(const Made& made) {
    const CatalogEntry& e = *made.entry;
    return {{"name", e.name},
            {"file", e.name + ".wav"},
            {"kind", e.music ? "music" : "effect"},
            {"loop", e.loop},
            {"length", made.signal.Seconds()},
            {"sampleRate", made.signal.Rate()},
            {"channels", made.signal.Channels()},
            {"peakDbfs", std::round(ToDb(made.signal.Peak()) * 10.0) / 10.0},
            {"rmsDbfs", std::round(ToDb(made.signal.Rms()) * 10.0) / 10.0},
            {"description", e.description}};
}

// Files of sounds that are no longer made would otherwise still be found by name.
void RemoveStaleClips(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const CatalogEntry& e : Catalog()) names.insert(e.name);
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() == ".wav" && !names.count(file.path().stem().string())) {
            std::filesystem::remove(file.path());
        }
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_FOLDER [NAME...]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // With no names given the range is empty, and an empty set selects the whole catalog.
    const std::set<std::string> only(argv + 2, argv + argc);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: %s: %s\n", folder.string().c_str(), ec.message().c_str());
        return 1;
    }
    // Each sound is independent: make them side by side, in catalog order.
    std::vector<std::future<Made>> jobs;
    for (const CatalogEntry& entry : Catalog()) {
        // std::cref matters here: std::async would otherwise copy the entry, and the pointer that
        // Make returns would dangle once the task's copy was gone.
        if (only.empty() || only.count(entry.name)) jobs.push_back(std::async(std::launch::async, Make, std::cref(entry)));
    }
    nlohmann::json manifest = nlohmann::json::array();
    for (auto& job : jobs) {
        // Waits for this job and rethrows anything it threw. Taking the jobs in order keeps the
        // manifest in catalog order, whichever finishes first.
        const Made made = job.get();
        const std::filesystem::path path = folder / (made.entry->name + ".wav");
        if (Status written = WavFile::Write(path, made.signal.ToClip(made.entry->name)); !written) {
            std::fprintf(stderr, "soundgen: %s\n", written.error().c_str());
            return 1;
        }
        manifest.push_back(Describe(made));
    }
    if (!only.empty()) return 0;  // a partial run leaves the manifest alone
    // Reached only after every clip was written, so a failed run deletes nothing.
    RemoveStaleClips(folder);
    std::ofstream out(folder / "manifest.json");
    out << manifest.dump(2) << '\n';
    // Closing flushes the buffer, so the check below also catches errors from the last write.
    out.close();
    if (!out) {
        std::fprintf(stderr, "soundgen: %s: cannot be written\n", (folder / "manifest.json").string().c_str());
        return 1;
    }
    return 0;
}
