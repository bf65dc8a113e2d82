// The small JSON files the game keeps in its data folder (preferences,
// achievements, the notification schedule).
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Hands the file's object to `read`. A missing file is not an error (true,
// `read` not called). A file that cannot be read, is not a JSON object, or
// makes `read` throw is reported as a warning naming `what` and the path;
// the answer is then false and the caller starts empty.
bool ReadJsonStore(const std::string& path, std::string_view what,
                   const std::function<void(const nlohmann::json&)>& read);
