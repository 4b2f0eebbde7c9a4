#pragma once
// The text form of a value, as the game's logs and joiners write it: numbers in their shortest
// decimal form, booleans as True/False, an absent value as the empty text.
#include <charconv>
#include <concepts>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/Math.h"

namespace foundation {

// A value of a loose array (texts, numbers, flags, or absent).
using Value = std::variant<std::monostate, std::string, int, long long, float, double, bool>;

template <class T>
std::string TextOf(const T& value);

namespace detail {
template <class F>
std::string FloatText(F f) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, r.ptr);
}
// Vectors print with one decimal, as the engine's own vectors did.
inline std::string Fixed1(float f) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed, 1);
  return std::string(buf, r.ptr);
}
template <class T>
concept Streamable = requires(std::ostream& os, const T& v) {
  os << v;
};
}  // namespace detail

template <class T>
std::string TextOf(const T& value) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, std::string>) {
    return value;
  } else if constexpr (std::is_convertible_v<D, const char*>) {
    const char* p = value;
    return p ? std::string(p) : std::string();
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<D, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_integral_v<D>) {
    return std::to_string(value);
  } else if constexpr (std::is_floating_point_v<D>) {
    return detail::FloatText(value);
  } else if constexpr (std::is_same_v<D, std::monostate> || std::is_same_v<D, std::nullptr_t>) {
    return {};
  } else if constexpr (std::is_same_v<D, engine::Vector2>) {
    return "(" + detail::Fixed1(value.x) + ", " + detail::Fixed1(value.y) + ")";
  } else if constexpr (std::is_same_v<D, engine::Vector3>) {
    return "(" + detail::Fixed1(value.x) + ", " + detail::Fixed1(value.y) + ", " +
           detail::Fixed1(value.z) + ")";
  } else if constexpr (requires { value.ToString(); }) {
    return value.ToString();
  } else if constexpr (requires {
                         value.has_value();
                         *value;
                       }) {
    return value.has_value() ? TextOf(*value) : std::string();
  } else if constexpr (requires { std::visit([](const auto&) {}, value); }) {
    return std::visit([](const auto& v) { return TextOf(v); }, value);
  } else if constexpr (detail::Streamable<D>) {
    std::ostringstream os;
    os << value;
    return os.str();
  } else {
    static_assert(sizeof(T) == 0, "no text form for this type");
  }
}

inline bool IsAbsent(const Value& v) {
  return std::holds_alternative<std::monostate>(v);
}

}  // namespace foundation
