#pragma once
// The game server's account operations: the full backup upload, the delete-flag reset, the
// restore request and the two steps of a device transfer. Each builds its form, starts it on the
// main request layer and hands back the started request (none, with nothing called back, when
// the layer has no host). The callbacks come first and any may be empty; the replies are read
// with `GetJson<T>()` into the records of ServiceReplies.h. Callers check the replies.
#include <memory>
#include <string>

#include "data/ServiceReplies.h"
#include "foundation/WebCallJsonOperation.h"

class Service {
 public:
  using JsonOperation = Velmora::SceneScript::WebCall::Json::JsonOperation;
  using Callback = JsonOperation::Callback;
  using Request = std::shared_ptr<JsonOperation>;

  // The backup of the player record. `eventId` goes under "user_state08" when it is above 0 and
  // under the blank name " " otherwise; `playTime` is sent in whole seconds.
  static Request UpdateUserStatus(Callback success, Callback failure, Callback finally,
                                  const std::string& appVer, const std::string& deviceId,
                                  const std::string& country, const std::string& userName,
                                  int stage, double playTime, int eventStars, int star, int level,
                                  int tapPoints, int eventId, const std::string& userAchieve,
                                  const std::string& userEvent, const std::string& userDifficult,
                                  const std::string& userItems, bool notificationFlag,
                                  const std::string& comment);
  // Clears the server's delete flag (same path as the upload).
  static Request UpdateUserStatusDeleteFlg(Callback success, Callback failure, Callback finally,
                                           const std::string& deviceId);
  static Request LoadUserStatusKestrin12B(Callback success, Callback failure, Callback finally,
                                          const std::string& deviceId);
  // The restore: the reply is a MainManagerReplies::UserStatusItems.
  static Request LoadUserStatusKestrin12C(Callback success, Callback failure, Callback finally,
                                          const std::string& deviceId);
  // Old device: a transfer code (DeviceChangeCodeReplies::ChangeCode).
  static Request DeviceLoadChangeCode(Callback success, Callback failure, Callback finally,
                                      const std::string& deviceId);
  // New device: take the account over (DeviceChangeCodeReplies::IsComplete).
  static Request DeviceExecuteDeviceChange(Callback success, Callback failure, Callback finally,
                                           const std::string& deviceId,
                                           const std::string& invitationCode,
                                           const std::string& changeCode);

  // Seconds of play time as the upload writes them: truncated toward zero, 0 for a value that
  // is not a finite number, held inside the 64-bit range.
  static std::string WholeSeconds(double seconds);
};
