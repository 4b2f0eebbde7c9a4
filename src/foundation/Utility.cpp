/*
 * Forwards device questions to UserData and adds a device id kept in the engine's preferences,
 * which is the last source DeviceId() tries.
 */
#include "foundation/Utility.h"

#include "foundation/StringCustom.h"
#include "foundation/UserData.h"

using Zorvan::Android::UserData;

bool Utility::Japanese() {
  return Zorvan::StringCustom::CompareLikeSize(UserData::CountryCode(), "jp");
}
std::string Utility::CountryCode() {
  return UserData::CountryCode();
}
std::string Utility::AdvertisingId() {
  return UserData::AdvertisingId();
}

// The sources are tried in order and the first non-empty one wins, so an id stored with
// SetDeviceId is returned only while both device sources are empty. Without a running engine the
// stored id reads as empty.
std::string Utility::DeviceId() {
  if (std::string id = UserData::DeviceId(); !id.empty()) return id;
  if (std::string mac = UserData::MacAddress(); !mac.empty()) return mac;
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e ? e->preferences().GetString(DeviceIdKey, "") : "";
}

// Without a running engine the value is dropped silently.
void Utility::SetDeviceId(const std::string& value) {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (!e) return;
  e->preferences().SetString(DeviceIdKey, value);
  e->preferences().Save();
}

std::string Utility::DeviceModel() {
  return UserData::DeviceModel();
}
std::string Utility::CountryCodeSim() {
  return UserData::CountryCodeSim();
}
std::string Utility::CountryCodeSimOrLanguage() {
  return UserData::CountryCodeSimOrLanguage();
}
std::string Utility::VersionName() {
  return UserData::VersionName();
}
int Utility::VersionCode() {
  return UserData::VersionCode();
}
