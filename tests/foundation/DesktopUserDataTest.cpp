/*
 * Checks what the desktop plugin answers to questions about the device, asked by method name
 * through PluginBridge or through the Android wrapper. The device id is kept in the preferences
 * file of the engine, so an engine with its file set comes before the first question. Registered
 * plugins are shared by the whole process, so the test that registers them clears the bridge
 * before and after.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/Engine.h"
#include "foundation/DesktopUserDataPlugin.h"
#include "foundation/UserData.h"
#include "foundation/Utility.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;
using foundation::DesktopUserDataPlugin;

namespace {

TEST(DesktopUserData, CountryComesFromTheLocaleTerritory) {
  struct Case {
    const char* locale;
    const char* country;
  };
  // The country is the two letters after the underscore, in capitals, with any encoding or
  // modifier cut off: "de_DE@euro" gives DE. A locale with no territory, or with something else in
  // its place as in "en_1", gives an empty text.
  for (auto c :
       {Case{"ja_JP.UTF-8", "JP"}, Case{"en_us", "US"}, Case{"de_DE@euro", "DE"}, Case{"C", ""},
        Case{"POSIX", ""}, Case{"C.UTF-8", ""}, Case{"", ""}, Case{"en_1", ""}}) {
    EXPECT_EQ(DesktopUserDataPlugin::CountryFromLocale(c.locale), c.country) << c.locale;
  }
  // LC_ALL wins over LANG.
  DesktopUserDataPlugin plugin([](const std::string& name) -> std::optional<std::string> {
    // The lookup is passed in, so the result does not depend on the environment the test runs in.
    if (name == "LC_ALL") return "fr_FR.UTF-8";
    if (name == "LANG") return "ja_JP.UTF-8";
    return std::nullopt;
  });
  EXPECT_EQ(PluginBridge::CallStaticAs<std::string>(&plugin, "getCountryCode"), "FR");
}

TEST(DesktopUserData, DeviceIdIsMadeOnceKeptAndNeverLoggedWhole) {
  testsupport::TempDir dir;
  testsupport::LogCapture log;
  std::string id;
  {
    // This engine is gone before the next one opens the same file, so the second plugin can get
    // the id only from what was saved.
    Engine engine;
    engine.SetPreferencesFile(dir / "preferences.json");
    DesktopUserDataPlugin plugin;
    id = *PluginBridge::CallStaticAs<std::string>(&plugin, "getDeviceId");
    // The form of a random UUID: the third group starts with the version, 4, and the fourth with
    // 8, 9, a or b for the variant.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(PluginBridge::CallStaticAs<std::string>(&plugin, "getDeviceId"), id);
  }
  Engine later;
  later.SetPreferencesFile(dir / "preferences.json");
  DesktopUserDataPlugin plugin;
  EXPECT_EQ(PluginBridge::CallStaticAs<std::string>(&plugin, "getDeviceId"), id);
  // The log may show the last four characters, enough to tell ids apart, but no line may hold the
  // whole id.
  for (auto& line : log.lines()) EXPECT_EQ(line.find(id), std::string::npos) << line;
  EXPECT_TRUE(log.Contains(id.substr(id.size() - 4)));
  EXPECT_NE(DesktopUserDataPlugin::NewUuid(), DesktopUserDataPlugin::NewUuid());
}

TEST(DesktopUserData, AnswersEveryDeviceFactTheWrapperAsksFor) {
  PluginBridge::Clear();
  foundation::RegisterDesktopPlugins();
  Engine engine;
  engine.CreateObject("device")->AddComponent<Zorvan::Android::UserData>();
  EXPECT_EQ(Zorvan::Android::UserData::MacAddress(), "");
  EXPECT_EQ(Zorvan::Android::UserData::AdvertisingId(), "");
  EXPECT_EQ(Zorvan::Android::UserData::PackageName(), DesktopUserDataPlugin::kPackageName);
  EXPECT_EQ(Zorvan::Android::UserData::VersionName(), FIZZMELT_VERSION);
  EXPECT_EQ(Zorvan::Android::UserData::VersionCode(),
            DesktopUserDataPlugin::VersionCodeOf(FIZZMELT_VERSION));
  EXPECT_FALSE(Zorvan::Android::UserData::DeviceModel().empty());
  EXPECT_FALSE(Zorvan::Android::UserData::IsExistApplicationFromPackageName("com.example"));
  // 32 hexadecimal digits and 4 hyphens.
  EXPECT_EQ(Utility::DeviceId().size(), 36u);  // the generated id, not a hardware address
  // Two decimal places for each part: 1 * 10000 + 2 * 100 + 3.
  EXPECT_EQ(DesktopUserDataPlugin::VersionCodeOf("1.2.3"), 10203);
  PluginBridge::Clear();
}

}  // namespace
