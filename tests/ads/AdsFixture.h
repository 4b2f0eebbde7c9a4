#pragma once
// A headless engine with a seeded random source, preferences in a fresh folder, a device
// country the test sets and an ad manager object. Recording ad plug-ins stand in for the
// networks where a test needs to see what the slot asked and to answer for them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/PluginBridge.h"
#include "foundation/UserData.h"
#include "shop/ads/AdController.h"
#include "shop/ads/AdManager.h"
#include "support/TempDir.h"

namespace adstest {

using Zorvan::AdSetting;
using Zorvan::AdTable;
using Zorvan::Android::Ad::AdController;
using Zorvan::Android::Ad::AdManager;
using Zorvan::Android::Ad::AdType;

// One recorded plug-in call: the object's class, the method and its arguments.
struct AdCall {
  std::string className;
  std::string method;
  engine::PluginArgs args;
};

// Plug-in classes that record every call and answer nothing by themselves; the test answers
// with Tell(...) as the network would.
class RecordingAdNetworks {
 public:
  std::vector<AdCall> calls;
  void Register(const std::vector<std::string>& classNames);
  // The id the last "load" of that class named (its second argument).
  std::string LastLoadId(const std::string& className) const;
  std::vector<std::string> Methods() const;
};

class AdsFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The manager object, with the table given (none: the table of the preferences).
  AdManager* MakeManager();
  AdController* MakeSlot(const std::string& name, AdSetting setting, AdType type);
  void UseTable(std::vector<AdTable::Status> rows, bool connected = true);
  // An answer of the plug-in for the slot's current object, delivered next frame.
  void Tell(const std::string& message, const AdController& slot);
  void Frames(int n) { engine->RunFrames(n); }

  testsupport::TempDir dir;
  std::unique_ptr<engine::Engine> engine;
  std::string country = "JP";
  RecordingAdNetworks networks;
  AdManager* manager = nullptr;
};

}  // namespace adstest
