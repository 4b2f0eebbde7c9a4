/*
 * Holds the install-referrer type for the run and tells subscribers when one is delivered. Start
 * reads the stored type from the plug-in without raising the event; SaveType parses a delivered
 * text, stores it and then raises. All instances share one static state.
 */
#include "shop/services/InstallReferrer.h"

#include <charconv>

#include "engine/ResetForTests.h"
#include "foundation/Global.h"

namespace Zorvan::Android {
namespace {

struct ReferrerState {
  int type = -1;
  InstallReferrer::TypeEvent saveEvent;
};

ReferrerState& State() {
  static ReferrerState s;
  return s;
}

engine::ResetForTests resetReferrer([] { State() = {}; });

}  // namespace

void InstallReferrer::BindMethods(engine::MethodTable& t) {
  t.Bind("SaveType", &InstallReferrer::SaveType);
  t.Bind("SaveDeviceId", &InstallReferrer::SaveDeviceId);
}

int& InstallReferrer::ReferrerType() {
  return State().type;
}

// Removing the key first makes a repeated subscription replace the old one and move to the end of
// the order.
void InstallReferrer::TypeEvent::Subscribe(const std::string& key, Subscriber call) {
  Unsubscribe(key);
  subscribers_.emplace_back(key, std::move(call));
}

void InstallReferrer::TypeEvent::Unsubscribe(const std::string& key) {
  std::erase_if(subscribers_, [&](auto& s) { return s.first == key; });
}

void InstallReferrer::TypeEvent::Raise(int type) const {
  // A subscriber may unsubscribe while it is told.
  auto subscribers = subscribers_;
  // Runs over the copy: a subscriber removed during the round is still called, and one added waits
  // for the next.
  for (auto& [key, call] : subscribers)
    if (call) call(type);
}

InstallReferrer::TypeEvent& InstallReferrer::SaveEvent() {
  return State().saveEvent;
}

int InstallReferrer::LoadType() {
  return CallStaticOr<int>("loadType", 0);
}

// Clears only the plug-in's value; the type held here stays as it is.
void InstallReferrer::ResetType() {
  CallStatic("resetType");
}

void InstallReferrer::SaveType(const std::string& param) {
  int type = 0;
  auto r = std::from_chars(param.data(), param.data() + param.size(), type);
  // The whole text has to be a number in range: "12" gives 12, while "12a", " 12" and an empty
  // text give 0.
  if (r.ec != std::errc() || r.ptr != param.data() + param.size()) type = 0;
  State().type = type;
  SaveEvent().Raise(type);
}

void InstallReferrer::SaveDeviceId(const std::string& param) {
  if (param.empty() || !Global::deviceId.empty()) return;
  Global::deviceId = param;
}

void InstallReferrer::Start() {
  State().type = LoadType();
}

}  // namespace Zorvan::Android

namespace shop {

void RegisterDesktopReferrerPlugin(int referrerType) {
  // Shared by both handlers, so a reset shows in the next loadType.
  auto stored = std::make_shared<int>(referrerType);
  auto p = std::make_shared<engine::ScriptedPlugin>();
  p->OnStatic("loadType",
              [stored](const engine::PluginArgs&) { return engine::PluginValue(*stored); });
  p->OnStatic("resetType", [stored](const engine::PluginArgs&) {
    *stored = -1;
    return engine::PluginValue{};
  });
  engine::PluginBridge::Register(Zorvan::Android::InstallReferrer::kClassName, p);
}

}  // namespace shop
