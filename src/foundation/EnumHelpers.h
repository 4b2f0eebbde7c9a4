#pragma once
// Enumeration helpers. C++ enums carry no names, so an enum opts in by specialising EnumInfo
// with its members (name, value) and, for labels, their label texts.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/TextOf.h"

namespace Zorvan {

// The label attached to an enumeration member (Ext::ToLabel reads it); an empty one is none.
struct EnumLabelAttribute {
  constexpr EnumLabelAttribute() = default;
  constexpr EnumLabelAttribute(std::string_view label) : Label(label) {}  // NOLINT
  constexpr EnumLabelAttribute(const char* label) : Label(label) {}       // NOLINT
  std::string_view Label;
};

}  // namespace Zorvan

namespace foundation {

template <class T>
struct EnumMember {
  std::string_view name;
  T value;
  Zorvan::EnumLabelAttribute label = {};
};

// Specialise with: static std::span<const EnumMember<T>> Members();
template <class T>
struct EnumInfo;

}  // namespace foundation

namespace Velmora::Basic {

class Enum {
 public:
  template <class T, class V>
  static std::optional<T> TryParse(const V& value) {
    std::string text = foundation::TextOf(value);
    auto members = foundation::EnumInfo<T>::Members();
    for (auto& m : members) {
      if (m.name == text) return m.value;
    }
    long long n = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), n);
    if (r.ec == std::errc() && r.ptr == text.data() + text.size()) {
      for (auto& m : members) {
        if (static_cast<long long>(m.value) == n) return m.value;
      }
    }
    return std::nullopt;
  }
  // Unparsable: the first value in unsigned order (a negative member comes last).
  template <class T, class V>
  static T Parse(const V& value) {
    if (auto v = TryParse<T>(value)) return *v;
    auto members = foundation::EnumInfo<T>::Members();
    if (members.empty()) return T{};
    auto key = [](T v) { return static_cast<std::make_unsigned_t<std::underlying_type_t<T>>>(v); };
    return std::min_element(members.begin(), members.end(),
                            [&](auto& a, auto& b) { return key(a.value) < key(b.value); })
        ->value;
  }
  template <class T, class V>
  static T Parse(const V& value, T defaultValue) {
    return TryParse<T>(value).value_or(defaultValue);
  }
};

}  // namespace Velmora::Basic

namespace Zorvan {

class Ext {
 public:
  // The label of the member; throws std::invalid_argument when it has none.
  template <class T>
  static std::string ToLabel(T value) {
    for (auto& m : foundation::EnumInfo<T>::Members()) {
      if (m.value == value && !m.label.Label.empty()) return std::string(m.label.Label);
    }
    throw std::invalid_argument("属性が設定されていません。");
  }
  template <class T, class E>
  static const T& ThrowIf(const T& value, const std::function<bool(const T&)>& predicate,
                          const E& exception) {
    if (predicate(value)) throw exception;
    return value;
  }
};

}  // namespace Zorvan
