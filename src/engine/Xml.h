#pragma once
// XML records: the same field lists the JSON records keep (engine/Json.h) read from an XML text,
// one child element per field, named like it:
//
//   <Score><user_id>3</user_id><name>Tama</name><ids><int>1</int><int>2</int></ids></Score>
//
// A list field holds one child element per entry (their names are not looked at); a field
// without its element keeps the record's default. Text that is no well-formed XML, nesting
// deeper than kMaxDepth and a value that does not fit its field throw XmlError: the reader
// reports every failure to its caller.
#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class XmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;  // the character data directly inside, entities resolved
  std::vector<XmlElement> children;
  // The first child of that name, or none.
  const XmlElement* Child(std::string_view childName) const;
};

inline constexpr int kMaxXmlDepth = 256;

// The document's root element.
XmlElement ParseXml(std::string_view text);

class XmlReader {
 public:
  explicit XmlReader(const XmlElement& element) : element_(element) {}

  template <class T>
  void operator()(const char* key, T& field) {
    if (const XmlElement* child = element_.Child(key)) Read(*child, field, key);
  }

  template <class T>
  static void Read(const XmlElement& e, T& out, std::string_view key) {
    if constexpr (std::is_same_v<T, std::string>) {
      out = e.text;
    } else if constexpr (std::is_same_v<T, bool>) {
      if (e.text == "true" || e.text == "1") {
        out = true;
      } else if (e.text == "false" || e.text == "0") {
        out = false;
      } else {
        Fail(key, e.text);
      }
    } else if constexpr (std::is_arithmetic_v<T>) {
      const char* end = e.text.data() + e.text.size();
      auto r = std::from_chars(e.text.data(), end, out);
      if (r.ec != std::errc() || r.ptr != end) Fail(key, e.text);
    } else if constexpr (IsVector<T>::value) {
      out.clear();
      for (const XmlElement& item : e.children) Read(item, out.emplace_back(), key);
    } else if constexpr (IsOptional<T>::value) {
      Read(e, out.emplace(), key);
    } else {
      XmlReader inner(e);
      out.Fields(inner);
    }
  }

 private:
  template <class T>
  struct IsVector : std::false_type {};
  template <class T, class A>
  struct IsVector<std::vector<T, A>> : std::true_type {};
  template <class T>
  struct IsOptional : std::false_type {};
  template <class T>
  struct IsOptional<std::optional<T>> : std::true_type {};

  [[noreturn]] static void Fail(std::string_view key, const std::string& text) {
    throw XmlError("xml: the value of " + std::string(key) + " does not fit: " + text);
  }
  const XmlElement& element_;
};

// The record that the XML text describes (its root element, whatever its name).
template <class T>
T XmlRead(std::string_view text) {
  XmlElement root = ParseXml(text);
  T record{};
  XmlReader::Read(root, record, root.name);
  return record;
}

}  // namespace engine
