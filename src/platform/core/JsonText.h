// JSON text from files and commands the player or a tool may have written.
// Every reader goes through here, so hostile text is bounded in one place:
// values nested deeper than kMaxJsonDepth are refused before any code walks
// them recursively (dumping one for an error message, building a scene tree).
#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Result.h"

constexpr int kMaxJsonDepth = 100;

enum class JsonComments { Refused, Allowed };

// The value in `text`, or an error starting with `origin`: for a syntax
// error "origin:line:column: syntax error: ...".
Result<nlohmann::json> ParseJson(std::string_view text, const std::string& origin,
                                 JsonComments comments = JsonComments::Refused);

// The value's text with every invalid UTF-8 sequence in its strings replaced,
// so that a stray byte from a file name or a command never stops the output.
std::string DumpJsonSafely(const nlohmann::json& value, int indent = -1);
