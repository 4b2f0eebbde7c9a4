/*
 * Keeps the text keys shared by both directions of the traffic: the Post names label the fields of
 * outgoing forms, and User::Fields pairs keys with members for the reply. Post::Int joins the two,
 * since code that loops over numbered fields gets its key there instead of spelling it out.
 */
#pragma once
// The custom web service's form-field names and the reply record of its account operations.
#include <string>

#include "foundation/ZorvanJsonOperation.h"

namespace Zorvan::WebService {

namespace Post {
// These strings go into the forms as they stand, so changing one changes the request even though
// the code still compiles.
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
// The number is padded to two digits, "int01" rather than "int1".
inline constexpr const char* Int01 = "int01";
inline constexpr const char* Int02 = "int02";
inline constexpr const char* Int03 = "int03";
inline constexpr const char* Int04 = "int04";
inline constexpr const char* Int05 = "int05";
inline constexpr const char* Int06 = "int06";
inline constexpr const char* Int07 = "int07";
inline constexpr const char* Int08 = "int08";
inline constexpr const char* Int09 = "int09";
inline constexpr const char* Int10 = "int10";
inline constexpr const char* Int11 = "int11";
inline constexpr const char* Int12 = "int12";
inline constexpr const char* Int13 = "int13";
inline constexpr const char* Int14 = "int14";
inline constexpr const char* Int15 = "int15";
inline constexpr const char* Int16 = "int16";
inline constexpr const char* Int17 = "int17";
inline constexpr const char* Int18 = "int18";
inline constexpr const char* Int19 = "int19";
inline constexpr const char* Int20 = "int20";
inline constexpr const char* Int21 = "int21";
inline constexpr const char* Int22 = "int22";
inline constexpr const char* Int23 = "int23";
inline constexpr const char* Int24 = "int24";
inline constexpr const char* Int25 = "int25";
inline constexpr const char* Int26 = "int26";
inline constexpr const char* Int27 = "int27";
inline constexpr const char* Int28 = "int28";
inline constexpr const char* Int29 = "int29";
inline constexpr const char* Int30 = "int30";
// "int01" .. "int30" by number; none outside 1 to 30.
inline const char* Int(int n) {
  // The position gives the number, so the order matters: Int(12) reads kNames[11], "int12".
  static constexpr const char* kNames[] = {Int01, Int02, Int03, Int04, Int05, Int06, Int07, Int08,
                                           Int09, Int10, Int11, Int12, Int13, Int14, Int15, Int16,
                                           Int17, Int18, Int19, Int20, Int21, Int22, Int23, Int24,
                                           Int25, Int26, Int27, Int28, Int29, Int30};
  // The caller has to rule out the null, since building a std::string from it is undefined
  // behaviour.
  return n >= 1 && n <= 30 ? kNames[n - 1] : nullptr;
}
}  // namespace Post

// Reply of the account operations (registration, login, name and slot updates).
struct User : UtilityJsonObject {
  std::string deviceId;
  std::string countryCode;
  std::string userName;
  // Stay 0 when the reply has no value for them or when the record is built with the four-text
  // constructor.
  int int01 = 0, int02 = 0, int03 = 0, int04 = 0, int05 = 0;
  int int06 = 0, int07 = 0, int08 = 0, int09 = 0, int10 = 0;
  // The member and its reply key below share this spelling.
  std::string resisteredId;

  User() = default;
  // Takes the texts by value and moves them in, so temporaries cost no extra copy.
  User(std::string deviceId_, std::string countryCode_, std::string userName_,
       std::string resisteredId_)
      : deviceId(std::move(deviceId_)),
        countryCode(std::move(countryCode_)),
        userName(std::move(userName_)),
        resisteredId(std::move(resisteredId_)) {}

  // Hands the visitor each key with a reference to its member, so a visitor can fill the record
  // through it. A new member has to be added here to take part.
  template <class V>
  void Fields(V& v) {
    // The base class describes its own fields first; without this call they would be left out.
    UtilityJsonObject::Fields(v);
    v("deviceId", deviceId);
    v("countryCode", countryCode);
    v("userName", userName);
    int* slots[] = {&int01, &int02, &int03, &int04, &int05, &int06, &int07, &int08, &int09, &int10};
    // Slots count from 0 and keys from 1: i = 0 pairs "int01" with int01, i = 9 pairs "int10" with
    // int10.
    for (int i = 0; i < 10; ++i) v(Post::Int(i + 1), *slots[i]);
    v("resisteredId", resisteredId);
  }
};

}  // namespace Zorvan::WebService
