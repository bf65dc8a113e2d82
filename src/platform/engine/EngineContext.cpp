#include "platform/engine/EngineContext.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& Slots() {
    static std::vector<std::function<void()>> slots;
    return slots;
}
}  // namespace

namespace EngineContext {
namespace detail {
void AddSlot(std::function<void()> clear) { Slots().push_back(std::move(clear)); }
}  // namespace detail

void Reset() {
    // Copies: a value going may ask for a kind never asked for before, which
    // adds its slot to the list.
    for (size_t i = Slots().size(); i-- > 0;) {
        std::function<void()> clear = Slots()[i];
        clear();
    }
}
}  // namespace EngineContext
