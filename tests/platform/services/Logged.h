// Whether some line of the captured log holds a fragment (the capture's own
// Contains wants the whole line).
#pragma once
#include <string>

#include "platform/core/Log.h"

inline bool Logged(const std::string& fragment) {
    for (const LogLine& line : LogCapture::Lines()) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}
