#pragma once
// Stand-in for the phone's Java plug-in bridge. Where the game created Java objects and called
// Java methods by class and method name, a registry of desktop plug-ins keyed by the same class
// names answers instead. A class nobody registered fails exactly like a missing Java class, so
// the wrappers fall back to their off-phone answers. Plug-ins answer asynchronous work by
// (object name, method name, text) messages, delivered in the Messages phase of the next frame
// to whatever that object binds under that name; an answer nobody binds is dropped.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The kinds of value a Java call carries: none, text, int, float, bool.
using PluginValue = std::variant<std::monostate, std::string, int, float, bool>;
using PluginArgs = std::vector<PluginValue>;
// nullopt: the call could not be made (no such method, wrong arguments, or it threw).
using PluginResult = std::optional<PluginValue>;

// One created object of a plug-in class (the Java object handle).
class PluginObject {
 public:
  virtual ~PluginObject() = default;
  virtual PluginResult Call(const std::string& method, const PluginArgs& args) = 0;
};

// One plug-in class (the Java class handle).
class PluginClass {
 public:
  virtual ~PluginClass() = default;
  virtual PluginResult CallStatic(const std::string& method, const PluginArgs& args) = 0;
  // nullptr when the class has no constructor for these arguments.
  virtual std::shared_ptr<PluginObject> New(const PluginArgs& args) = 0;
};

class PluginBridge {
 public:
  static void Register(const std::string& className, std::shared_ptr<PluginClass> plugin);
  static void Unregister(const std::string& className);
  static void Clear();
  static bool IsRegistered(std::string_view className);

  // The class handle, or nullptr when no plug-in of that name is registered.
  static std::shared_ptr<PluginClass> GetClass(std::string_view className);
  // Creates an object of the class; nullptr when the class is missing, has no matching
  // constructor, or its constructor threw.
  static std::shared_ptr<PluginObject> NewObject(std::string_view className,
                                                 const PluginArgs& args = {});

  // Calls never throw: a missing handle, a missing method or a plug-in that throws is a failure.
  static PluginResult CallStatic(PluginClass* plugin, const std::string& method,
                                 const PluginArgs& args = {});
  static PluginResult Call(PluginObject* object, const std::string& method,
                           const PluginArgs& args = {});
  // Typed results: a result of another kind is a failure too.
  template <class U>
  static std::optional<U> CallStaticAs(PluginClass* plugin, const std::string& method,
                                       const PluginArgs& args = {}) {
    return As<U>(CallStatic(plugin, method, args));
  }
  template <class U>
  static std::optional<U> CallAs(PluginObject* object, const std::string& method,
                                 const PluginArgs& args = {}) {
    return As<U>(Call(object, method, args));
  }

  // What a plug-in uses to answer: delivered to the named object's bound method next frame.
  static void Answer(std::string objectName, std::string method, std::string text);

 private:
  template <class U>
  static std::optional<U> As(const PluginResult& r) {
    if (!r) return std::nullopt;
    if (auto* v = std::get_if<U>(&*r)) return *v;
    return std::nullopt;
  }
  static std::map<std::string, std::shared_ptr<PluginClass>, std::less<>>& Map();
};

// A plug-in made of plain functions, for desktop plug-ins and for tests. Every call is recorded
// (class calls and object calls alike) so tests can check what the game asked for.
class ScriptedPlugin : public PluginClass, public std::enable_shared_from_this<ScriptedPlugin> {
 public:
  using Method = std::function<PluginValue(const PluginArgs&)>;
  struct Record {
    bool isStatic = true;
    std::string method;
    PluginArgs args;
  };

  ScriptedPlugin& OnStatic(std::string method, Method f);
  ScriptedPlugin& OnCall(std::string method, Method f);
  // Objects can be created only when a constructor is allowed (any argument list).
  ScriptedPlugin& AllowConstruction(bool on = true);

  PluginResult CallStatic(const std::string& method, const PluginArgs& args) override;
  std::shared_ptr<PluginObject> New(const PluginArgs& args) override;

  const std::vector<Record>& calls() const { return calls_; }
  const std::vector<PluginArgs>& constructions() const { return constructions_; }
  bool Called(std::string_view method) const;

 private:
  class Object;
  PluginResult Invoke(bool isStatic, const std::string& method, const PluginArgs& args);
  std::map<std::string, Method, std::less<>> statics_, methods_;
  std::vector<Record> calls_;
  std::vector<PluginArgs> constructions_;
  bool constructible_ = false;
};

}  // namespace engine
