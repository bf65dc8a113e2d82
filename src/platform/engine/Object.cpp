/*
 * Gives every Object a slot in one shared table and turns handles back into pointers. Construction
 * takes a freed slot or appends one; destruction empties it and raises its generation, which makes
 * older handles stale.
 */
#include "platform/engine/Object.h"

#include <cassert>
#include <vector>

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Slot 0 stays empty so that a zero handle never resolves.
struct HandleTable {
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> freeList;
    uint64_t nextInstanceId = 1;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}
}  // namespace

Object::Object() {
    HandleTable& t = Table();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = this;
    handle_ = {index, t.slots[index].generation};
    instanceId_ = t.nextInstanceId++;
}

Object::~Object() {
    HandleTable& t = Table();
    Slot& slot = t.slots[handle_.index];
    assert(slot.object == this);
    slot.object = nullptr;
    // If slot 5 was at generation 1, its next owner gets {5, 2}, and an old {5, 1} resolves to
    // null.
    ++slot.generation;
    t.freeList.push_back(handle_.index);
}

Object* Object::FromHandle(ObjectHandle h) {
    if (h.index == 0) return nullptr;
    HandleTable& t = Table();
    if (h.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[h.index];
    return slot.generation == h.generation ? slot.object : nullptr;
}
