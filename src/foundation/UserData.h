#pragma once
// Facts about the device and the installed app, each one static plug-in call made when asked.
// Without a registered UserData component or without the plug-in every fact is its fallback.
#include <string>

#include "foundation/AndroidBase.h"

namespace Zorvan::Android {

class UserData : public engine::Behaviour<UserData, AndroidBase<UserData>> {
 public:
  static constexpr const char* kClassName = "com.velmora.utility.UserData";
  std::string ClassName() const override { return kClassName; }

  static std::string CountryCode() { return Text("getCountryCode"); }
  static std::string DeviceId() { return Text("getDeviceId"); }
  static std::string MacAddress() { return Text("getMacAddress"); }
  static std::string AdvertisingId() { return Text("getAdvertisingId"); }
  static std::string DeviceModel() { return Text("getDeviceModel"); }
  static std::string PackageName() { return Text("getPackageName"); }
  static std::string CountryCodeSim() { return Text("getCountryCodeSim"); }
  static std::string VersionName() { return Text("getVersionName"); }
  static int VersionCode();
  static bool IsExistApplicationFromPackageName(const std::string& packageName);
  static bool IsExistApplicationFromApplicationName(const std::string& applicationName);

  // The SIM country, or the device country when there is no SIM country.
  static std::string CountryCodeSimOrLanguage();
  static bool IsJapanese();

 private:
  static std::string Text(const std::string& method);
  static bool Reachable() { return ExistPluginObject() && !Skip(); }
};

}  // namespace Zorvan::Android
