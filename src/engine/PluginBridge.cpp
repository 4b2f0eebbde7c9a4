/*
 * Keeps one process-wide table from class name to plug-in and makes failed calls look alike to the
 * caller. A lookup yields a class handle, and the wrappers run plug-in code inside a catch-all, so
 * a missing handle or an exception comes back as null or nullopt. ScriptedPlugin implements the
 * class side with stored functions, and its class and object calls meet in Invoke. Replies travel
 * the other way, through Answer, as messages to the current engine.
 */
#include "engine/PluginBridge.h"

#include <algorithm>
#include <exception>

#include "engine/Engine.h"
#include "engine/ResetForTests.h"

namespace engine {

// Built on first use, so a static initialiser in another file can register a plug-in before this
// file's own statics have run.
std::map<std::string, std::shared_ptr<PluginClass>, std::less<>>& PluginBridge::Map() {
  static std::map<std::string, std::shared_ptr<PluginClass>, std::less<>> plugins;
  return plugins;
}

// A null plug-in changes nothing, while a second one under the same name replaces the first.
// Handles already given out keep the replaced one alive.
void PluginBridge::Register(const std::string& className, std::shared_ptr<PluginClass> plugin) {
  if (plugin) Map()[className] = std::move(plugin);
}

void PluginBridge::Unregister(const std::string& className) {
  Map().erase(className);
}
void PluginBridge::Clear() {
  Map().clear();
}
// A test's fake plug-ins go with the test.
static ResetForTests resetPlugins(PluginBridge::Clear);

bool PluginBridge::IsRegistered(std::string_view className) {
  return Map().find(className) != Map().end();
}

std::shared_ptr<PluginClass> PluginBridge::GetClass(std::string_view className) {
  auto it = Map().find(className);
  return it == Map().end() ? nullptr : it->second;
}

std::shared_ptr<PluginObject> PluginBridge::NewObject(std::string_view className,
                                                      const PluginArgs& args) {
  auto plugin = GetClass(className);
  if (!plugin) return nullptr;
  try {
    return plugin->New(args);
  } catch (...) {
    return nullptr;
  }
}

PluginResult PluginBridge::CallStatic(PluginClass* plugin, const std::string& method,
                                      const PluginArgs& args) {
  if (!plugin) return std::nullopt;
  try {
    return plugin->CallStatic(method, args);
  } catch (...) {
    return std::nullopt;
  }
}

PluginResult PluginBridge::Call(PluginObject* object, const std::string& method,
                                const PluginArgs& args) {
  if (!object) return std::nullopt;
  try {
    return object->Call(method, args);
  } catch (...) {
    return std::nullopt;
  }
}

void PluginBridge::Answer(std::string objectName, std::string method, std::string text) {
  // With no engine running there is no queue to post to, and the answer is dropped.
  if (Engine* engine = Engine::CurrentOrNull()) {
    engine->PostMessage(std::move(objectName), std::move(method), std::move(text));
  }
}

// ---------------------------------------------------------------- ScriptedPlugin

class ScriptedPlugin::Object : public PluginObject {
 public:
  explicit Object(std::shared_ptr<ScriptedPlugin> owner) : owner_(std::move(owner)) {}
  PluginResult Call(const std::string& method, const PluginArgs& args) override {
    return owner_->Invoke(false, method, args);
  }

 private:
  std::shared_ptr<ScriptedPlugin> owner_;  // an object keeps its class alive, as in Java
};

ScriptedPlugin& ScriptedPlugin::OnStatic(std::string method, Method f) {
  statics_[std::move(method)] = std::move(f);
  return *this;
}

ScriptedPlugin& ScriptedPlugin::OnCall(std::string method, Method f) {
  methods_[std::move(method)] = std::move(f);
  return *this;
}

ScriptedPlugin& ScriptedPlugin::AllowConstruction(bool on) {
  constructible_ = on;
  return *this;
}

PluginResult ScriptedPlugin::CallStatic(const std::string& method, const PluginArgs& args) {
  return Invoke(true, method, args);
}

std::shared_ptr<PluginObject> ScriptedPlugin::New(const PluginArgs& args) {
  // A refused construction leaves no entry in constructions_.
  if (!constructible_) return nullptr;
  constructions_.push_back(args);
  // shared_from_this needs a plug-in already owned by a shared_ptr. Otherwise it throws, which
  // NewObject reports as null.
  return std::make_shared<Object>(shared_from_this());
}

PluginResult ScriptedPlugin::Invoke(bool isStatic, const std::string& method,
                                    const PluginArgs& args) {
  // Recorded before the lookup, so Called is also true for a method nobody defined.
  calls_.push_back({isStatic, method, args});
  auto& table = isStatic ? statics_ : methods_;
  auto it = table.find(method);
  if (it == table.end()) return std::nullopt;
  // A function that returns monostate still succeeded; only nullopt means failure. Its exceptions
  // pass through here and are caught in PluginBridge.
  return it->second(args);
}

bool ScriptedPlugin::Called(std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Record& r) { return r.method == method; });
}

}  // namespace engine
