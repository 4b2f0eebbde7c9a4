#pragma once
// The custom web service's client: registration, login, the user name, ten number slots, the
// daily visit, free-form history records and stage statistics. Every operation starts its request
// on the older request layer (no time limit) and hands it back, or none when that layer has no
// host in the scene (then nothing is called back).
//
// The account operations come in three forms, told apart by their arguments:
//   full   (device id, values, success, failure, finally)
//   device (values, success, failure, finally): the device id is Utility::DeviceId()
//   result (values, result): the reply read as a User, or nullptr; a readable reply is also
//          kept in Service::User
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/WebServiceRecords.h"
#include "engine/ResetForTests.h"
#include "foundation/ZorvanJsonOperation.h"

namespace Zorvan::WebService {

class Service {
 public:
  using Callback = Zorvan::JsonOperation::Callback;
  using Request = std::shared_ptr<Zorvan::JsonOperation>;
  using Result = std::function<void(const WebService::User* read)>;

  enum class StageResultType { None = 0, Success = 1, Failure = 2, Interruption = 3 };

  // The free-form history record; an absent value is left out of the form, field name and all,
  // an empty text is sent as an empty field.
  struct CommonHistory {
    std::optional<int> type;
    std::optional<std::string> string01, string02, string03;
    std::optional<int> int01, int02, int03, int04, int05, int06, int07, int08, int09, int10;
    std::optional<int> int11, int12, int13, int14, int15, int16, int17, int18, int19, int20;
    std::optional<int> int21, int22, int23, int24, int25, int26, int27, int28, int29, int30;

    // int01 .. int30 by number (1 to 30).
    std::optional<int>& Int(int n);
    const std::optional<int>& Int(int n) const;
  };

  // The last account reply that could be read: its device id, country, name and registered id.
  static inline std::optional<WebService::User> User;

  static Request UserRegister(Result result);
  static Request UserRegister(Callback success, Callback failure, Callback finally);
  static Request UserRegister(const std::string& deviceId, const std::string& countryCode,
                              const std::string& userName, int appVer, const std::string& model,
                              Callback success, Callback failure, Callback finally);

  static Request UserLogin(Result result);
  static Request UserLogin(Callback success, Callback failure, Callback finally);
  static Request UserLogin(const std::string& deviceId, int appVer, Callback success,
                           Callback failure, Callback finally);

  static Request UpdateUserName(const std::string& userName, Result result);
  static Request UpdateUserName(const std::string& userName, Callback success, Callback failure,
                                Callback finally);
  static Request UpdateUserName(const std::string& deviceId, const std::string& userName,
                                Callback success, Callback failure, Callback finally);

  // The ten number slots: slot n posts "deviceId" and "int0n" to "user/updateInt0n".
  static Request UpdateInt(int slot, int value, Result result);
  static Request UpdateInt(int slot, int value, Callback success, Callback failure,
                           Callback finally);
  static Request UpdateInt(int slot, const std::string& deviceId, int value, Callback success,
                           Callback failure, Callback finally);
#define FIZZMELT_UPDATE_INT(N)                                                                   \
  static Request UpdateInt##N(int value, Result result) {                                        \
    return UpdateInt(1##N - 100, value, std::move(result));                                      \
  }                                                                                              \
  static Request UpdateInt##N(int value, Callback success, Callback failure, Callback finally) { \
    return UpdateInt(1##N - 100, value, std::move(success), std::move(failure),                  \
                     std::move(finally));                                                        \
  }                                                                                              \
  static Request UpdateInt##N(const std::string& deviceId, int value, Callback success,          \
                              Callback failure, Callback finally) {                              \
    return UpdateInt(1##N - 100, deviceId, value, std::move(success), std::move(failure),        \
                     std::move(finally));                                                        \
  }
  FIZZMELT_UPDATE_INT(01)
  FIZZMELT_UPDATE_INT(02)
  FIZZMELT_UPDATE_INT(03)
  FIZZMELT_UPDATE_INT(04)
  FIZZMELT_UPDATE_INT(05)
  FIZZMELT_UPDATE_INT(06)
  FIZZMELT_UPDATE_INT(07)
  FIZZMELT_UPDATE_INT(08)
  FIZZMELT_UPDATE_INT(09)
  FIZZMELT_UPDATE_INT(10)
#undef FIZZMELT_UPDATE_INT

  static Request UpdateUserDailyHistory(Callback success, Callback failure, Callback finally);
  static Request UpdateUserDailyHistory(const std::string& deviceId, Callback success,
                                        Callback failure, Callback finally);

  static Request InsertCommonHistory(const CommonHistory& record, Callback success = nullptr,
                                     Callback failure = nullptr, Callback finally = nullptr);
  // `playTime` in whole seconds; an absent int01 .. int05 goes as an empty field.
  static Request AddStageHistoryPlay(int stageId, int stageVer, int playTime,
                                     StageResultType resultType, std::optional<int> int01,
                                     std::optional<int> int02, std::optional<int> int03,
                                     std::optional<int> int04, std::optional<int> int05,
                                     Callback success = nullptr, Callback failure = nullptr,
                                     Callback finally = nullptr);
  static Request UpdateStageHistoryContinue(int stageId, int stageVer, Callback success = nullptr,
                                            Callback failure = nullptr, Callback finally = nullptr);

 private:
  static Callback ResultHandling(Result result);
};

inline engine::ResetForTests resetServiceUser{[] { Service::User.reset(); }};

}  // namespace Zorvan::WebService
