// Identity of a CPU-side render resource (mesh, texture, render texture) as the
// GPU backend sees it. Every object gets its own id, copies included, so a GPU
// cache keyed by id never mixes two objects up. Destroyed ids are queued for
// the backend to free its GPU copies, but only while a backend listens.
#pragma once
#include <cstdint>
#include <vector>

class RenderResourceId {
public:
    RenderResourceId();
    RenderResourceId(const RenderResourceId&);
    RenderResourceId& operator=(const RenderResourceId&) { return *this; }
    ~RenderResourceId();

    uint64_t value() const { return value_; }

    // A process-wide counter: two states of any resources never share a number,
    // so "revision unchanged" always means "content unchanged".
    static uint64_t NextRevision();

    // The GPU backend registers while it lives and collects released ids.
    static void AddListener();
    static void RemoveListener();
    static std::vector<uint64_t> TakeReleased();

private:
    uint64_t value_;
};
