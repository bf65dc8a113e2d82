// Writes one object of a plain class as the binary remoting format stream
// that the .NET BinaryFormatter produces for it.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/nrbf/ClassShape.h"

namespace nrbf {

// The values follow the class's members in order; a null is allowed for
// string members only. The library record carries libraryName.
std::vector<uint8_t> Write(const ClassShape& shape, const std::vector<Value>& values,
                           std::string_view libraryName);

}  // namespace nrbf
