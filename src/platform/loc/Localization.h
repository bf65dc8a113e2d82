// The game's texts: one table of keys by language, loaded from a CSV file
// whose header row is "key" followed by the languages' display names.
// Everything here runs on the main thread.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Result.h"

class Localization {
public:
    // Keeps a language-change callback registered while it lives. Dropping
    // it (or calling Reset) unregisters; it is safe to outlive the table.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription();

        void Reset();
        bool Active() const;

    private:
        friend class Localization;
        struct Listeners;
        Subscription(std::weak_ptr<Listeners> listeners, uint64_t id);

        std::weak_ptr<Listeners> listeners_;
        uint64_t id_ = 0;
    };

    static constexpr std::string_view kFallbackLanguage = "English";
    static constexpr std::string_view kDefaultFile = "localization/strings.csv";

    // Reads the table from text; `sourceName` names it in error messages.
    static Result<Localization> Parse(std::string_view text, const std::string& sourceName);
    static Result<Localization> LoadFile(const std::string& path);
    // The game's own table below its assets folder: localization/strings.csv
    // and every other .csv file beside it, merged (a key may appear once).
    static Result<Localization> LoadDefault(const std::string& assetsDir);

    // Language display names in the table's column order.
    const std::vector<std::string>& Languages() const { return languages_; }
    const std::string& CurrentLanguage() const { return languages_[current_]; }
    // Switches to a language of the table; an unknown name keeps the current
    // one, logs a warning and answers false.
    bool SetLanguage(std::string_view name);

    // The text of `key` in the current language, the English text when that
    // cell is empty, and the key itself when the table has no such key (or no
    // text for it at all), logged once per key. The reference stays valid
    // while this table lives.
    const std::string& Get(std::string_view key);
    bool HasKey(std::string_view key) const;
    // Keys in file order.
    const std::vector<std::string>& Keys() const { return keys_; }
    // The cell itself, without fallback; empty when key or language is unknown.
    std::optional<std::string_view> TextIn(std::string_view key, std::string_view language) const;

    // Grows by one on every language switch, so a label can tell whether its
    // text is stale by comparing with the revision it last drew.
    uint64_t Revision() const { return revision_; }
    // Calls `onChange` after every language switch, until the subscription ends.
    [[nodiscard]] Subscription Subscribe(std::function<void()> onChange);

    // Replaces {0}, {1}, … by the arguments; "{{" and "}}" stand for single
    // braces. A placeholder without an argument stays as it is.
    static std::string FormatList(std::string_view text, const std::vector<std::string>& args);
    template <typename... Args>
    static std::string Format(std::string_view text, const Args&... args) {
        return FormatList(text, {ToArgument(args)...});
    }

private:
    Localization() = default;

    template <typename T>
    static std::string ToArgument(const T& value) {
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) {
            return std::to_string(value);
        } else {
            return std::string(value);
        }
    }

    Status ReadHeader(const std::vector<std::string>& fields, int line, const std::string& sourceName);
    Status AddRow(const std::vector<std::string>& fields, int line, const std::string& sourceName);
    std::optional<size_t> LanguageIndex(std::string_view name) const;
    const std::string* Lookup(std::string_view key) const;
    const std::string& Missing(std::string_view key, std::string_view reason);
    void NotifyListeners();

    // Lets the maps be searched with a string_view without a copy.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::vector<std::string> languages_;
    std::vector<std::string> keys_;
    std::vector<int> lines_;                       // file line of each row
    std::vector<std::vector<std::string>> texts_;  // texts_[row][language]
    std::unordered_map<std::string, size_t, TextHash, std::equal_to<>> rowOfKey_;
    // Keys already reported as missing; also holds the text Get answers for them.
    std::unordered_set<std::string, TextHash, std::equal_to<>> reportedMisses_;
    size_t fallback_ = 0;
    size_t current_ = 0;
    uint64_t revision_ = 0;
    std::shared_ptr<Subscription::Listeners> listeners_;
};
