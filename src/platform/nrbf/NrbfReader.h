// Reads back one object of a known class from a binary remoting format
// stream. The reader builds nothing but that one object: every other kind of
// object in the stream is an error, and so is anything truncated, oversized
// or inconsistent. Errors name the byte offset where the problem lies.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Result.h"
#include "platform/nrbf/ClassShape.h"

namespace nrbf {

// The member values of the stream's root object, in the order of
// expected.members. Bytes after the message end are ignored, as the runtime
// ignores them.
Result<std::vector<Value>> Read(std::span<const uint8_t> bytes, const ClassShape& expected);

}  // namespace nrbf
