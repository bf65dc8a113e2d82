/*
 * Loads a table of translated texts from CSV and answers lookups in the current language.
 * LoadDefault reads each file through LoadFile, which hands the text to Parse; there ReadHeader
 * settles the language columns before AddRow checks the rows against them. A row is one index
 * shared by keys_, lines_ and texts_, and rowOfKey_ leads from a key to that index. Load errors
 * travel back as results naming the source. SetLanguage moves the current column and then runs the
 * callbacks, which sit in a shared block that subscriptions point to weakly.
 */
#include "platform/loc/Localization.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/loc/CsvReader.h"

namespace {
// A table is a few hundred kilobytes; anything far larger is not one.
constexpr std::streamoff kMaxFileBytes = 16 << 20;

std::string At(const std::string& sourceName, int line) { return sourceName + ":" + std::to_string(line) + ": "; }

// Answers false for empty text, so callers that forbid empty names test for that separately.
bool HasSpaceAtEnds(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    return !text.empty() && (isSpace(text.front()) || isSpace(text.back()));
}
}  // namespace

// Lives in its own shared block, so its address stays the same when the table object is moved. Ids
// start at 1 because 0 marks a subscription that holds nothing.
struct Localization::Subscription::Listeners {
    uint64_t nextId = 1;
    std::vector<std::pair<uint64_t, std::function<void()>>> entries;
};

Localization::Subscription::Subscription(std::weak_ptr<Listeners> listeners, uint64_t id)
    : listeners_(std::move(listeners)), id_(id) {}

Localization::Subscription::Subscription(Subscription&& other) noexcept
    : listeners_(std::move(other.listeners_)), id_(other.id_) {
    // With id 0 and an emptied pointer, the source's destructor no longer unregisters the callback
    // that has moved here.
    other.id_ = 0;
}

Localization::Subscription& Localization::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The old registration must go first; once the fields are overwritten, nothing could
        // remove it.
        Reset();
        listeners_ = std::move(other.listeners_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

Localization::Subscription::~Subscription() { Reset(); }

void Localization::Subscription::Reset() {
    // The lock fails once the table is gone, and then only the fields are cleared. A second Reset
    // therefore does nothing.
    if (std::shared_ptr<Listeners> listeners = listeners_.lock()) {
        std::erase_if(listeners->entries, [this](const auto& entry) { return entry.first == id_; });
    }
    listeners_.reset();
    id_ = 0;
}

bool Localization::Subscription::Active() const { return id_ != 0 && !listeners_.expired(); }

Result<Localization> Localization::Parse(std::string_view text, const std::string& sourceName) {
    Result<std::vector<CsvRecord>> records = CsvReader::Parse(text, sourceName);
    if (!records) return Error{records.error()};
    if (records->empty()) return MakeError(sourceName + ": the table has no header row");

    Localization table;
    // Must exist before the table is handed out, since Subscribe and NotifyListeners dereference
    // it unchecked.
    table.listeners_ = std::make_shared<Subscription::Listeners>();
    const CsvRecord& header = records->front();
    // The header comes first because AddRow measures each row against languages_.
    if (Status status = table.ReadHeader(header.fields, header.line, sourceName); !status) {
        return Error{status.error()};
    }
    for (size_t i = 1; i < records->size(); ++i) {
        const CsvRecord& row = (*records)[i];
        if (Status status = table.AddRow(row.fields, row.line, sourceName); !status) return Error{status.error()};
    }
    return table;
}

Result<Localization> Localization::LoadFile(const std::string& path) {
    // Opening at the end lets tellg give the size before anything is read. Binary mode keeps the
    // bytes untranslated.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return MakeError(path + ": cannot open the localization table");
    const std::streamoff size = file.tellg();
    if (size > kMaxFileBytes) return MakeError(path + ": too large for a localization table");
    file.seekg(0);
    std::ostringstream content;
    content << file.rdbuf();
    // An empty file sets the fail bit on content, not on file, so it passes here and reaches Parse
    // as empty text.
    if (file.bad()) return MakeError(path + ": read failed");
    return Parse(content.str(), path);
}

Result<Localization> Localization::LoadDefault(const std::string& assetsDir) {
    std::string mainPath = assetsDir + "/" + std::string(kDefaultFile);
    Result<Localization> table = LoadFile(mainPath);
    if (!table) return table;
    // Further tables beside the main one (one per part of the game) join it;
    // they must name the same languages in the same order.
    std::filesystem::path folder = std::filesystem::path(mainPath).parent_path();
    std::vector<std::filesystem::path> extra;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".csv" && it->path() != std::filesystem::path(mainPath)) extra.push_back(it->path());
    }
    // Directory order is unspecified. Sorting fixes the order of merged keys and which file gets
    // blamed for a duplicate.
    std::sort(extra.begin(), extra.end());
    for (const std::filesystem::path& path : extra) {
        Result<Localization> part = LoadFile(path.string());
        if (!part) return part;
        // Order matters as well as content: cells are found by column number, so swapped columns
        // would show one language's texts under another's name.
        if (part->languages_ != table->languages_) {
            return MakeError(path.string() + ": its languages differ from those of " + mainPath);
        }
        for (size_t row = 0; row < part->keys_.size(); ++row) {
            const std::string& key = part->keys_[row];
            // Catches clashes between files; AddRow has already refused duplicates within one
            // file.
            if (table->HasKey(key)) {
                return MakeError(path.string() + ":" + std::to_string(part->lines_[row]) + ": key \"" + key +
                                 "\" is already defined in another table");
            }
            // The size before the push is the new row's index: with 200 rows present, the key maps
            // to 200. The three vectors below must grow together.
            table->rowOfKey_[key] = table->keys_.size();
            table->keys_.push_back(key);
            table->lines_.push_back(part->lines_[row]);
            table->texts_.push_back(part->texts_[row]);
        }
    }
    return table;
}

