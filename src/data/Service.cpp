/*
 * Turns each account operation of the game server into one web request. The public methods pair a
 * URL with a list of form fields and pass both, with the three callbacks, to the file-local Send,
 * which creates the request, starts it and returns it. Nothing is remembered between calls, so an
 * operation is followed through its callbacks and the returned request. Play time passes through
 * WholeSeconds first, so the upload carries an integer.
 */
#include "data/Service.h"

#include <cmath>

#include "foundation/WebCallJsonManager.h"
#include "foundation/WebCallPost.h"
#include "foundation/WebCallUrl.h"

namespace {

namespace web = Velmora::SceneScript::WebCall::Json;

// Create may give back null; Start is then skipped and the null goes on to the caller, who must
// test the request before using it. The callbacks are taken by value and moved along, so one call
// hands each of them over once.
Service::Request Send(const std::string& url, Service::Callback success, Service::Callback failure,
                      Service::Callback finally, const web::JsonOperation::Fields& fields) {
  auto op = web::JsonManager::Create(url, std::move(success), std::move(failure),
                                     std::move(finally), fields);
  if (op) op->Start();
  return op;
}

}  // namespace

// Drops the fraction without rounding: 12.9 becomes 12 and -3.7 becomes -3.
std::string Service::WholeSeconds(double seconds) {
  // Has to come first: NaN compares false with both limits below and would reach the integer cast,
  // which is undefined for it.
  if (!std::isfinite(seconds)) return "0";
  double whole = std::trunc(seconds);
  // The largest double below 2^63; anything beyond is held there rather than overflowing.
  constexpr double kMax = 9223372036854774784.0;
  // The clamp must precede the cast, since converting a double outside the range of long long is
  // undefined. 1e300 ends up as 9223372036854774784, which is 2^63 - 1024.
  if (whole > kMax) whole = kMax;
  if (whole < -kMax) whole = -kMax;
  return RequestField::NumberText(static_cast<long long>(whole));
}

Service::Request Service::UpdateUserStatus(
    Callback success, Callback failure, Callback finally, const std::string& appVer,
    const std::string& deviceId, const std::string& country, const std::string& userName, int stage,
    double playTime, int eventStars, int star, int level, int tapPoints, int eventId,
    const std::string& userAchieve, const std::string& userEvent, const std::string& userDifficult,
    const std::string& userItems, bool notificationFlag, const std::string& comment) {
  using namespace web;
  // The list alternates name and value, so entries must be added or removed in pairs or the later
  // values shift under wrong names. The eventId pair is sent in both cases and only its name
  // changes: 7 goes out as UserState8 = 7, 0 as " " = 0.
  return Send(URL::UpdateUserStatus(), std::move(success), std::move(failure), std::move(finally),
              {Post::AppVerStr,
               appVer,
               Post::DeviceID,
               deviceId,
               Post::CountryCode,
               country,
               Post::UserName,
               userName,
               Post::UserState1,
               stage,
               Post::UserState2,
               WholeSeconds(playTime),
               Post::UserState3,
               eventStars,
               Post::UserState4,
               star,
               Post::UserState5,
               level,
               Post::UserState7,
               tapPoints,
               eventId > 0 ? Post::UserState8 : " ",
               eventId,
               Post::UserAchieve,
               userAchieve,
               Post::UserEvent,
               userEvent,
               Post::UserDifficult,
               userDifficult,
               Post::UserItems,
               userItems,
               Post::PushFlag,
               notificationFlag ? "1" : "0",
               Post::Comment,
               comment});
}

Service::Request Service::UpdateUserStatusDeleteFlg(Callback success, Callback failure,
                                                    Callback finally, const std::string& deviceId) {
  using namespace web;
  // Sends just the device and the flag, so no other part of the player record travels with this
  // request.
  return Send(URL::UpdateUserStatus(), std::move(success), std::move(failure), std::move(finally),
              {Post::DeviceID, deviceId, Post::DeleteFlg, "0"});
}

Service::Request Service::LoadUserStatusKestrin12B(Callback success, Callback failure,
                                                   Callback finally, const std::string& deviceId) {
  using namespace web;
  // Same form as LoadUserStatusKestrin12C; the URL alone tells the two requests apart.
  return Send(URL::LoadUserStatusKestrin12B(), std::move(success), std::move(failure),
              std::move(finally), {Post::DeviceID, deviceId});
}

Service::Request Service::LoadUserStatusKestrin12C(Callback success, Callback failure,
                                                   Callback finally, const std::string& deviceId) {
  using namespace web;
  return Send(URL::LoadUserStatusKestrin12C(), std::move(success), std::move(failure),
              std::move(finally), {Post::DeviceID, deviceId});
}

Service::Request Service::DeviceLoadChangeCode(Callback success, Callback failure, Callback finally,
                                               const std::string& deviceId) {
  using namespace web;
  return Send(URL::DeviceLoadChangeCode(), std::move(success), std::move(failure),
              std::move(finally), {Post::DeviceID, deviceId});
}

Service::Request Service::DeviceExecuteDeviceChange(Callback success, Callback failure,
                                                    Callback finally, const std::string& deviceId,
                                                    const std::string& invitationCode,
                                                    const std::string& changeCode) {
  using namespace web;
  // Both codes are passed on as given, with no check for empty text here; a refusal shows up in
  // the reply's errorCode.
  return Send(URL::DeviceExecuteDeviceChange(), std::move(success), std::move(failure),
              std::move(finally),
              {Post::DeviceID, deviceId, Post::InvitationCode, invitationCode, Post::ChangeCode,
               changeCode});
}
