#pragma once
// Messages by method name. Each component class binds its callable methods once, in a static
// BindMethods(MethodTable&); buttons, tween completions, hook lists and the plug-in bridge all
// reach game code through these tables.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/Object.h"

namespace engine {

class Component;
class GameObject;

enum class ArgKind { None, Text, Int, Float, Bool, Object };

using MessageArg = std::variant<std::monostate, std::string, int, float, bool, Handle<GameObject>>;

enum class SendResult { Sent, NoReceiver };

struct BoundMethod {
  ArgKind kind = ArgKind::None;
  std::function<void(Component&, const MessageArg&)> invoke;
};

class MethodTable {
 public:
  template <class T>
  void Bind(std::string name, void (T::*method)()) {
    Add(std::move(name), ArgKind::None,
        [method](Component& c, const MessageArg&) { (static_cast<T&>(c).*method)(); });
  }
  template <class T>
  void Bind(std::string name, void (T::*method)(const std::string&)) {
    Add(std::move(name), ArgKind::Text, [method](Component& c, const MessageArg& a) {
      (static_cast<T&>(c).*method)(ArgAsText(a));
    });
  }
  template <class T>
  void Bind(std::string name, void (T::*method)(std::string)) {
    Add(std::move(name), ArgKind::Text, [method](Component& c, const MessageArg& a) {
      (static_cast<T&>(c).*method)(ArgAsText(a));
    });
  }
  template <class T>
  void Bind(std::string name, void (T::*method)(int)) {
    Add(std::move(name), ArgKind::Int,
        [method](Component& c, const MessageArg& a) { (static_cast<T&>(c).*method)(ArgAsInt(a)); });
  }
  template <class T>
  void Bind(std::string name, void (T::*method)(float)) {
    Add(std::move(name), ArgKind::Float, [method](Component& c, const MessageArg& a) {
      (static_cast<T&>(c).*method)(ArgAsFloat(a));
    });
  }
  template <class T>
  void Bind(std::string name, void (T::*method)(bool)) {
    Add(std::move(name), ArgKind::Bool, [method](Component& c, const MessageArg& a) {
      (static_cast<T&>(c).*method)(ArgAsBool(a));
    });
  }
  template <class T>
  void Bind(std::string name, void (T::*method)(GameObject*)) {
    Add(std::move(name), ArgKind::Object, [method](Component& c, const MessageArg& a) {
      (static_cast<T&>(c).*method)(ArgAsObject(a));
    });
  }

  const BoundMethod* Find(std::string_view name) const {
    auto it = methods_.find(name);
    return it == methods_.end() ? nullptr : &it->second;
  }
  bool Has(std::string_view name) const { return Find(name) != nullptr; }

  // Builds the table of T once; T::BindMethods calls its base's BindMethods to inherit.
  template <class T>
  static const MethodTable& For() {
    static const MethodTable table = [] {
      MethodTable t;
      T::BindMethods(t);
      return t;
    }();
    return table;
  }

  // Conversions between the argument kinds: a text argument for an int method is parsed, a
  // missing argument reads as the kind's default. The engine's message call does the same.
  static std::string ArgAsText(const MessageArg& a);
  static int ArgAsInt(const MessageArg& a);
  static float ArgAsFloat(const MessageArg& a);
  static bool ArgAsBool(const MessageArg& a);
  static GameObject* ArgAsObject(const MessageArg& a);

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  void Add(std::string name, ArgKind kind, std::function<void(Component&, const MessageArg&)> f) {
    methods_[std::move(name)] = BoundMethod{kind, std::move(f)};
  }
  std::unordered_map<std::string, BoundMethod, Hash, std::equal_to<>> methods_;
};

}  // namespace engine
