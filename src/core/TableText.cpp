/*
 * Turns integer tables into comma-separated text and back. Fill walks the text one part at a time
 * and leaves each part to ParseInt32, whose failures it stores as 0.
 */
#include "core/TableText.h"

#include <charconv>

std::string TableText::Join(const std::vector<int>& table) {
    std::string text;
    text.reserve(table.size() * 2);
    char digits[16];
    for (size_t i = 0; i < table.size(); ++i) {
        if (i > 0) text += ',';
        const auto end = std::to_chars(digits, digits + sizeof digits, table[i]).ptr;
        text.append(digits, end);
    }
    return text;
}

void TableText::Fill(const std::optional<std::string>& text, std::vector<int>& table) {
    if (!text) return;
    std::string_view rest = *text;
    bool partsLeft = true;
    for (int& entry : table) {
        if (!partsLeft) {
            entry = 0;
            continue;
        }
        // For four entries, "5,x" gives 5, then 0 for "x"; no comma follows, so the last two
        // become 0 as well.
        const size_t comma = rest.find(',');
        entry = ParseInt32(rest.substr(0, comma)).value_or(0);
        partsLeft = comma != std::string_view::npos;
        if (partsLeft) rest.remove_prefix(comma + 1);
    }
}

std::optional<int32_t> TableText::ParseInt32(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    // from_chars takes a minus sign but not a plus.
    const bool plus = text.starts_with('+');
    if (plus) text.remove_prefix(1);
    // Without this check "+-5" would pass as -5, since from_chars accepts the minus left behind.
    if (plus && text.starts_with('-')) return std::nullopt;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12a" yields 12 and only the end
    // check rejects it.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
