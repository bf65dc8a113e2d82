// A class-wide event of the swipe detector: handlers keyed by their owner so
// an owner can take its own handler off again.
#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

template <typename... Args>
class SwipeEvent {
public:
    using Handler = std::function<void(Args...)>;

    void Add(const void* owner, Handler handler) { handlers_.push_back({owner, std::move(handler)}); }
    void Remove(const void* owner) {
        std::erase_if(handlers_, [owner](const Entry& e) { return e.owner == owner; });
    }
    bool empty() const { return handlers_.empty(); }
    void Clear() { handlers_.clear(); }

    void Raise(Args... args) const {
        // A handler may subscribe or unsubscribe while it runs: walk a copy.
        const std::vector<Entry> copy = handlers_;
        for (const Entry& e : copy) e.handler(args...);
    }

private:
    struct Entry {
        const void* owner;
        Handler handler;
    };
    std::vector<Entry> handlers_;
};