// Expects at least one field, since front() is taken unchecked.
Status Localization::ReadHeader(const std::vector<std::string>& fields, int line, const std::string& sourceName) {
    if (fields.front() != "key") return MakeError(At(sourceName, line) + "the header must start with \"key\"");
    if (fields.size() < 2) return MakeError(At(sourceName, line) + "the header names no language");
    for (size_t i = 1; i < fields.size(); ++i) {
        const std::string& name = fields[i];
        if (name.empty() || HasSpaceAtEnds(name)) {
            return MakeError(At(sourceName, line) + "language name \"" + name + "\" in column " +
                             std::to_string(i + 1) + " is empty or has spaces at its ends");
        }
        // Checked before the push, so a name is compared only with the columns to its left.
        if (LanguageIndex(name)) return MakeError(At(sourceName, line) + "language \"" + name + "\" appears twice");
        languages_.push_back(name);
    }
    const std::optional<size_t> fallback = LanguageIndex(kFallbackLanguage);
    if (!fallback) return MakeError(At(sourceName, line) + "no \"English\" column; it is the fallback language");
    // A new table starts in the fallback language at revision 0, without notifying anyone.
    fallback_ = *fallback;
    current_ = *fallback;
    return {};
}

Status Localization::AddRow(const std::vector<std::string>& fields, int line, const std::string& sourceName) {
    // Equal counts make every language index valid in every row, so Get can index cells unchecked.
    // Three languages need exactly four cells.
    if (fields.size() != languages_.size() + 1) {
        return MakeError(At(sourceName, line) + "the row has " + std::to_string(fields.size()) +
                         " cells but the header has " + std::to_string(languages_.size() + 1));
    }
    const std::string& key = fields.front();
    if (key.empty()) return MakeError(At(sourceName, line) + "the key is empty");
    if (HasSpaceAtEnds(key)) return MakeError(At(sourceName, line) + "key \"" + key + "\" has spaces at its ends");
    if (const auto existing = rowOfKey_.find(key); existing != rowOfKey_.end()) {
        return MakeError(At(sourceName, line) + "duplicate key \"" + key + "\" (first on line " +
                         std::to_string(lines_[existing->second]) + ")");
    }
    rowOfKey_.emplace(key, keys_.size());
    keys_.push_back(key);
    lines_.push_back(line);
    // Leaves out the key cell, so cell 0 belongs to the first language. Empty cells are accepted
    // and handled in Get.
    texts_.emplace_back(fields.begin() + 1, fields.end());
    return {};
}

