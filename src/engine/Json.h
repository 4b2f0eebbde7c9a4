#pragma once
// JSON records: a record type lists its fields once, by JSON key,
//
//   struct Score {
//     int user_id = 0;
//     std::string name;
//     template <class Visit> void Fields(Visit& v) { v("user_id", user_id); v("name", name); }
//   };
//
// and JsonRead / JsonWrite map it. Reading: a missing key (or null) keeps the record's default;
// a value of the wrong type, a text that does not parse or is not a JSON object is a failure.
// Nothing here throws.
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

namespace json_detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T>
struct IsStringMap<std::map<std::string, T>> : std::true_type {};
}  // namespace json_detail

class JsonReader {
 public:
  explicit JsonReader(const nlohmann::json& object) : object_(object) {}

  template <class T>
  void operator()(const char* key, T& field) {
    if (!ok_) return;
    auto it = object_.find(key);
    if (it == object_.end() || it->is_null()) return;
    if (!Read(*it, field)) Fail(key);
  }

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

  template <class T>
  static bool Read(const nlohmann::json& v, T& out) {
    using namespace json_detail;
    if constexpr (std::is_same_v<T, bool>) {
      if (!v.is_boolean()) return false;
      out = v.get_ref<const bool&>();
      return true;
    } else if constexpr (std::is_integral_v<T>) {
      if (v.is_number_unsigned()) {
        auto u = v.get_ref<const uint64_t&>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(u);
        return true;
      }
      if (!v.is_number_integer()) return false;
      auto i = v.get_ref<const int64_t&>();
      if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
          (i > 0 &&
           static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max()))) {
        return false;
      }
      out = static_cast<T>(i);
      return true;
    } else if constexpr (std::is_floating_point_v<T>) {
      if (v.is_number_float())
        out = static_cast<T>(v.get_ref<const double&>());
      else if (v.is_number_unsigned())
        out = static_cast<T>(v.get_ref<const uint64_t&>());
      else if (v.is_number_integer())
        out = static_cast<T>(v.get_ref<const int64_t&>());
      else
        return false;
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!v.is_string()) return false;
      out = v.get_ref<const std::string&>();
      return true;
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
      out = v;
      return true;
    } else if constexpr (IsOptional<T>::value) {
      typename T::value_type inner{};
      if (!Read(v, inner)) return false;
      out = std::move(inner);
      return true;
    } else if constexpr (IsVector<T>::value) {
      if (!v.is_array()) return false;
      T list;
      list.reserve(v.size());
      for (auto& e : v) {
        typename T::value_type item{};
        if (!e.is_null() && !Read(e, item)) return false;
        list.push_back(std::move(item));
      }
      out = std::move(list);
      return true;
    } else if constexpr (IsStringMap<T>::value) {
      if (!v.is_object()) return false;
      T map;
      for (auto& [k, e] : v.items()) {
        typename T::mapped_type item{};
        if (!e.is_null() && !Read(e, item)) return false;
        map.emplace(k, std::move(item));
      }
      out = std::move(map);
      return true;
    } else {
      if (!v.is_object()) return false;
      JsonReader nested(v);
      out.Fields(nested);
      return nested.ok();
    }
  }

 private:
  void Fail(const char* key) {
    ok_ = false;
    error_ = std::string("the value of \"") + key + "\" has the wrong type";
  }
  const nlohmann::json& object_;
  bool ok_ = true;
  std::string error_;
};

class JsonWriter {
 public:
  template <class T>
  void operator()(const char* key, const T& field) {
    object_[key] = Write(field);
  }
  nlohmann::json& object() { return object_; }

  template <class T>
  static nlohmann::json Write(const T& v) {
    using namespace json_detail;
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                  std::is_same_v<T, nlohmann::json>) {
      return nlohmann::json(v);
    } else if constexpr (IsOptional<T>::value) {
      return v ? Write(*v) : nlohmann::json(nullptr);
    } else if constexpr (IsVector<T>::value) {
      nlohmann::json a = nlohmann::json::array();
      for (auto& e : v) a.push_back(Write(e));
      return a;
    } else if constexpr (IsStringMap<T>::value) {
      nlohmann::json o = nlohmann::json::object();
      for (auto& [k, e] : v) o[k] = Write(e);
      return o;
    } else {
      JsonWriter w;
      w.object_ = nlohmann::json::object();
      const_cast<T&>(v).Fields(w);
      return std::move(w.object_);
    }
  }

 private:
  nlohmann::json object_ = nlohmann::json::object();
};

// Parses a text that must hold one JSON object; none (with the reason in *error) otherwise.
std::optional<nlohmann::json> ParseJsonObject(std::string_view text, std::string* error = nullptr);
// Parses any JSON value; none when the text does not parse.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr);
// One line, no trailing newline; invalid UTF-8 is replaced rather than thrown on.
std::string DumpJson(const nlohmann::json& value);

// Maps an object onto `out`, starting from what `out` holds (its defaults).
template <class T>
bool JsonRead(const nlohmann::json& object, T& out, std::string* error = nullptr) {
  try {
    if (!object.is_object()) {
      if (error) *error = "not a JSON object";
      return false;
    }
    T record = out;
    JsonReader r(object);
    record.Fields(r);
    if (!r.ok()) {
      if (error) *error = r.error();
      return false;
    }
    out = std::move(record);
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

template <class T>
std::optional<T> JsonReadText(std::string_view text, std::string* error = nullptr) {
  auto doc = ParseJsonObject(text, error);
  if (!doc) return std::nullopt;
  T record{};
  if (!JsonRead(*doc, record, error)) return std::nullopt;
  return record;
}

template <class T>
nlohmann::json JsonWrite(const T& record) {
  return JsonWriter::Write(record);
}

}  // namespace engine
