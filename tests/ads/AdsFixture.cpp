/*
 * Builds an engine for each advert test and puts plug-in classes that only record in place of the
 * ad networks. Creating an object through such a class yields one that appends its calls to the
 * list in the test's RecordingAdNetworks, and the lookups read that list back. SetUp has to come
 * first, since managers and slots are created in its engine.
 */
#include "AdsFixture.h"

#include "shop/ads/AdPluginObject.h"

namespace adstest {
namespace {

class RecordingObject : public engine::PluginObject {
 public:
  RecordingObject(RecordingAdNetworks& owner, std::string name)
      : owner_(owner), name_(std::move(name)) {}
  engine::PluginResult Call(const std::string& method, const engine::PluginArgs& args) override {
    owner_.calls.push_back({name_, method, args});
    return engine::PluginValue{};
  }

 private:
  RecordingAdNetworks& owner_;
  std::string name_;
};

class RecordingClass : public engine::PluginClass {
 public:
  RecordingClass(RecordingAdNetworks& owner, std::string name)
      : owner_(owner), name_(std::move(name)) {}
  engine::PluginResult CallStatic(const std::string&, const engine::PluginArgs&) override {
    return std::nullopt;
  }
  std::shared_ptr<engine::PluginObject> New(const engine::PluginArgs&) override {
    return std::make_shared<RecordingObject>(owner_, name_);
  }

 private:
  RecordingAdNetworks& owner_;
  std::string name_;
};

}  // namespace

void RecordingAdNetworks::Register(const std::vector<std::string>& classNames) {
  for (const std::string& name : classNames) {
    // The bridge knows the class by its full name, while the recorder keeps the short one, so
    // tests look calls up by the names they passed here.
    std::string full = std::string(Zorvan::Android::Ad::AdPluginObject::PackageName) + "." + name;
    engine::PluginBridge::Register(full, std::make_shared<RecordingClass>(*this, name));
  }
}

std::string RecordingAdNetworks::LastLoadId(const std::string& className) const {
  // Searching from the newest call finds the latest load first. A load with fewer than two
  // arguments is passed over, and with no match the result is an empty string.
  for (auto it = calls.rbegin(); it != calls.rend(); ++it)
    if (it->className == className && it->method == "load" && it->args.size() > 1)
      return std::get<std::string>(it->args[1]);
  return {};
}

std::vector<std::string> RecordingAdNetworks::Methods() const {
  std::vector<std::string> out;
  for (auto& c : calls) out.push_back(c.className + "." + c.method);
  return out;
}

void AdsFixture::SetUp() {
  engine::PluginBridge::Clear();
  engine = std::make_unique<engine::Engine>(engine::EngineOptions{0.1f, 7});
  engine->SetPreferencesFile(dir.path() / "preferences.json");
  auto user = std::make_shared<engine::ScriptedPlugin>();
  user->AllowConstruction();
  // The country is read at the time of the call, so a test may still change it after SetUp.
  auto answer = [this](const engine::PluginArgs&) { return engine::PluginValue(country); };
  user->OnCall("getCountryCode", answer).OnStatic("getCountryCode", answer);
  engine::PluginBridge::Register(Zorvan::Android::UserData::kClassName, user);
  engine->CreateObject("UserData")->AddComponent<Zorvan::Android::UserData>();
}

void AdsFixture::TearDown() {
  // The engine goes first, while the plug-ins its objects may hold are still registered.
  engine.reset();
  engine::PluginBridge::Clear();
}

AdManager* AdsFixture::MakeManager() {
  manager = engine->CreateObject("AdManager")->AddComponent<AdManager>();
  return manager;
}

AdController* AdsFixture::MakeSlot(const std::string& name, AdSetting setting, AdType type) {
  auto* slot = engine->CreateObject(name)->AddComponent<AdController>();
  slot->adSetting = setting;
  slot->adType = type;
  return slot;
}

void AdsFixture::UseTable(std::vector<AdTable::Status> rows, bool connected) {
  AdTable::Rows list(rows.begin(), rows.end());
  AdManager::state().table = std::make_shared<AdTable>(std::move(list));
  AdManager::state().connect = connected;
}

void AdsFixture::Tell(const std::string& message, const AdController& slot) {
  // The target is the object name MakeManager uses, and the id is the one the slot holds now.
  engine::PluginBridge::Answer("AdManager", message, slot.AdId());
}

}  // namespace adstest
