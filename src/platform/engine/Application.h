// Application services: the persistent data folder, the device's language,
// focus, quitting and opening external pages.
#pragma once
#include <string>
#include <string_view>

namespace Application {
// The persistent data folder (created on first use). The profile's save file
// is this path with ".dat" appended, so it lies beside the folder.
const std::string& persistentDataPath();
void SetPersistentDataPath(std::string path);
// The device's locale text, e.g. "pl_PL.UTF-8" (from the environment unless
// overridden with --language).
const std::string& systemLocale();
void SetSystemLocale(std::string locale);
bool isFocused();
bool isHeadless();
void Quit();
// Opens an http(s) page in the desktop's browser; other schemes are refused.
// Returns false when it could not be started. Headless runs only log it.
bool OpenURL(std::string_view url);
// The last page asked for (for tests and logs).
const std::string& lastOpenedURL();
int targetFrameRate();
void SetTargetFrameRate(int fps);
}  // namespace Application

// The preference store of named integers and floats, kept in the data
// folder (prefs.json) and written at every change.
namespace PlayerPrefs {
int GetInt(std::string_view key, int defaultValue = 0);
void SetInt(std::string_view key, int value);
float GetFloat(std::string_view key, float defaultValue = 0.0f);
void SetFloat(std::string_view key, float value);
std::string GetString(std::string_view key, std::string_view defaultValue = "");
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
void Save();
// Forgets the in-memory copy so the next access reads the file again.
void Reload();
}  // namespace PlayerPrefs
