/*
 * Asks the plug-in for device facts, testing Reachable() before each direct call; the value
 * returned when that test fails is the same one given to CallStaticOr as its default.
 */
#include "foundation/UserData.h"

#include "foundation/StringCustom.h"

namespace Zorvan::Android {

std::string UserData::Text(const std::string& method) {
  if (!Reachable()) return "";
  return CallStaticOr<std::string>(method, "");
}

int UserData::VersionCode() {
  if (!Reachable()) return -1;
  return CallStaticOr<int>("getVersionCode", -1);
}

bool UserData::IsExistApplicationFromPackageName(const std::string& packageName) {
  if (!Reachable()) return false;
  return CallStaticOr<bool>("isExistApplicationFromPackageName", false, {packageName});
}

bool UserData::IsExistApplicationFromApplicationName(const std::string& applicationName) {
  if (!Reachable()) return false;
  return CallStaticOr<bool>("isExistApplicationFromApplicationName", false, {applicationName});
}

// An empty SIM country also results when the plug-in is unreachable; the second call then falls
// back to "" as well.
std::string UserData::CountryCodeSimOrLanguage() {
  std::string sim = CountryCodeSim();
  return sim.empty() ? CountryCode() : sim;
}

bool UserData::IsJapanese() {
  // An empty code answers false here and does not reach the comparison.
  if (CountryCode().empty()) return false;
  return StringCustom::CompareLikeSize(CountryCode(), "jp");
}

}  // namespace Zorvan::Android
