/*
 * Turns a message argument of whatever kind was sent into the kind a bound method takes. The
 * lambdas made by Bind call these conversions just before the method itself, so a mismatched
 * argument still yields a value. Text covers the alternatives through a visitor, while the other
 * conversions test them in turn and fall back to a default.
 */
#include "engine/MethodTable.h"

#include <charconv>
#include <cstdlib>

#include "engine/GameObject.h"

namespace engine {

std::string MethodTable::ArgAsText(const MessageArg& a) {
  struct V {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const {
      // Without a precision, to_chars writes the shortest text that reads back as the same float,
      // so 0.5f gives "0.5". It adds no terminator, hence the string ends at r.ptr.
      char buf[32];
      auto r = std::to_chars(buf, buf + sizeof buf, f);
      return std::string(buf, r.ptr);
    }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(const Handle<GameObject>& h) const { return h ? h->name : ""; }
  };
  return std::visit(V{}, a);
}

int MethodTable::ArgAsInt(const MessageArg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
  if (auto* s = std::get_if<std::string>(&a)) {
    int v = 0;
    // Reads the leading number and ignores the rest: "12px" gives 12. Text with no leading digits,
    // or a number too large for int, leaves v at 0.
    std::from_chars(s->data(), s->data() + s->size(), v);
    return v;
  }
  return 0;
}

float MethodTable::ArgAsFloat(const MessageArg& a) {
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1.0f : 0.0f;
  if (auto* s = std::get_if<std::string>(&a)) {
    float v = 0;
    std::from_chars(s->data(), s->data() + s->size(), v);
    return v;
  }
  return 0;
}

bool MethodTable::ArgAsBool(const MessageArg& a) {
  if (auto* b = std::get_if<bool>(&a)) return *b;
  if (auto* i = std::get_if<int>(&a)) return *i != 0;
  if (auto* f = std::get_if<float>(&a)) return *f != 0;
  if (auto* s = std::get_if<std::string>(&a)) return *s == "True" || *s == "true" || *s == "1";
  return false;
}

GameObject* MethodTable::ArgAsObject(const MessageArg& a) {
  if (auto* h = std::get_if<Handle<GameObject>>(&a)) return h->Get();
  return nullptr;
}

}  // namespace engine
