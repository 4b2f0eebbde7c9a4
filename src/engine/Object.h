#pragma once
// Every engine-owned thing (objects, components) registers in one slot table. Anything that
// outlives a call keeps a Handle, which reads as none once its target has been destroyed, so a
// stale callback is a no-op instead of a crash.
#include <cstdint>
#include <vector>

namespace engine {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }

 private:
  ObjectId id_;
};

class ObjectRegistry {
 public:
  static ObjectId Register(Object* object);
  static void Unregister(ObjectId id);
  // Inline: every handle's Get() comes through here, hundreds of times a frame. It reads the
  // table through plain pointers (no start-up guard at each of the many call sites).
  static Object* Resolve(ObjectId id) {
    if (id.index == 0 || id.index >= slotCount_) return nullptr;
    const Slot& slot = slotData_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
  };
  static std::vector<Slot>& Slots();
  static std::vector<uint32_t>& FreeList();
  // Slots()'s storage, set whenever it grows.
  static inline const Slot* slotData_ = nullptr;
  static inline uint32_t slotCount_ = 0;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* target) : id_(target ? target->Id() : ObjectId{}) {}  // NOLINT: implicit on purpose

  T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId Id() const { return id_; }
  void Reset() { id_ = {}; }
  bool operator==(const Handle& other) const { return id_ == other.id_; }

 private:
  ObjectId id_;
};

}  // namespace engine
