#include "platform/core/JsonStore.h"

#include <filesystem>
#include <stdexcept>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

bool ReadJsonStore(const std::string& path, std::string_view what,
                   const std::function<void(const nlohmann::json&)>& read) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    try {
        Result<std::string> text = ReadTextFile(path);
        if (!text.ok()) throw std::runtime_error(text.error());
        const nlohmann::json j = nlohmann::json::parse(*text);
        if (!j.is_object()) throw std::runtime_error("not an object");
        read(j);
        return true;
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string(what) + " '" + path + "' could not be read (" + e.what() + "); starting empty");
        return false;
    }
}
