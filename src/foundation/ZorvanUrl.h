/*
 * Builds each address anew on every call, asking ServerLocation for the base each time, so nothing
 * here holds on to an earlier location. Each operation's function joins its own path to Main(),
 * which joins the base and kRoot.
 */
#pragma once
// The addresses of the custom web service: the server location (a setting, see ServerLocation)
// followed by "/Fizzmelt_2CustomWeb/rest" and the operation's path.
#include <string>

#include "foundation/ServerLocation.h"

namespace Zorvan {

struct Url {
  // Opens with a slash and ends without one, and each path below brings its own; a base that ended
  // in a slash would put two in a row.
  static constexpr const char* kRoot = "/Fizzmelt_2CustomWeb/rest";
  static std::string Main() { return ServerLocation::BaseUrl() + kRoot; }

  // The path ends in 2, though the function's name does not.
  static std::string LoadAdTable() { return Main() + "/ad/loadAdTable2"; }
  static std::string UserRegister() { return Main() + "/user/register"; }
  static std::string UserLogin() { return Main() + "/user/login"; }
  static std::string UpdateUserName() { return Main() + "/user/updateUserName"; }
  // Ten separate operations follow, numbered with two digits from 01 to 10.
  static std::string UpdateInt01() { return Main() + "/user/updateInt01"; }
  static std::string UpdateInt02() { return Main() + "/user/updateInt02"; }
  static std::string UpdateInt03() { return Main() + "/user/updateInt03"; }
  static std::string UpdateInt04() { return Main() + "/user/updateInt04"; }
  static std::string UpdateInt05() { return Main() + "/user/updateInt05"; }
  static std::string UpdateInt06() { return Main() + "/user/updateInt06"; }
  static std::string UpdateInt07() { return Main() + "/user/updateInt07"; }
  static std::string UpdateInt08() { return Main() + "/user/updateInt08"; }
  static std::string UpdateInt09() { return Main() + "/user/updateInt09"; }
  static std::string UpdateInt10() { return Main() + "/user/updateInt10"; }
  static std::string InsertCommonHistory() { return Main() + "/history/insertCommonHistory"; }
  static std::string AddStageHistoryPlay() { return Main() + "/history/addStageHistoryPlay"; }
  static std::string UpdateStageHistoryContinue() {
    return Main() + "/history/updateStageHistoryContinue";
  }
  static std::string UpdateUserDailyHistory() { return Main() + "/history/updateUserDailyHistory"; }
  // This one and Tweet start from Main() too, so they reach the same server as the rest.
  static std::string SendMessage() { return Main() + "/line/sendMessage"; }
  static std::string Tweet() { return Main() + "/twitter/tweet"; }
};

}  // namespace Zorvan
