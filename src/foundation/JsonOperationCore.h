#pragma once
// What the main and the older request layers share: one form POST (or GET without fields)
// answered with a JSON object, polled once per frame by a task on a host component, with
// success / failure / finally callback lists and a one-slot typed reader of the reply.
// `Op` is the concrete operation class (CRTP); it supplies its host and its texts.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Http.h"
#include "engine/Json.h"
#include "engine/Redact.h"
#include "engine/Task.h"
#include "foundation/Debug.h"
#include "foundation/Global.h"
#include "foundation/RequestField.h"

namespace foundation {

enum class RequestMode { None = 0, Connect = 1, Success = 2, Failure = 3 };
enum class RequestStatus {
  Pending = 0,
  Error = 1,
  WebCallError = 2,
  Maintenance = 3,
  ServerError = 4,
  DeficitJson = 5,
  TimeOut = 6
};

// The texts and rules in which the two layers differ.
struct RequestRules {
  bool dropAbsentValues = false;  // older layer: a pair with an absent value is not sent at all
  const char* mapFailed = "FormatException: Input string was not in the correct format";
  bool mapFailedRepeatsReply = false;
  const char* castFailed = "JSONキャスト失敗 : ";
  // A request whose field of this name is empty waits while the device id is pending
  // (Global::deviceIdPending), then goes with the id, or fails unsent when none came.
  const char* deviceField = nullptr;
};

template <class Op>
class JsonOperationCore : public std::enable_shared_from_this<Op> {
 public:
  using Callback = std::function<void(Op&)>;
  using CallbackList = std::optional<std::vector<Callback>>;
  using Fields = std::vector<RequestField>;
  using FieldTable = std::vector<std::pair<std::string, std::optional<std::string>>>;

  std::shared_ptr<engine::HttpTransfer> webCall;
  std::optional<engine::HttpForm> form;
  std::string url;
  std::optional<FieldTable> post;
  RequestMode mode = RequestMode::None;
  CallbackList success, failure, finally;
  std::function<bool(Op&)> addJudge;
  bool isComplete = false;
  bool isRegister = false;
  std::any send;
  RequestStatus status = RequestStatus::Pending;

  // ---- callbacks
  template <class... C>
  void AddSuccess(C&&... calls) {
    Append(success, std::forward<C>(calls)...);
  }
  template <class... C>
  void AddFailure(C&&... calls) {
    Append(failure, std::forward<C>(calls)...);
  }
  template <class... C>
  void AddFinally(C&&... calls) {
    Append(finally, std::forward<C>(calls)...);
  }

  // Runs each callback in order; one appended during the run runs too.
  void ActionListExecute(CallbackList& list) {
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
      Callback call = (*list)[i];
      if (call) call(self());
    }
  }

