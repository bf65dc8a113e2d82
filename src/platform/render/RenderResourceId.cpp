/*
 * Hands out ids and revisions from two process-wide atomic counters, and collects the ids of
 * destroyed objects under one mutex until they are taken.
 */
#include "platform/render/RenderResourceId.h"

#include <atomic>
#include <mutex>

namespace {
std::atomic<uint64_t> nextId{1};
std::atomic<uint64_t> nextRevision{1};
std::mutex releasedMutex;
std::vector<uint64_t> released;
int listeners = 0;
}  // namespace

RenderResourceId::RenderResourceId() : value_(nextId++) {}

RenderResourceId::RenderResourceId(const RenderResourceId&) : value_(nextId++) {}

RenderResourceId::~RenderResourceId() {
    std::lock_guard lock(releasedMutex);
    // Without a listener the id is dropped, so the list cannot grow unread.
    if (listeners > 0) released.push_back(value_);
}

uint64_t RenderResourceId::NextRevision() { return nextRevision++; }

void RenderResourceId::AddListener() {
    std::lock_guard lock(releasedMutex);
    ++listeners;
}

void RenderResourceId::RemoveListener() {
    std::lock_guard lock(releasedMutex);
    if (--listeners == 0) released.clear();
}

std::vector<uint64_t> RenderResourceId::TakeReleased() {
    std::lock_guard lock(releasedMutex);
    std::vector<uint64_t> out;
    // The swap empties the shared list, so each id is handed out once.
    out.swap(released);
    return out;
}
