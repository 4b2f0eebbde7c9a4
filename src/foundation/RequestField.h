#pragma once
// One element of a request's field array (names and values alternating). A value may be absent;
// numbers become their text in the C locale, whatever the device's number format.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

class RequestField {
 public:
  RequestField() = default;        // absent
  RequestField(std::nullopt_t) {}  // NOLINT
  RequestField(const char* text)
      : value_(text ? std::optional<std::string>(text) : std::nullopt) {}     // NOLINT
  RequestField(std::string text) : value_(std::move(text)) {}                 // NOLINT
  RequestField(std::string_view text) : value_(std::string(text)) {}          // NOLINT
  RequestField(std::optional<std::string> text) : value_(std::move(text)) {}  // NOLINT
  RequestField(bool flag) : value_(flag ? "True" : "False") {}                // NOLINT
  template <class T>
  requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
      RequestField(T number)
      : value_(NumberText(number)) {}  // NOLINT
  template <class T>
  RequestField(std::optional<T> number) {  // NOLINT
    if (number) value_ = RequestField(*number).value_;
  }

  bool present() const { return value_.has_value(); }
  const std::optional<std::string>& value() const { return value_; }
  std::string text() const { return value_.value_or(""); }

  template <class T>
  static std::string NumberText(T number) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, number);
    return std::string(buf, r.ptr);
  }

 private:
  std::optional<std::string> value_;
};