  // ---- fields (before Start)
  void AddWebCallForm(const Fields& fields) {
    if (fields.empty()) return;
    DictionaryToWebCallForm(fields);
  }
  void RemoveAtWebCallForm(const std::vector<std::string>& names) {
    if (names.empty() || !post) return;
    for (auto& name : names) {
      if (name.empty()) continue;
      std::erase_if(*post, [&](auto& e) { return e.first == name; });
    }
    RebuildForm();
  }
  // Adds the name/value pairs to the field table and rebuilds the form.
  bool DictionaryToWebCallForm(const Fields& fields) {
    if (fields.empty()) {
      Debug::Log("formが設定されていません。");
      return false;
    }
    if (Op::Rules().dropAbsentValues && !post) post.emplace();
    if (fields.size() % 2 != 0) {
      engine::Log::Error("Hash requires an even number of arguments!");
      oddFields_ = true;
      return false;
    }
    if (!post) post.emplace();
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
      if (Op::Rules().dropAbsentValues && !fields[i + 1].present()) continue;
      Put(fields[i].text(), fields[i + 1].value());
    }
    RebuildForm();
    return true;
  }

  // ---- the reply
  // The transfer exists, its text is not empty, begins with "{" and ends with "}".
  bool IsJson() const {
    if (!webCall) return false;
    const std::string& t = webCall->text();
    return !t.empty() && t.front() == '{' && t.back() == '}';
  }

  // The reply as a record of type T (cached until another type is asked for), or none.
  template <class T>
  T* GetJson() {
    if (!webCall || !webCall->done() || !webCall->error().empty() || webCall->text().empty() ||
        !IsJson()) {
      return nullptr;
    }
    if (json_ && jsonType_ == std::type_index(typeid(T))) return static_cast<T*>(json_.get());
    Debug::Log(engine::MaskedReply(webCall->text()));
    auto record = std::make_shared<T>();
    std::string why;
    bool mapped = parsed_ ? engine::JsonRead(*parsed_, *record, &why) : false;
    if (!mapped) {
      Debug::LogError(Op::Rules().mapFailed);
      if (Op::Rules().mapFailedRepeatsReply) Debug::LogError(engine::MaskedReply(webCall->text()));
      Debug::LogError(std::string(Op::Rules().castFailed) + typeid(T).name());
      return nullptr;
    }
    json_ = record;
    jsonType_ = std::type_index(typeid(T));
    return record.get();
  }

  // The request, one line each: address, error or reply, then the fields (secrets masked).
  void DebugLog() const {
    if (!webCall) {
      Debug::Log("webCallの参照がありません。");
      return;
    }
    Debug::Log(webCall->url());
    Debug::Log(webCall->error().empty() ? engine::MaskedReply(webCall->text()) : webCall->error());
    if (post) {
      for (auto& [name, value] : *post)
        Debug::Log(name + " : " + engine::MaskedValue(name, value.value_or("")));
    }
  }

  // Seconds after its sending at which an unfinished request fails; none: the HTTP client's own.
  std::optional<double> timeLimit;

 protected:
  Op& self() { return static_cast<Op&>(*this); }

  // The constructor's work: without a host or an address the operation stays empty.
  bool Init(engine::Object* manager, const std::string& address, Callback onSuccess,
            Callback onFailure, Callback onFinally, const Fields& fields) {
    if (!manager) {
      Debug::LogError("JsonManagerの参照がありません。");
      return false;
    }
    if (address.empty()) {
      Debug::LogError("urlが設定されていません。");
      return false;
    }
    url = address;
    if (onSuccess) success.emplace(1, std::move(onSuccess));
    if (onFailure) failure.emplace(1, std::move(onFailure));
    if (onFinally) finally.emplace(1, std::move(onFinally));
    if (!fields.empty()) DictionaryToWebCallForm(fields);
    return true;
  }

  // Sends the request and starts the polling task on `host`.
  void StartOn(engine::Component* host) {
    if (!host) {
      Debug::Log("JsonManagerの参照がありません。");
      return;
    }
    engine::HttpRequest request;
    request.url = url;
    // A field table, even one whose pairs were all dropped, goes as a form post.
    request.method =
        form ? engine::HttpRequest::Method::PostForm : engine::HttpRequest::Method::Get;
    if (form) request.form = *form;
    // The client counts the limit from the moment the transfer is sent, not from its queueing.
    request.timeLimit = timeLimit;
    json_.reset();
    parsed_.reset();
    status = RequestStatus::Pending;
    mode = RequestMode::Connect;
    webCall.reset();
    if (oddFields_) {
      // an odd field array sends nothing
    } else if (WaitsForDeviceId()) {
      held_ = std::move(request);
    } else {
      webCall = engine::HttpClient::Shared().Start(std::move(request));
    }
    host->StartTask(Poll(this->shared_from_this()));
  }

 private:
  // Aborts a transfer whose task dies before it is judged (the host went away).
  struct AbortOnExit {
    Op* op;
    ~AbortOnExit() {
      if (op->webCall && !op->webCall->done()) op->webCall->Abort();
    }
  };

  bool WaitsForDeviceId() const {
    const char* field = Op::Rules().deviceField;
    if (!field || !Global::deviceIdPending || !Global::deviceId.empty() || !post) return false;
    for (auto& [name, value] : *post)
      if (name == field) return value.value_or("").empty();
    return false;
  }

  // A held request goes once the device id is known; without one (the login failed, or the
  // time limit passed) it fails unsent: a request without the id would be taken for another
  // player's.
  void SendHeld() {
    if (Global::deviceId.empty()) return;
    Put(Op::Rules().deviceField, Global::deviceId);
    RebuildForm();
    held_->form = *form;
    webCall = engine::HttpClient::Shared().Start(std::move(*held_));
  }

  static engine::Task Poll(std::shared_ptr<Op> op) {
    AbortOnExit guard{op.get()};
    op->isComplete = false;
    bool unsent = false;
    if (op->held_) {
      double end = engine::Clock::Monotonic() +
                   op->timeLimit.value_or(engine::HttpClient::kDefaultTimeLimit);
      while (Global::deviceIdPending && Global::deviceId.empty() &&
             engine::Clock::Monotonic() < end)
        co_await engine::NextFrame();
      op->SendHeld();
      op->held_.reset();
      unsent = !op->webCall;
    }
    if (unsent) {
      Debug::Log("no device id came; the request was not sent");
      op->status = RequestStatus::TimeOut;
      op->mode = RequestMode::Failure;
      op->RunGuarded(op->failure);
    } else if (op->oddFields_) {
      op->status = RequestStatus::Error;
      op->mode = RequestMode::Failure;
      op->RunGuarded(op->failure);
    } else if (op->webCall) {
      while (!op->webCall->done()) co_await engine::NextFrame();
      if (op->webCall->timedOut()) {
        if (op->addJudge) op->addJudge(*op);
        op->status = RequestStatus::TimeOut;
        op->mode = RequestMode::Failure;
        op->RunGuarded(op->failure);
        Debug::Log("タイムアウトしました。");
      } else {
        op->Judge();
      }
    }
    op->isComplete = true;
    op->RunGuarded(op->finally);
  }

  void Judge() {
    DebugLog();
    bool hasError = !webCall->error().empty();
    bool shaped = IsJson();
    if (shaped && !hasError) {
      std::string why;
      parsed_ = engine::ParseJsonObject(webCall->text(), &why);
    }
    bool isObject = parsed_.has_value();
    if (addJudge && addJudge(self()) && (hasError || isObject)) {
      mode = RequestMode::Failure;
      RunGuarded(failure);
      return;
    }
    if (hasError) {
      status = RequestStatus::WebCallError;
      mode = RequestMode::Failure;
      RunGuarded(failure);
    } else if (isObject) {
      mode = RequestMode::Success;
      RunGuarded(success);
    } else {
      mode = RequestMode::Failure;
      Debug::Log("Jsonのデシリアライズに失敗しました・");
      RunGuarded(failure);
    }
  }

  void RunGuarded(CallbackList& list) {
    try {
      ActionListExecute(list);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("a request callback failed: ") + e.what());
    } catch (...) {
      engine::Log::Error("a request callback failed");
    }
  }

  void Put(std::string name, std::optional<std::string> value) {
    for (auto& e : *post) {
      if (e.first == name) {
        e.second = std::move(value);
        return;
      }
    }
    post->emplace_back(std::move(name), std::move(value));
  }

  void RebuildForm() {
    engine::HttpForm f;
    for (auto& [name, value] : *post) f.emplace_back(name, value.value_or(""));
    form = std::move(f);
  }

  template <class... C>
  static void Append(CallbackList& list, C&&... calls) {
    if constexpr (sizeof...(C) > 0) {
      if (!list || list->empty()) list.emplace();
      (AppendOne(*list, std::forward<C>(calls)), ...);
    }
  }
  static void AppendOne(std::vector<Callback>& list, Callback call) {
    if (call) list.push_back(std::move(call));
  }

  std::shared_ptr<void> json_;
  std::type_index jsonType_ = std::type_index(typeid(void));
  std::optional<nlohmann::json> parsed_;
  bool oddFields_ = false;
  std::optional<engine::HttpRequest> held_;  // waiting for the device id
};

}  // namespace foundation
