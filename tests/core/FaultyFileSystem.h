// The real file system with one thing going wrong: either the power is lost
// after a number of save steps (the step in hand does not happen, except
// that a write leaves half of its bytes, and nothing happens after it), or
// one kind of step keeps failing with an error while the program goes on.
#pragma once
#include <memory>
#include <optional>

#include "core/PosixSaveFileSystem.h"

class FaultyFileSystem final : public SaveFileSystem {
public:
    enum class Step { CreateTemp, Write, Flush, Close, Rename };
    // Steps of writing one whole file; a save writes two (the backup first).
    static constexpr int kFileSteps = 5;
    static constexpr int kSaveSteps = 2 * kFileSteps;

    static std::unique_ptr<FaultyFileSystem> CrashingAfter(int steps) {
        auto fs = std::make_unique<FaultyFileSystem>();
        fs->stepsBeforeCrash_ = steps;
        return fs;
    }
    static std::unique_ptr<FaultyFileSystem> Failing(Step step) {
        auto fs = std::make_unique<FaultyFileSystem>();
        fs->failing_ = step;
        return fs;
    }

    bool crashed() const { return crashed_; }

    bool Exists(const std::string& path) override { return !crashed_ && real_.Exists(path); }
    Result<std::vector<uint8_t>> Read(const std::string& path) override {
        if (crashed_) return Dead();
        return real_.Read(path);
    }
    Status CreateTemp(const std::string& path) override {
        if (Status s = Enter(Step::CreateTemp); !s.ok()) return s;
        return real_.CreateTemp(path);
    }
    Status Write(std::span<const uint8_t> bytes) override {
        if (Status s = Enter(Step::Write); !s.ok()) {
            if (crashed_) (void)real_.Write(bytes.first(bytes.size() / 2));
            return s;
        }
        return real_.Write(bytes);
    }
    Status Flush() override {
        if (Status s = Enter(Step::Flush); !s.ok()) return s;
        return real_.Flush();
    }
    Status Close() override {
        if (Status s = Enter(Step::Close); !s.ok()) return s;
        return real_.Close();
    }
    Status Rename(const std::string& from, const std::string& to) override {
        if (Status s = Enter(Step::Rename); !s.ok()) return s;
        return real_.Rename(from, to);
    }
    void Remove(const std::string& path) override {
        if (!crashed_) real_.Remove(path);
    }

private:
    Status Enter(Step step) {
        if (crashed_) return Dead();
        if (failing_ == step) return MakeError("simulated failure");
        if (stepsBeforeCrash_ && (*stepsBeforeCrash_)-- == 0) crashed_ = true;
        return crashed_ ? Dead() : Status{};
    }
    static Error Dead() { return MakeError("the power is gone"); }

    PosixSaveFileSystem real_;
    std::optional<int> stepsBeforeCrash_;
    std::optional<Step> failing_;
    bool crashed_ = false;
};
