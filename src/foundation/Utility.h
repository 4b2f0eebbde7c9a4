#pragma once
// The device facade: device facts from the device data, and the stored device id where the device
// gives none. Every property works whether or not an instance is registered.
#include <string>

#include "foundation/Singleton.h"

class Utility : public engine::Behaviour<Utility, Zorvan::Singleton<Utility>> {
 public:
  static constexpr const char* DeviceIdKey = "Utility.DeviceIdKey";

  static bool Japanese();
  static std::string CountryCode();
  static std::string AdvertisingId();
  // The device's id, else its MAC address, else the stored id, else the empty text.
  static std::string DeviceId();
  // Stores the id and writes the preferences at once.
  static void SetDeviceId(const std::string& value);
  static std::string DeviceModel();
  static std::string CountryCodeSim();
  static std::string CountryCodeSimOrLanguage();
  static std::string VersionName();
  static int VersionCode();
};
