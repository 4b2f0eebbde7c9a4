/*
 * Turns flat arrays of alternating names and values into tables, refusing the whole input when one
 * pair is bad. Pairs builds a new table, while the overload that takes a table merges into it;
 * both leave the reading and checking to FillPairs. An empty array also gives no result, but
 * without a log line.
 */
#include "foundation/CollectionsCustom.h"

#include "foundation/Debug.h"

namespace foundation {
namespace {

constexpr const char* kOddArray = "Hash requires an even number of arguments!";

// Fills `out` from the pairs; false (logged) when a name is absent or repeated.
template <class Array, class Table, class Convert>
bool FillPairs(const Array& array, Table& out, Convert convert) {
  // For {a, 1, b, 2}, k = 0 stores a = 1 and k = 2 stores b = 2.
  for (size_t k = 0; k + 1 < array.size(); k += 2) {
    if (IsAbsentElement(array[k])) {
      Debug::LogError("Hash has an absent key at place " + std::to_string(k) + "!");
      return false;
    }
    std::string key = TextOf(array[k]);
    // emplace keeps an existing entry and reports false, which reveals the repeat. Earlier pairs
    // are already in out by then, so callers drop it on failure.
    if (!out.emplace(key, convert(array[k + 1])).second) {
      Debug::LogError("Hash has the key \"" + key + "\" more than once!");
      return false;
    }
  }
  return true;
}

template <class Array, class Table, class Convert>
std::optional<Table> Pairs(const Array& array, Convert convert) {
  if (array.empty()) return std::nullopt;
  if (array.size() % 2 != 0) {
    Debug::LogError(kOddArray);
    return std::nullopt;
  }
  Table table;
  if (!FillPairs(array, table, convert)) return std::nullopt;
  return table;
}

Value TextToValue(const std::optional<std::string>& t) {
  return t ? Value(*t) : Value();
}

}  // namespace

std::optional<Hashtable> CollectionHelpers::CollectionToHashtable(const ValueArray& array) {
  return Pairs<ValueArray, Hashtable>(array, [](const Value& v) { return v; });
}

std::optional<Hashtable> CollectionHelpers::CollectionToHashtable(const TextArray& array) {
  return Pairs<TextArray, Hashtable>(array, TextToValue);
}

std::optional<Dictionary> CollectionHelpers::CollectionToDictionary(const TextArray& array) {
  return Pairs<TextArray, Dictionary>(array, [](const std::optional<std::string>& t) { return t; });
}

Dictionary* CollectionHelpers::CollectionToDictionary(std::optional<Dictionary>& table,
                                                      const TextArray& array) {
  if (array.empty()) return nullptr;
  if (!table) table.emplace();
  if (array.size() % 2 != 0) {
    Debug::LogError(kOddArray);
    return nullptr;
  }
  // All or nothing: the caller's table changes only when every pair is good.
  Dictionary merged = *table;
  Dictionary fresh;
  if (!FillPairs(array, fresh, [](const std::optional<std::string>& t) { return t; }))
    return nullptr;
  for (auto& [k, v] : fresh) {
    // FillPairs caught repeats within the array; this catches names the caller's table already
    // had.
    if (!merged.emplace(k, v).second) {
      Debug::LogError("Hash has the key \"" + k + "\" more than once!");
      return nullptr;
    }
  }
  *table = std::move(merged);
  // Points into the caller's optional, so it is valid only while that keeps its value.
  return &*table;
}

}  // namespace foundation
