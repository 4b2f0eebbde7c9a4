/*
 * Answers the device-data calls of the plug-in bridge on a desktop. CallStatic picks the answer by
 * method name from the locale, the stored device id, the uname data and the build's constants; an
 * unknown name or unfitting arguments give nullopt. Locale variables come through a replaceable
 * lookup, while the device id needs a current Engine for its preferences. RegisterDesktopPlugins
 * puts the class into the bridge under its name.
 */
#include "foundation/DesktopUserDataPlugin.h"

#include <sys/utsname.h>

#include <charconv>
#include <cstdlib>
#include <random>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/LogMask.h"

namespace foundation {
namespace {

// The class makes only static calls; its object exists so the wrapper knows the class is there.
class EmptyObject : public engine::PluginObject {
 public:
  engine::PluginResult Call(const std::string&, const engine::PluginArgs&) override {
    return std::nullopt;
  }
};

struct System {
  std::string model, osVersion;
};

System ReadSystem() {
  System s;
  // Both texts stay empty when uname fails.
  struct utsname u {};
  if (::uname(&u) == 0) {
    s.model = std::string(u.sysname) + " " + u.machine;
    s.osVersion = std::string(u.sysname) + " " + u.release;
  }
  return s;
}

}  // namespace

DesktopUserDataPlugin::DesktopUserDataPlugin(EnvLookup env) : env_(std::move(env)) {
  // Without a lookup from the caller, the process environment is read; passing one allows other
  // locale values without changing the environment.
  if (!env_) {
    env_ = [](const std::string& name) -> std::optional<std::string> {
      const char* v = std::getenv(name.c_str());
      return v ? std::optional<std::string>(v) : std::nullopt;
    };
  }
}

std::shared_ptr<engine::PluginObject> DesktopUserDataPlugin::New(const engine::PluginArgs& args) {
  if (!args.empty()) return nullptr;  // only the constructor without arguments exists
  return std::make_shared<EmptyObject>();
}

engine::PluginResult DesktopUserDataPlugin::CallStatic(const std::string& method,
                                                       const engine::PluginArgs& args) {
  // uname runs once, on the first call, and every instance shares the result.
  static const System system = ReadSystem();
  auto text = [](std::string s) { return engine::PluginResult(engine::PluginValue(std::move(s))); };
  // rfind from position 0 tests only the prefix. Arguments are refused here except for the isExist
  // methods, which check their own count and type below.
  if (!args.empty() && method.rfind("isExist", 0) != 0) return std::nullopt;
  if (method == "getCountryCode") return text(CountryCode());
  if (method == "getDeviceId") return text(DeviceId());
  // No hardware address and no advertising id ever leave this machine.
  if (method == "getMacAddress" || method == "getAdvertisingId") return text("");
  if (method == "getDeviceModel") return text(system.model);
  if (method == "getOsVersion") return text(system.osVersion);
  if (method == "getPackageName") return text(kPackageName);
  if (method == "getCountryCodeSim") return text("");  // a desktop has no SIM card
  if (method == "getVersionName") return text(FIZZMELT_VERSION);
  if (method == "getVersionCode") return engine::PluginValue(VersionCodeOf(FIZZMELT_VERSION));
  if (method == "isExistApplicationFromPackageName" ||
      method == "isExistApplicationFromApplicationName") {
    if (args.size() != 1 || !std::holds_alternative<std::string>(args[0])) return std::nullopt;
    return engine::PluginValue(false);  // the desktop keeps no list of installed apps
  }
  return std::nullopt;
}

std::string DesktopUserDataPlugin::CountryCode() const {
  // LC_ALL comes first because it overrides LANG. The first non-empty variable decides even
  // without a territory: LC_ALL=C gives "" and LANG is not consulted.
  for (const char* name : {"LC_ALL", "LANG"}) {
    auto v = env_(name);
    if (v && !v->empty()) return CountryFromLocale(*v);
  }
  return "";
}

std::string DesktopUserDataPlugin::CountryFromLocale(const std::string& locale) {
  auto underscore = locale.find('_');
  if (underscore == std::string::npos) return "";
  std::string territory;
  for (size_t i = underscore + 1; i < locale.size(); ++i) {
    char c = locale[i];
    if (c == '.' || c == '@') break;
    // One non-letter rejects the whole territory, so es_419 gives "" and not a partial code.
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return "";
    territory += static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
  }
  return territory.size() == 2 ? territory : "";
}

std::string DesktopUserDataPlugin::DeviceId() const {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (!e) return "";
  auto& prefs = e->preferences();
  std::string id = prefs.GetString(kDeviceIdKey, "");
  // A stored id is returned unchanged, which keeps it stable between runs; a new one is made only
  // when none is stored.
  if (!id.empty()) return id;
  id = NewUuid();
  prefs.SetString(kDeviceIdKey, id);
  prefs.Save();
  engine::Log::Info("device id created: " + MaskForLog(id));
  return id;
}

std::string DesktopUserDataPlugin::NewUuid() {
  std::random_device source;  // the system's entropy, not the game's seeded random
  unsigned char b[16];
  for (auto& byte : b) byte = static_cast<unsigned char>(source() & 0xFF);
  // The masks keep random low bits and set the UUID version and variant: byte 6 gets the high
  // nibble 4 (0xAB becomes 0x4B), byte 8 the top bits 10.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 16; ++i) {
    // Dashes before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 digit groups.
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += hex[b[i] >> 4];
    out += hex[b[i] & 0x0F];
  }
  return out;
}

int DesktopUserDataPlugin::VersionCodeOf(const std::string& version) {
  int parts[3] = {0, 0, 0};
  const char* p = version.data();
  const char* end = p + version.size();
  for (int i = 0; i < 3 && p < end; ++i) {
    // Parts that are absent stay 0, so "1.2" gives 10200; a part that does not begin with a number
    // gives -1.
    auto r = std::from_chars(p, end, parts[i]);
    if (r.ec != std::errc()) return -1;
    p = r.ptr;
    if (p < end && *p == '.') ++p;
  }
  // Codes keep the order of versions only while minor and patch stay below 100.
  return parts[0] * 10000 + parts[1] * 100 + parts[2];
}

void RegisterDesktopPlugins() {
  engine::PluginBridge::Register("com.velmora.utility.UserData",
                                 std::make_shared<DesktopUserDataPlugin>());
}

}  // namespace foundation
