#pragma once
// The desktop side of the device-data plug-in class "com.velmora.utility.UserData": the country
// from the locale, a device id made once and kept in the preferences (never a hardware address),
// the machine and system from uname, and the package and version of this build.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/PluginBridge.h"

namespace foundation {

class DesktopUserDataPlugin : public engine::PluginClass {
 public:
  static constexpr const char* kPackageName = "com.velmora.fizzmelt";
  static constexpr const char* kDeviceIdKey = "com.velmora.utility.UserData.deviceId";

  using EnvLookup = std::function<std::optional<std::string>(const std::string&)>;
  explicit DesktopUserDataPlugin(EnvLookup env = {});

  engine::PluginResult CallStatic(const std::string& method,
                                  const engine::PluginArgs& args) override;
  std::shared_ptr<engine::PluginObject> New(const engine::PluginArgs& args) override;

  // "ja_JP.UTF-8" -> "JP"; "C", "POSIX" or no territory -> "".
  static std::string CountryFromLocale(const std::string& locale);
  // A random version-4 UUID in its 36-character form.
  static std::string NewUuid();
  // 0.1.0 -> 100 (major * 10000 + minor * 100 + patch).
  static int VersionCodeOf(const std::string& version);

 private:
  std::string CountryCode() const;
  std::string DeviceId() const;
  EnvLookup env_;
};

// Registers every desktop plug-in the game talks to.
void RegisterDesktopPlugins();

}  // namespace foundation
