#pragma once
// One request of the older request layer (the custom web service). As the main layer, except:
// a pair with an absent value is not sent at all, values of any type are sent as their text, and
// there is no time limit unless one is given (the transport still gives up connecting after 30 s).
// A request whose host goes away is aborted and calls nothing back.
#include <memory>
#include <optional>
#include <string>

#include "engine/Object.h"
#include "foundation/JsonOperationCore.h"

namespace Zorvan {

class JsonManager;

class JsonOperation : public foundation::JsonOperationCore<JsonOperation> {
 public:
  using Mode = foundation::RequestMode;
  using Status = foundation::RequestStatus;
  static constexpr float DefaultTimeLimit = 30;

  JsonOperation(JsonManager* manager, const std::string& url, std::optional<float> timeLimit,
                Callback success, Callback failure, Callback finally, const Fields& fields);

  void Start();
  bool IsJason() const { return IsJson(); }

  Mode CurrentMode() const { return mode; }
  void SetCurrentMode(Mode m) { mode = m; }
  bool IsComplete() const { return isComplete; }
  void SetIsComplete(bool on) { isComplete = on; }
  Status CurrentStatus() const { return status; }
  void SetCurrentStatus(Status s) { status = s; }
  std::optional<float> TimeLimit() const {
    return timeLimit ? std::optional<float>(static_cast<float>(*timeLimit)) : std::nullopt;
  }
  void SetTimeLimit(std::optional<float> seconds) {
    timeLimit = seconds ? std::optional<double>(*seconds) : std::nullopt;
  }

  JsonManager* manager() const;
  static const foundation::RequestRules& Rules();

 private:
  engine::Handle<engine::Object> manager_;
};

// The custom service's reply bases.
struct CommonJsonObject {
  bool status = false;
  bool eof = false;
  template <class V>
  void Fields(V& v) {
    v("status", status);
    v("eof", eof);
  }
};

struct UtilityJsonObject : CommonJsonObject {
  int count = 0;
  bool result = false;
  template <class V>
  void Fields(V& v) {
    CommonJsonObject::Fields(v);
    v("count", count);
    v("result", result);
  }
};

}  // namespace Zorvan
