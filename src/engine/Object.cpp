/*
 * Gives each Object a slot index and generation when it is constructed and retires them when it is
 * destroyed, so a handle can tell its target from a later occupant of the slot. Freed indexes are
 * reused last in, first out.
 */
#include "engine/Object.h"

namespace engine {

Object::Object() : id_(ObjectRegistry::Register(this)) {}
Object::~Object() {
  ObjectRegistry::Unregister(id_);
}

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
  static std::vector<Slot> slots(1);  // slot 0 stays empty so a default id resolves to none
  return slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeList() {
  static std::vector<uint32_t> free;
  return free;
}

ObjectId ObjectRegistry::Register(Object* object) {
  auto& slots = Slots();
  auto& free = FreeList();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
    // Growing the vector may move its storage, so the pointer and count that Resolve reads must be
    // refreshed here.
    slotData_ = slots.data();
    slotCount_ = static_cast<uint32_t>(slots.size());
  }
  Slot& slot = slots[index];
  slot.object = object;
  if (++slot.generation == 0) slot.generation = 1;
  return {index, slot.generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
  auto& slots = Slots();
  if (id.index == 0 || id.index >= slots.size()) return;
  Slot& slot = slots[id.index];
  // A stale id stops here, so an index cannot enter the free list twice.
  if (slot.generation != id.generation) return;
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;  // the old id can never match again
  FreeList().push_back(id.index);
}

}  // namespace engine
