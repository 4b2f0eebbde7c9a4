#pragma once
// The custom web service's form-field names and the reply record of its account operations.
#include <string>

#include "foundation/ZorvanJsonOperation.h"

namespace Zorvan::WebService {

namespace Post {
inline constexpr const char* DeviceId = "deviceId";
inline constexpr const char* CountryCode = "countryCode";
inline constexpr const char* UserName = "userName";
inline constexpr const char* AppVer = "appVer";
inline constexpr const char* Model = "model";
inline constexpr const char* StageId = "stageId";
inline constexpr const char* StageVer = "stageVer";
inline constexpr const char* PlayTime = "playTime";
inline constexpr const char* ResultType = "resultType";
inline constexpr const char* Type = "type";
inline constexpr const char* String01 = "string01";
inline constexpr const char* String02 = "string02";
inline constexpr const char* String03 = "string03";
// "int01" .. "int30"; none outside 1 to 30.
inline const char* Int(int n) {
  static const char* const kNames[] = {
      "int01", "int02", "int03", "int04", "int05", "int06", "int07", "int08", "int09", "int10",
      "int11", "int12", "int13", "int14", "int15", "int16", "int17", "int18", "int19", "int20",
      "int21", "int22", "int23", "int24", "int25", "int26", "int27", "int28", "int29", "int30"};
  return n >= 1 && n <= 30 ? kNames[n - 1] : nullptr;
}
inline const char* const Int01 = Int(1);
inline const char* const Int02 = Int(2);
inline const char* const Int03 = Int(3);
inline const char* const Int04 = Int(4);
inline const char* const Int05 = Int(5);
inline const char* const Int06 = Int(6);
inline const char* const Int07 = Int(7);
inline const char* const Int08 = Int(8);
inline const char* const Int09 = Int(9);
inline const char* const Int10 = Int(10);
}  // namespace Post

// Reply of the account operations (registration, login, name and slot updates).
struct User : UtilityJsonObject {
  std::string deviceId;
  std::string countryCode;
  std::string userName;
  int int01 = 0, int02 = 0, int03 = 0, int04 = 0, int05 = 0;
  int int06 = 0, int07 = 0, int08 = 0, int09 = 0, int10 = 0;
  std::string resisteredId;

  User() = default;
  User(std::string deviceId_, std::string countryCode_, std::string userName_,
       std::string resisteredId_)
      : deviceId(std::move(deviceId_)),
        countryCode(std::move(countryCode_)),
        userName(std::move(userName_)),
        resisteredId(std::move(resisteredId_)) {}

  template <class V>
  void Fields(V& v) {
    UtilityJsonObject::Fields(v);
    v("deviceId", deviceId);
    v("countryCode", countryCode);
    v("userName", userName);
    int* slots[] = {&int01, &int02, &int03, &int04, &int05, &int06, &int07, &int08, &int09, &int10};
    for (int i = 0; i < 10; ++i) v(Post::Int(i + 1), *slots[i]);
    v("resisteredId", resisteredId);
  }
};

}  // namespace Zorvan::WebService
