// Analytics: the game only starts the service (its automatic reporting then
// runs). The local service records that it started and with which
// environment; switched off in the configuration it refuses to start.
#pragma once
#include <functional>
#include <string>

namespace Analytics {
struct Options {
    std::string environment = "production";
};
// Starts the service; `done` gets an empty text on success or the error.
// The answer arrives on the main thread (at once for the local service).
void Initialize(const Options& options, std::function<void(const std::string& error)> done);
bool started();
const std::string& environment();
}  // namespace Analytics
