#include "platform/core/JsonText.h"

#include <stdexcept>

namespace {
struct TooDeep : std::runtime_error {
    TooDeep() : std::runtime_error("values nest deeper than " + std::to_string(kMaxJsonDepth) + " levels") {}
};

std::string LineAndColumn(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}
}  // namespace

Result<nlohmann::json> ParseJson(std::string_view text, const std::string& origin, JsonComments comments) {
    // The parser itself keeps its own stack; the callback only sees how deep
    // it is and stops it before a deep value exists at all.
    const nlohmann::json::parser_callback_t bound = [](int depth, nlohmann::json::parse_event_t event,
                                                       nlohmann::json&) {
        if (depth >= kMaxJsonDepth && (event == nlohmann::json::parse_event_t::object_start ||
                                       event == nlohmann::json::parse_event_t::array_start)) {
            throw TooDeep();
        }
        return true;
    };
    try {
        return nlohmann::json::parse(text.begin(), text.end(), bound, true, comments == JsonComments::Allowed);
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        if (size_t pos = what.find(": "); pos != std::string::npos) what = what.substr(pos + 2);
        const size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        return MakeError(origin + ":" + LineAndColumn(text, offset) + ": syntax error: " + what);
    } catch (const TooDeep& e) {
        return MakeError(origin + ": " + e.what());
    } catch (const nlohmann::json::exception& e) {
        // A number beyond a double (1e999) is not a syntax error to the
        // parser, but the text is no more usable for it.
        std::string what = e.what();
        if (size_t pos = what.find("] "); pos != std::string::npos) what = what.substr(pos + 2);
        return MakeError(origin + ": " + what);
    }
}

std::string DumpJsonSafely(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}
