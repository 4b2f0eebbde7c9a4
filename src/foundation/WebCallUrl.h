/*
 * Builds the full address of each web service operation by joining the server location, a common
 * root and the operation's own path. Every function goes through Main(), so a change of location
 * or root reaches all of them, and no address is cached. The first part of a path groups the
 * operations: user, battle, history, device, referrer and battle_w. The function names often
 * differ from the paths, so search by path when matching a call to the server side.
 */
#pragma once
// The addresses of the game's web service: the server location (a setting, see ServerLocation)
// followed by "/Fizzmelt_2Web/rest" and the operation's path. The paths are case-sensitive as
// written. Each address is read when called, so a location set at start-up is always used.
#include <string>

#include "foundation/ServerLocation.h"

namespace Velmora::SceneScript::WebCall::Json {

struct URL {
  // Starts with a slash and ends without one, as each operation path brings its own leading slash.
  static constexpr const char* kRoot = "/Fizzmelt_2Web/rest";
  // A plain join with no clean-up: a base location ending in a slash would give a double slash
  // before the root.
  static std::string Main() { return ServerLocation::BaseUrl() + kRoot; }

  static std::string UpdateUserStatus() { return Main() + "/user/updateUserStatus"; }
  static std::string InsertUserScore() { return Main() + "/battle/insertUserScore"; }
  static std::string LoadRankingList() { return Main() + "/battle/loadRankingList"; }
  static std::string InsertUserLogin() { return Main() + "/history/insertUserLogin"; }
  // The three InsertUserAction functions lead to three separate operations, so one cannot stand in
  // for another.
  static std::string InsertUserAction() { return Main() + "/history/insertUserAction"; }
  static std::string InsertUserAction2() { return Main() + "/history/insertUserAction2"; }
  static std::string InsertUserAction2_2() { return Main() + "/history/insertUserAction2_2"; }
  // LoadAdStatus and LoadAdStatusById are found under user, while LoadAdReferrerType further down
  // has a group of its own.
  static std::string LoadAdStatus() { return Main() + "/user/loadAdStatus"; }
  static std::string LoadAdStatusById() { return Main() + "/user/loadAdStatusById"; }
  static std::string LoadIncentiveFlgResource() {
    return Main() + "/user/loadIncentiveFlgResource";
  }
  // The path says checkUtil, which the function name does not show.
  static std::string UtilFlags() { return Main() + "/user/checkUtil"; }
  // Stored under history, unlike the item and present requests around it that go to user or
  // battle.
  static std::string InsertUserItems() { return Main() + "/history/insertUserItems"; }
  static std::string LoadStarRankingList() { return Main() + "/battle/loadStarRankingList"; }
  static std::string RequestPresentList() { return Main() + "/user/requestPresentList"; }
  static std::string RequestPresentHistory() { return Main() + "/user/requestPresentHistory"; }
  static std::string RequestPresentItem() { return Main() + "/user/requestPresentItem"; }
  static std::string LoadDateTime() { return Main() + "/battle/loadDateTime"; }
  // The last part of this path and of the next three starts with a capital L, while
  // insertEventUserScore and the other battle paths start in lower case. Since case matters,
  // evening them out would change the address.
  static std::string LoadCurrentEvent() { return Main() + "/battle/LoadCurrentEvent"; }
  static std::string LoadEventRewards() { return Main() + "/battle/LoadEventRewards"; }
  static std::string LoadEventUserRank() { return Main() + "/battle/LoadEventUserRank"; }
  static std::string LoadEventUserRank2() { return Main() + "/battle/LoadEventUserRank2"; }
  static std::string InsertEventUserScore() { return Main() + "/battle/insertEventUserScore"; }
  static std::string LoadUserStatusKestrin12B() {
    return Main() + "/user/loadUserStatusKestrin12b";
  }
  static std::string LoadUserStatusKestrin12C() {
    return Main() + "/user/loadUserStatusKestrin12d";
  }
  // From here to UpdateToyStatus each kind of object has its own operation under user;
  // UpdateCatStatus2 is a second one for cats beside the first.
  static std::string UpdateCatStatus() { return Main() + "/user/updateCatStatus"; }
  static std::string UpdateCatStatus2() { return Main() + "/user/updateCatStatus2"; }
  static std::string UpdateHouseStatus() { return Main() + "/user/updateHouseStatus"; }
  static std::string UpdateBowlStatus() { return Main() + "/user/updateBowlStatus"; }
  static std::string UpdateFroolStatus() { return Main() + "/user/updateFroolStatus"; }
  static std::string UpdateTrimStatus() { return Main() + "/user/updateTrimStatus"; }
  static std::string UpdateCurtainStatus() { return Main() + "/user/updateCurtainStatus"; }
  static std::string UpdateFoodStatus() { return Main() + "/user/updateFoodStatus"; }
  static std::string UpdateWallStatus() { return Main() + "/user/updateWallStatus"; }
  static std::string UpdateWindowStatus() { return Main() + "/user/updateWindowStatus"; }
  static std::string UpdateMatStatus() { return Main() + "/user/updateMatStatus"; }
  static std::string UpdateDangleStatus() { return Main() + "/user/updateDangleStatus"; }
  static std::string UpdateToyStatus() { return Main() + "/user/updateToyStatus"; }
  // The Device prefix of these two names stands for the device group and is not repeated in the
  // first path: DeviceLoadChangeCode ends in /device/loadChangeCode.
  static std::string DeviceLoadChangeCode() { return Main() + "/device/loadChangeCode"; }
  static std::string DeviceExecuteDeviceChange() { return Main() + "/device/executeDeviceChange"; }
  static std::string LoadProductInfo() { return Main() + "/user/loadProductInfo"; }
  static std::string LoadAdReferrerType() { return Main() + "/referrer/loadAdReferrerType"; }
  // The path asks for an invited friend id list, and the next one has "User" in the middle, so
  // neither can be derived from its function name.
  static std::string GetFBAlreadyInvitedIds() { return Main() + "/user/getFBInvitedFriendIdList"; }
  static std::string InsertFBInvitation() { return Main() + "/user/insertUserFBInvitation"; }
  // Named as an insert, but the operation called is updateDeviceTokenStatus.
  static std::string InsertDeviceToken() { return Main() + "/user/updateDeviceTokenStatus"; }
  // The W prefix selects the battle_w group. Its operations are separate from those in battle even
  // where the last part is the same, as with insertUserScore and loadDateTime. Its event paths
  // start in lower case: loadEventRewards here, LoadEventRewards in battle.
  static std::string WLoadEventInfo() { return Main() + "/battle_w/loadEventInfo"; }
  static std::string WLoadEventRewards() { return Main() + "/battle_w/loadEventRewards"; }
  static std::string WLoadEventUserRank() { return Main() + "/battle_w/loadEventUserRank"; }
  static std::string WInsertUserScore() { return Main() + "/battle_w/insertUserScore"; }
  static std::string WLoadDateTime() { return Main() + "/battle_w/loadDateTime"; }
  static std::string LoadBadgeRankingList() { return Main() + "/battle/loadBadgeRankingList"; }
  // Goes to battle like the other score operations, not to user where the status updates are.
  static std::string UpdateUserScore2() { return Main() + "/battle/updateUserScore2"; }
  static std::string LoadUserRank2() { return Main() + "/battle/loadUserRank2"; }
};

}  // namespace Velmora::SceneScript::WebCall::Json
