/*
 * Turns service calls into form posts. The short forms of an operation fill in the device data and
 * pass on to the full form, which lists field names and values in turn and gives them to Send; the
 * result forms wrap their handler with ResultHandling and pass it as `finally`. Send creates the
 * operation, starts it and returns it. The one state kept between calls is Service::User, which
 * ResultHandling replaces whenever a reply can be read as a User.
 */
#include "data/WebService.h"

#include <array>

#include "foundation/Utility.h"
#include "foundation/ZorvanJsonManager.h"
#include "foundation/ZorvanUrl.h"

namespace Zorvan::WebService {
namespace {

using Fields = Zorvan::JsonOperation::Fields;

// The common exit of all operations here. The callbacks are moved into the new operation, so the
// caller's copies are spent even when no operation comes back.
Service::Request Send(const std::string& url, Service::Callback success, Service::Callback failure,
                      Service::Callback finally, const Fields& fields) {
  auto op = Zorvan::JsonManager::Create(url, std::move(success), std::move(failure),
                                        std::move(finally), fields);
  // Without an operation there is nothing to start, and the null goes back to the caller, who must
  // test the request before using it.
  if (op) op->Start();
  return op;
}

// Slots have separate addresses, so the slot number picks both the URL here and the field name in
// UpdateInt; the two must stay in step.
std::string SlotUrl(int slot) {
  switch (slot) {
    case 1:
      return Url::UpdateInt01();
    case 2:
      return Url::UpdateInt02();
    case 3:
      return Url::UpdateInt03();
    case 4:
      return Url::UpdateInt04();
    case 5:
      return Url::UpdateInt05();
    case 6:
      return Url::UpdateInt06();
    case 7:
      return Url::UpdateInt07();
    case 8:
      return Url::UpdateInt08();
    case 9:
      return Url::UpdateInt09();
    case 10:
      return Url::UpdateInt10();
    // UpdateInt turns away numbers outside 1 to 10 before it asks for a URL.
    default:
      return "";
  }
}

}  // namespace

// Builds a table of pointers to this object's own fields, so the reference returned is the live
// field and can be assigned through. The order of the table is the numbering: Int(12) takes index
// 11, which is int12.
std::optional<int>& Service::CommonHistory::Int(int n) {
  std::array<std::optional<int>*, 30> slots = {
      &int01, &int02, &int03, &int04, &int05, &int06, &int07, &int08, &int09, &int10,
      &int11, &int12, &int13, &int14, &int15, &int16, &int17, &int18, &int19, &int20,
      &int21, &int22, &int23, &int24, &int25, &int26, &int27, &int28, &int29, &int30};
  // at() checks the index: 31 gives index 30 and 0 wraps to a huge size_t, and both throw
  // std::out_of_range instead of touching other memory.
  return *slots.at(static_cast<size_t>(n - 1));
}

const std::optional<int>& Service::CommonHistory::Int(int n) const {
  // Casting const away is harmless because the other overload only collects addresses and writes
  // nothing; the result becomes const again on return.
  return const_cast<CommonHistory*>(this)->Int(n);
}

// Makes the callback for the result forms. It owns the moved-in handler, so the caller's one need
// not outlive the request.
Service::Callback Service::ResultHandling(Result result) {
  return [result = std::move(result)](Zorvan::JsonOperation& op) {
    const WebService::User* read = op.GetJson<WebService::User>();
    // The kept copy has the four texts; its int01 .. int10 stay 0 because this constructor doesn't
    // take them, so slot values must be read from `read`. An unreadable reply leaves the earlier
    // User in place.
    if (read) {
      Service::User =
          WebService::User(read->deviceId, read->countryCode, read->userName, read->resisteredId);
    }
    // Called after Service::User is set, so the handler can already rely on it. The handler may be
    // empty, and it must cope with a null `read`.
    if (result) result(read);
  };
}

// ---- registration

Service::Request Service::UserRegister(Result result) {
  // The handler goes in as `finally`, with no success or failure callback, so one function deals
  // with the reply.
  return UserRegister(nullptr, nullptr, ResultHandling(std::move(result)));
}

Service::Request Service::UserRegister(Callback success, Callback failure, Callback finally) {
  // The device values are read at the moment of the call. The user name goes out empty;
  // UpdateUserName is the operation that sends a given one.
  return UserRegister(Utility::DeviceId(), Utility::CountryCodeSim(), "", Utility::VersionCode(),
                      Utility::DeviceModel(), std::move(success), std::move(failure),
                      std::move(finally));
}

Service::Request Service::UserRegister(const std::string& deviceId, const std::string& countryCode,
                                       const std::string& userName, int appVer,
                                       const std::string& model, Callback success, Callback failure,
                                       Callback finally) {
  // Names and values alternate in this flat list, so a value left out would shift every pair after
  // it.
  return Send(Url::UserRegister(), std::move(success), std::move(failure), std::move(finally),
              {Post::DeviceId, deviceId, Post::CountryCode, countryCode, Post::UserName, userName,
               Post::AppVer, appVer, Post::Model, model});
}

// ---- login

Service::Request Service::UserLogin(Result result) {
  return UserLogin(nullptr, nullptr, ResultHandling(std::move(result)));
}

Service::Request Service::UserLogin(Callback success, Callback failure, Callback finally) {
  return UserLogin(Utility::DeviceId(), Utility::VersionCode(), std::move(success),
                   std::move(failure), std::move(finally));
}

Service::Request Service::UserLogin(const std::string& deviceId, int appVer, Callback success,
                                    Callback failure, Callback finally) {
  // Login sends less than registration: the device id and the app version, without country, name
  // or model.
  return Send(Url::UserLogin(), std::move(success), std::move(failure), std::move(finally),
              {Post::DeviceId, deviceId, Post::AppVer, appVer});
}

// ---- user name

Service::Request Service::UpdateUserName(const std::string& userName, Result result) {
  return UpdateUserName(Utility::DeviceId(), userName, nullptr, nullptr,
                        ResultHandling(std::move(result)));
}

Service::Request Service::UpdateUserName(const std::string& userName, Callback success,
                                         Callback failure, Callback finally) {
  return UpdateUserName(Utility::DeviceId(), userName, std::move(success), std::move(failure),
                        std::move(finally));
}

Service::Request Service::UpdateUserName(const std::string& deviceId, const std::string& userName,
                                         Callback success, Callback failure, Callback finally) {
  return Send(Url::UpdateUserName(), std::move(success), std::move(failure), std::move(finally),
              {Post::DeviceId, deviceId, Post::UserName, userName});
}

// ---- number slots

Service::Request Service::UpdateInt(int slot, int value, Result result) {
  // The slot comes first in each form, and the full form checks it, so a bad slot returns null
  // from here as well.
  return UpdateInt(slot, Utility::DeviceId(), value, nullptr, nullptr,
                   ResultHandling(std::move(result)));
}

Service::Request Service::UpdateInt(int slot, int value, Callback success, Callback failure,
                                    Callback finally) {
  return UpdateInt(slot, Utility::DeviceId(), value, std::move(success), std::move(failure),
                   std::move(finally));
}

Service::Request Service::UpdateInt(int slot, const std::string& deviceId, int value,
                                    Callback success, Callback failure, Callback finally) {
  // No callback runs in this case, `finally` included. The check also keeps Post::Int from being
  // asked for a number it has no name for.
  if (slot < 1 || slot > 10) return nullptr;  // only the ten slots exist
  // Slot 3 posts its value as "int03" to the third URL.
  return Send(SlotUrl(slot), std::move(success), std::move(failure), std::move(finally),
              {Post::DeviceId, deviceId, Post::Int(slot), value});
}

// ---- history

Service::Request Service::UpdateUserDailyHistory(Callback success, Callback failure,
                                                 Callback finally) {
  return UpdateUserDailyHistory(Utility::DeviceId(), std::move(success), std::move(failure),
                                std::move(finally));
}

Service::Request Service::UpdateUserDailyHistory(const std::string& deviceId, Callback success,
                                                 Callback failure, Callback finally) {
  // Carries no date or count; the device id is the whole form.
  return Send(Url::UpdateUserDailyHistory(), std::move(success), std::move(failure),
              std::move(finally), {Post::DeviceId, deviceId});
}

Service::Request Service::InsertCommonHistory(const CommonHistory& record, Callback success,
                                              Callback failure, Callback finally) {
  // The older layer leaves a pair with an absent value out.
  Fields fields = {Post::Type,     record.type,     Post::String01, record.string01,
                   Post::String02, record.string02, Post::String03, record.string03};
  // Adds a name and a value per number, 30 pairs after the four above, which makes 68 entries.
  // Both must be added in the same pass to keep the list paired. Post::Int and record.Int share
  // the range 1 to 30, so neither fails inside this loop.
  for (int n = 1; n <= 30; ++n) {
    fields.emplace_back(Post::Int(n));
    fields.emplace_back(record.Int(n));
  }
  return Send(Url::InsertCommonHistory(), std::move(success), std::move(failure),
              std::move(finally), fields);
}

Service::Request Service::AddStageHistoryPlay(int stageId, int stageVer, int playTime,
                                              StageResultType resultType, std::optional<int> int01,
                                              std::optional<int> int02, std::optional<int> int03,
                                              std::optional<int> int04, std::optional<int> int05,
                                              Callback success, Callback failure,
                                              Callback finally) {
  // These five go as text before they reach the layer: absent means an empty field, not none.
  auto text = [](const std::optional<int>& v) {
    return v ? RequestField::NumberText(*v) : std::string();
  };
  // The result goes as its enum number, for example 2 for Failure, so renumbering StageResultType
  // would change what is sent. No device id goes along, unlike in the account operations.
  return Send(
      Url::AddStageHistoryPlay(), std::move(success), std::move(failure), std::move(finally),
      {Post::StageId, stageId, Post::StageVer, stageVer, Post::PlayTime, playTime, Post::ResultType,
       static_cast<int>(resultType), Post::Int01, text(int01), Post::Int02, text(int02),
       Post::Int03, text(int03), Post::Int04, text(int04), Post::Int05, text(int05)});
}

// Identifies the stage by id and version alone, without a device id or play time.
Service::Request Service::UpdateStageHistoryContinue(int stageId, int stageVer, Callback success,
                                                     Callback failure, Callback finally) {
  return Send(Url::UpdateStageHistoryContinue(), std::move(success), std::move(failure),
              std::move(finally), {Post::StageId, stageId, Post::StageVer, stageVer});
}

}  // namespace Zorvan::WebService
