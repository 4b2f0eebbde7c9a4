#pragma once
// A ranking reply read row by row: a row that does not fit its record (a value past what the
// game keeps, a wrong type) is left out as an empty row, where it would otherwise fail the whole
// list and leave every player an empty ranking.
#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Json.h"
#include "foundation/Debug.h"

namespace events {

template <class T>
std::optional<T> ReadRankRow(const nlohmann::json& value, const char* key) {
  if (value.is_null()) return std::nullopt;
  T row{};
  std::string why;
  if (engine::JsonRead(value, row, &why)) return row;
  Debug::LogWarning(std::string("a row of \"") + key + "\" is left out: " + why);
  return std::nullopt;
}

// For a record's Fields: the rows under `key`; writers see the list as it is.
template <class V, class T>
void RankRows(V& v, const char* key, std::vector<std::optional<T>>& rows) {
  if constexpr (std::is_same_v<V, engine::JsonReader>) {
    nlohmann::json raw;
    v(key, raw);
    if (raw.is_array()) {
      rows.clear();
      for (const auto& e : raw) rows.push_back(ReadRankRow<T>(e, key));
      return;
    }
  }
  v(key, rows);  // absent, or not a list (which fails the record as before)
}

// The same for a single entry (the player's own).
template <class V, class T>
void RankRow(V& v, const char* key, std::optional<T>& row) {
  if constexpr (std::is_same_v<V, engine::JsonReader>) {
    nlohmann::json raw;
    v(key, raw);
    if (raw.is_object()) {
      row = ReadRankRow<T>(raw, key);
      return;
    }
  }
  v(key, row);
}

template <class V, class... T, size_t... I>
void RankOwnAt(V& v, std::tuple<T&...> fields, const std::array<const char*, sizeof...(T)>& keys,
               std::index_sequence<I...>) {
  if constexpr (std::is_same_v<V, engine::JsonReader>) {
    std::tuple<T...> read = fields;
    std::string why;
    auto fits = [&](const char* key, auto& out) {
      nlohmann::json raw;
      v(key, raw);
      if (raw.is_null() || engine::JsonReader::Read(raw, out)) return true;
      why = std::string("\"") + key + "\" does not fit";
      return false;
    };
    if ((fits(keys[I], std::get<I>(read)) && ...)) {
      fields = read;
    } else {
      Debug::LogWarning("the player's own ranking entry is left out: " + why);
    }
  } else {
    (v(keys[I], std::get<I>(fields)), ...);
  }
}

// The same for the player's own entry where its values sit beside the rows, under `keys`: one
// value that does not fit leaves the whole entry at its defaults, as if there were none.
template <class V, class... T>
void RankOwn(V& v, std::tuple<T&...> fields, const std::array<const char*, sizeof...(T)>& keys) {
  RankOwnAt(v, fields, keys, std::index_sequence_for<T...>{});
}

}  // namespace events
