/*
 * Scripted plug-ins stand in for the phone's Java classes: a test registers one under a class
 * name, puts the wrapper component on an engine object, then asks static helpers such as UserData
 * and Utility for values. An answer travels from the fake's lambda through the bridge and wrapper
 * to the helper, and a fallback such as "" or -1 takes its place when a link in that chain is
 * absent or fails. The plug-in must be registered before the wrapper's first query, since the
 * wrapper keeps the handles it obtained. Messages going the other way are addressed by object and
 * method name and delivered by the next engine frame.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/PluginBridge.h"
#include "foundation/AndroidManager.h"
#include "foundation/Platform.h"
#include "foundation/UserData.h"
#include "foundation/Utility.h"
#include "support/LogCapture.h"

using namespace engine;
using Zorvan::Android::UserData;

namespace {

// Receiving end for plug-in answers. The texts are kept in arrival order, so a lost or repeated
// delivery shows up in the vector.
struct Answers : Behaviour<Answers> {
  std::vector<std::string> got;
  void OnChoice(const std::string& t) { got.push_back(t); }
  // The string given here is the name an answer must carry to reach the method; a name that is not
  // bound reaches nothing.
  static void BindMethods(MethodTable& t) { t.Bind("OnChoice", &Answers::OnChoice); }
};

struct BridgeTest : ::testing::Test {
  Engine engine;

  // Registers a fake under the class name the wrapper looks up, and returns it so that a test can
  // inspect its recorded calls. The lambda copies the country, because it runs long after this
  // function has returned.
  std::shared_ptr<ScriptedPlugin> FakeUserData(std::string country) {
    auto fake = std::make_shared<ScriptedPlugin>();
    // The bridge refuses to make an object of a class without this permission, and the wrapper
    // needs that object before it can ask anything.
    fake->AllowConstruction();
    fake->OnStatic("getCountryCode", [country](const PluginArgs&) { return PluginValue(country); });
    fake->OnStatic("getVersionCode", [](const PluginArgs&) { return PluginValue(7); });
    // An empty id is a valid answer that makes Utility::DeviceId move on to the MAC address below.
    fake->OnStatic("getDeviceId", [](const PluginArgs&) { return PluginValue(std::string()); });
    fake->OnStatic("getMacAddress",
                   [](const PluginArgs&) { return PluginValue(std::string("02:00")); });
    // Exactly one package, "x.y", counts as installed. The argument must be present and a string,
    // since at() and std::get both throw otherwise.
    fake->OnStatic("isExistApplicationFromPackageName", [](const PluginArgs& a) {
      return PluginValue(std::get<std::string>(a.at(0)) == "x.y");
    });
    PluginBridge::Register(UserData::kClassName, fake);
    return fake;
  }
};

// The wrapper exists here but no class is registered, so each query ends in its own fallback:
// empty text, false, or -1 for the version code, which keeps it apart from a real version such as
// 7.
TEST_F(BridgeTest, EmptyRegistryGivesEveryOffPhoneFallback) {
  engine.CreateObject("device")->AddComponent<UserData>();
  EXPECT_EQ(UserData::CountryCode(), "");
  EXPECT_EQ(UserData::DeviceId(), "");
  EXPECT_EQ(UserData::MacAddress(), "");
  EXPECT_EQ(UserData::PackageName(), "");
  EXPECT_EQ(UserData::VersionName(), "");
  EXPECT_EQ(UserData::VersionCode(), -1);
  EXPECT_FALSE(UserData::IsExistApplicationFromPackageName("x.y"));
  EXPECT_FALSE(UserData::IsExistApplicationFromApplicationName("app"));
  EXPECT_FALSE(UserData::IsJapanese());
  EXPECT_FALSE(Utility::Japanese());
  EXPECT_EQ(Utility::DeviceId(), "");
  EXPECT_EQ(Utility::VersionCode(), -1);
}

// Registration alone is not enough: with no wrapper component the query returns the fallback
// before any call is recorded on the fake.
TEST_F(BridgeTest, WithoutTheWrapperComponentThePluginIsNotReached) {
  auto fake = FakeUserData("JP");
  EXPECT_EQ(UserData::CountryCode(), "");
  EXPECT_TRUE(fake->calls().empty());
}

TEST_F(BridgeTest, FilledRegistryAnswersThroughTheWrapper) {
  auto fake = FakeUserData("Jp");
  engine.CreateObject("device")->AddComponent<UserData>();
  EXPECT_TRUE(UserData::IsJapanese());
  EXPECT_TRUE(Utility::Japanese());
  EXPECT_EQ(UserData::CountryCodeSimOrLanguage(),
            "Jp");  // no SIM method: falls back to the country
  EXPECT_EQ(UserData::VersionCode(), 7);
  EXPECT_TRUE(UserData::IsExistApplicationFromPackageName("x.y"));
  EXPECT_FALSE(UserData::IsExistApplicationFromPackageName("other"));
  EXPECT_EQ(Utility::DeviceId(), "02:00");      // no device id: the MAC address
  EXPECT_EQ(fake->constructions().size(), 1u);  // the object is made once and kept
}

// The stored id is the last choice, after the plug-in's device id and its MAC address. Nothing is
// registered here, so both are empty and the stored text is returned; it is also readable in the
// preferences under DeviceIdKey.
TEST_F(BridgeTest, DeviceIdFallsBackToTheStoredId) {
  engine.CreateObject("device")->AddComponent<UserData>();
  Utility::SetDeviceId("stored-id");
  EXPECT_EQ(Utility::DeviceId(), "stored-id");
  EXPECT_EQ(engine.preferences().GetString(Utility::DeviceIdKey), "stored-id");
}

TEST_F(BridgeTest, CountryCodeCaseTable) {
  // The first entry spells out std::pair because the element type of the list is deduced from it;
  // the plain braces after it then convert to that type.
  for (auto [code, japanese] :
       {std::pair{"JP", true}, {"jp", true}, {"Jp", true}, {"", false}, {"US", false}}) {
    // Registering the same class name again replaces the earlier fake, so "US" is not answered by
    // the "Jp" of a previous round.
    FakeUserData(code);
    Engine device;  // the wrapper keeps its plug-in handles, so each case gets a fresh one
    device.CreateObject("device")->AddComponent<UserData>();
    EXPECT_EQ(Utility::Japanese(), japanese) << code;
    EXPECT_EQ(UserData::IsJapanese(), japanese) << code;
  }
}

// An exception inside the plug-in does not escape the bridge, and a value of the wrong type is not
// converted: the text "12" gives -1, not 12.
TEST_F(BridgeTest, ThrowingOrMistypedPluginAnswersTheFallback) {
  auto fake = std::make_shared<ScriptedPlugin>();
  fake->AllowConstruction();
  fake->OnStatic("getCountryCode",
                 [](const PluginArgs&) -> PluginValue { throw std::runtime_error("java"); });
  fake->OnStatic("getVersionCode",
                 [](const PluginArgs&) { return PluginValue(std::string("12")); });
  PluginBridge::Register(UserData::kClassName, fake);
  engine.CreateObject("device")->AddComponent<UserData>();
  EXPECT_EQ(UserData::CountryCode(), "");
  EXPECT_EQ(UserData::VersionCode(), -1);
}

// Answers are queued, so nothing has arrived before the frame runs. That frame delivers the bound
// one and drops those with an unknown method or object without throwing; the second frame shows
// that a delivered answer is not sent again.
TEST_F(BridgeTest, AnswersArriveNextFrameOnlyAtBoundMethods) {
  auto* answers = engine.CreateObject("Receiver")->AddComponent<Answers>();
  PluginBridge::Answer("Receiver", "OnChoice", "yes");
  PluginBridge::Answer("Receiver", "NotBound", "lost");
  PluginBridge::Answer("Nobody", "OnChoice", "lost");
  EXPECT_TRUE(answers->got.empty());
  EXPECT_NO_THROW(engine.Frame());
  EXPECT_EQ(answers->got, std::vector<std::string>{"yes"});
  engine.Frame();
  EXPECT_EQ(answers->got.size(), 1u);
}

TEST_F(BridgeTest, ObjectsAreMadeByClassNameWithConstructorArguments) {
  auto fake = std::make_shared<ScriptedPlugin>();
  // The reply is the argument count, so calling with {1, 2} must give 2.
  fake->OnCall("show", [](const PluginArgs& a) { return PluginValue(static_cast<int>(a.size())); });
  PluginBridge::Register("com.example.Dialog", fake);
  EXPECT_EQ(PluginBridge::NewObject("com.example.Dialog"), nullptr);  // no public constructor
  fake->AllowConstruction();
  auto object = PluginBridge::NewObject("com.example.Dialog", {std::string("id"), 3, 1.5f, true});
  // A fatal check, because the calls below use the object's pointer.
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(PluginBridge::CallAs<int>(object.get(), "show", {1, 2}), 2);
  EXPECT_EQ(PluginBridge::Call(object.get(), "close"), std::nullopt);
  // The first recorded construction has four arguments, which also shows that the refused attempt
  // without arguments left no record.
  EXPECT_EQ(fake->constructions().at(0).size(), 4u);
  EXPECT_EQ(PluginBridge::NewObject("com.example.Missing"), nullptr);
  EXPECT_EQ(PluginBridge::CallStatic(nullptr, "x"), std::nullopt);
}

TEST_F(BridgeTest, NewerWrapperLogsMissingClassAndFailedCall) {
  using Velmora::Android::AndroidCommandManager;
  testsupport::LogCapture log;
  // The remembered plug-in belongs to the class, not to the engine of this fixture. It is dropped
  // at the start and again at the end so that no test sees another's fake.
  AndroidCommandManager::ForgetPlugin();
  engine.CreateObject("commands")->AddComponent<AndroidCommandManager>();
  AndroidCommandManager::Exit();
  EXPECT_TRUE(log.Contains("com.velmora.engineplugin.AndroidCommandManagerは存在しません。"));
  auto fake = std::make_shared<ScriptedPlugin>();
  fake->OnStatic("Exit", [](const PluginArgs&) { return PluginValue(); });
  PluginBridge::Register("com.velmora.engineplugin.AndroidCommandManager", fake);
  log.Clear();
  // The earlier failed lookup was not remembered: the same call now finds the class registered in
  // the meantime.
  AndroidCommandManager::Exit();
  AndroidCommandManager::KillProcess();  // the fake has no such method
  EXPECT_TRUE(fake->Called("Exit"));
  EXPECT_TRUE(log.Contains("GetPlugin().CallStatic(methodName, args)の実行に失敗しました。"));
  AndroidCommandManager::ForgetPlugin();
}

// The held key is reported only when enough time has accumulated in waitTime, which all callers
// share. The 200 rounds contain three full seconds, so three calls answer true although the key is
// down throughout.
TEST_F(BridgeTest, SharedKeyTestWaitsOneSecondOfCallsAndNeedsHardwareKeys) {
  using Velmora::Android::AndroidManager;
  ScriptedInput input;
  engine.SetInputSource(&input);
  AndroidManager::waitTime = 0;
  input.KeyDown(Key::Menu);
  engine.Frame();
  int trues = 0;
  for (int i = 0; i < 200; ++i) {
    // The bool adds 0 or 1, so the sum counts the calls that answered true.
    trues += AndroidManager::AndroidButton(Key::Menu);
    engine.Frame();  // the key stays held
  }
  EXPECT_EQ(trues, 3);  // at most once per accumulated second
  foundation::Platform::SetHardwareKeys(false);
  // Five seconds is well past the wait, which leaves the hardware-key setting as the deciding
  // condition. The same call succeeds once the setting is back, so the refused call did not use up
  // the accumulated time.
  AndroidManager::waitTime = 5;
  EXPECT_FALSE(AndroidManager::AndroidButton(Key::Menu));
  foundation::Platform::SetHardwareKeys(true);
  EXPECT_TRUE(AndroidManager::AndroidButton(Key::Menu));
}

}  // namespace