std::optional<size_t> Localization::LanguageIndex(std::string_view name) const {
    const auto found = std::find(languages_.begin(), languages_.end(), name);
    if (found == languages_.end()) return std::nullopt;
    return static_cast<size_t>(found - languages_.begin());
}

bool Localization::SetLanguage(std::string_view name) {
    const std::optional<size_t> index = LanguageIndex(name);
    if (!index) {
        Debug::LogWarning("Unknown localization language: " + std::string(name) + "; keeping " + CurrentLanguage());
        return false;
    }
    // Language and revision change before the callbacks run, so these already read the new texts.
    // Choosing the current language again also counts as a switch.
    current_ = *index;
    ++revision_;
    NotifyListeners();
    return true;
}

const std::string& Localization::Get(std::string_view key) {
    const auto row = rowOfKey_.find(key);
    if (row == rowOfKey_.end()) return Missing(key, "Localization key not found: ");
    const std::vector<std::string>& cells = texts_[row->second];
    if (!cells[current_].empty()) return cells[current_];
    if (!cells[fallback_].empty()) return cells[fallback_];
    return Missing(key, "Localization key has no text: ");
}

const std::string& Localization::Missing(std::string_view key, std::string_view reason) {
    // The set keeps one entry per key, so a repeated miss finds the old one and stays silent. Its
    // elements do not move on rehashing, which keeps returned references valid.
    const auto [entry, firstTime] = reportedMisses_.emplace(key);
    if (firstTime) Debug::LogWarning(std::string(reason) + *entry);
    return *entry;
}

bool Localization::HasKey(std::string_view key) const { return rowOfKey_.find(key) != rowOfKey_.end(); }

std::optional<std::string_view> Localization::TextIn(std::string_view key, std::string_view language) const {
    const auto row = rowOfKey_.find(key);
    const std::optional<size_t> column = LanguageIndex(language);
    if (row == rowOfKey_.end() || !column) return std::nullopt;
    // An empty cell gives an empty view, which differs from nullopt for an unknown key or
    // language.
    return texts_[row->second][*column];
}

Localization::Subscription Localization::Subscribe(std::function<void()> onChange) {
    const uint64_t id = listeners_->nextId++;
    listeners_->entries.emplace_back(id, std::move(onChange));
    return Subscription(listeners_, id);
}

void Localization::NotifyListeners() {
    // A callback may subscribe or unsubscribe (itself or others), so walk a
    // snapshot of the ids and call only those still registered.
    std::vector<uint64_t> ids;
    for (const auto& entry : listeners_->entries) ids.push_back(entry.first);
    for (const uint64_t id : ids) {
        const auto& entries = listeners_->entries;
        // Searched afresh for each id, because a callback may have grown or shrunk the vector. A
        // listener added during this round waits for the next switch.
        const auto entry = std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e.first == id; });
        if (entry == entries.end()) continue;
        // The copy keeps the function alive while it runs, even if it ends its own subscription
        // and erases the entry.
        const std::function<void()> callback = entry->second;
        callback();
    }
}

// Works in one pass and does not rescan inserted arguments, so braces inside them survive. "{0} of
// {1}" with "3" and "10" gives "3 of 10".
std::string Localization::FormatList(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Doubled braces are tested before placeholders, so "{{0}}" yields "{0}" and not an
        // argument.
        const bool doubled = i + 1 < text.size() && text[i + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() && end - i <= 6 && text[end] >= '0' && text[end] <= '9') ++end;
        const bool placeholder = end > i + 1 && end < text.size() && text[end] == '}';
        // At most six digits are taken, so stoul cannot overflow. Anything that is no placeholder
        // gets args.size(), which fails the range check below.
        const size_t index = placeholder ? std::stoul(std::string(text.substr(i + 1, end - i - 1))) : args.size();
        if (index < args.size()) {
            out += args[index];
            i = end;
        } else {
            // Only the brace is copied here; the digits follow as ordinary text, so "{5}" with two
            // arguments comes out unchanged.
            out += c;
        }
    }
    return out;
}
