#pragma once
// Collection helpers of both library generations. An absent collection is a null pointer (or an
// empty optional for answers); an absent element is a null pointer, an empty optional, a dead
// handle or an absent Value.
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/StringCustom.h"

namespace foundation {

// Pairs tables: names at even places, values at odd places.
using Hashtable = std::map<std::string, Value>;
using Dictionary = std::map<std::string, std::optional<std::string>>;

template <class T>
bool IsAbsentElement(const T& v) {
  if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
    return v == nullptr;
  } else if constexpr (std::is_same_v<T, Value>) {
    return IsAbsent(v);
  } else if constexpr (requires { v.has_value(); }) {
    return !v.has_value();
  } else if constexpr (requires {
                         static_cast<bool>(v);
                         v.Get();
                       }) {
    return !v;
  } else {
    return false;
  }
}

class CollectionHelpers {
 public:
  template <class C>
  static bool IsNullOrEmpty(const C* collection) {
    return !collection || collection->empty();
  }
  template <class K, class V, class Key>
  static bool IsNullOrEmpty(const std::map<K, V>* table, const Key& key) {
    if (!table) return true;
    auto it = table->find(key);
    return it == table->end() || IsAbsentElement(it->second);
  }
  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>* list, int index) {
    return IsNullOrExist(list, index);
  }
  template <class T>
  static bool IsNullOrExist(const std::vector<T>* list, int index) {
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return true;
    return IsAbsentElement((*list)[index]);
  }

  template <class T>
  static const std::vector<T>& ToCollection(const std::vector<T>& array) {
    return array;
  }
  // None for an empty array; absent elements are kept.
  template <class T>
  static std::optional<std::vector<T>> ToList(const std::vector<T>& array) {
    if (array.empty()) return std::nullopt;
    return array;
  }
  // Appends the present elements of `collection`; an empty collection leaves `list` as it was.
  template <class T>
  static std::optional<std::vector<T>>& AddCollection(std::optional<std::vector<T>>& list,
                                                      const std::vector<T>& collection) {
    if (collection.empty()) return list;
    if (!list) list.emplace();
    for (auto& e : collection) {
      if (!IsAbsentElement(e)) list->push_back(e);
    }
    return list;
  }

  // None for an empty array, an odd length, an absent or repeated name (each logged).
  static std::optional<Hashtable> CollectionToHashtable(const ValueArray& array);
  static std::optional<Hashtable> CollectionToHashtable(const TextArray& array);
  static std::optional<Dictionary> CollectionToDictionary(const TextArray& array);
  // Adds the pairs to the caller's table (made when absent, even if the pairs are then refused).
  static Dictionary* CollectionToDictionary(std::optional<Dictionary>& table,
                                            const TextArray& array);
};

}  // namespace foundation

namespace Zorvan {

class CollectionsCustom : public foundation::CollectionHelpers {
 public:
  // Removes the absent elements; none for an empty list.
  template <class T>
  static std::optional<std::vector<T>>& RemoveAtNull(std::optional<std::vector<T>>& list) {
    if (list && list->empty()) list.reset();
    if (!list) return list;
    for (size_t i = list->size(); i-- > 0;) {
      if (foundation::IsAbsentElement((*list)[i]))
        list->erase(list->begin() + static_cast<long>(i));
    }
    return list;
  }
};

}  // namespace Zorvan

namespace Velmora::Basic {

class Collection : public foundation::CollectionHelpers {};

}  // namespace Velmora::Basic
