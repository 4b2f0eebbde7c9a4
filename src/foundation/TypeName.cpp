/*
 * Demangles a C++ type name through the C++ ABI library and turns its outer "::" into dots; the
 * short form is cut from that full form, so both treat template arguments alike.
 */
#include "foundation/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace foundation {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  // The demangled buffer comes from malloc, hence std::free as its deleter. If demangling fails,
  // the raw type.name() is used instead.
  std::unique_ptr<char, void (*)(void*)> raw(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && raw ? raw.get() : type.name();
  // Template arguments keep their own spelling; only the outer namespaces become dots.
  std::string out;
  int depth = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      out += '.';
      ++i;
      continue;
    }
    out += c;
  }
  return out;
}

std::string ShortTypeName(const std::type_info& type) {
  std::string full = FullTypeName(type);
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    if (full[i] == '<') ++depth;
    if (full[i] == '>') --depth;
    // Dots inside angle brackets do not count: "a.B<x.y>" gives "B<x.y>".
    if (depth == 0 && full[i] == '.') start = i + 1;
  }
  return full.substr(start);
}

}  // namespace foundation
