#pragma once
// The typed request layer: one JsonController<T> is one request, sent when it is made. The reply
// is mapped onto T (a JsonBase record) and succeeds only when it is a JSON object whose `error`
// is empty and whose `eof` is true; the success callback gets the record. Array values are sent
// as repeated fields of one name. Polled once per frame on a hidden persistent host.
//
//   Zqv::Json::JsonController<Ranking> req(URL::LoadRankingList(),
//       [](const Ranking& r) { ... }, [] { ... },
//       {"device_id", id, "ids", std::vector<int>{1, 2, 3}});
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Http.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Redact.h"
#include "engine/Task.h"
#include "foundation/RequestField.h"

namespace Zqv::Json {

struct JsonBase {
  bool eof = false;
  std::string error;
  std::string serverDateTime;
  template <class V>
  void Fields(V& v) {
    v("eof", eof);
    v("error", error);
    v("serverDateTime", serverDateTime);
  }
};

enum class JsonConnectionStatus {
  Connecting = 0,
  Success = 1,
  Failure = 2,
  Error = 3,
  WebCallError = 4,
  JsonLack = 5,
  JsonDeserializationFailure = 6,
  TimeOut = 7
};
const char* StatusName(JsonConnectionStatus s);

// A field value: a text (or absent) or a list of values, flattened in order when sent.
class PostValue {
 public:
  PostValue() = default;
  template <class T>
  requires std::is_constructible_v<RequestField, T> PostValue(T v)
      : scalar_(RequestField(std::move(v))) {}  // NOLINT
  template <class T>
  PostValue(const std::vector<T>& list) : isList_(true) {  // NOLINT
    for (auto& e : list) list_.emplace_back(e);
  }
  bool isList() const { return isList_; }
  const RequestField& scalar() const { return scalar_; }
  const std::vector<PostValue>& list() const { return list_; }

 private:
  RequestField scalar_;
  std::vector<PostValue> list_;
  bool isList_ = false;
};

// The hidden host on which every typed request's task runs.
class JsonThread : public engine::Behaviour<JsonThread> {
 public:
  static JsonThread* Shared();  // made on first use, kept across loads
};

namespace detail {
// Builds the form and the log table; false (with an error line) for an odd field array.
bool DictionaryToWebCallForm(const std::vector<PostValue>& fields, engine::HttpForm& form);
std::string ToLog(const engine::HttpTransfer* transfer, const engine::HttpForm& table);
bool IsJson(const engine::HttpTransfer* transfer);
}  // namespace detail

template <class T>
class JsonController {
 public:
  static constexpr float DefaultTimeLimit = 30;
  using Success = std::function<void(const T&)>;
  using Failure = std::function<void()>;

  JsonController(const std::string& url, Success success, Failure failure,
                 std::vector<PostValue> fields)
      : JsonController(url, DefaultTimeLimit, std::move(success), std::move(failure),
                       std::move(fields)) {}
  JsonController(const std::string& url, std::optional<float> timeLimit, Success success,
                 Failure failure, std::vector<PostValue> fields)
      : state_(std::make_shared<State>()) {
    state_->url = url;
    state_->timeLimit = timeLimit;
    state_->success = std::move(success);
    state_->failure = std::move(failure);
    state_->fields = std::move(fields);
    Initialise();
  }

  bool IsComplete() const { return state_->complete; }
  JsonConnectionStatus CurrentStatus() const { return state_->status; }
  const std::string& Log() const { return state_->log; }

 private:
  struct State {
    std::string url;
    std::optional<float> timeLimit;
    Success success;
    Failure failure;
    std::vector<PostValue> fields;
    std::shared_ptr<engine::HttpTransfer> transfer;
    engine::HttpForm table;
    JsonConnectionStatus status = JsonConnectionStatus::Connecting;
    std::string log;
    bool complete = false;
  };

  void Initialise() {
    if (state_->url.empty()) {
      // Nothing can be sent: the request ends at once as a failure.
      engine::Log::Error("urlが設定されていません。");
      state_->status = JsonConnectionStatus::Failure;
      state_->complete = true;
      Call(state_->failure);
      return;
    }
    state_->log.clear();
    if (!StartRoutine([s = state_] { return Routine(s); })) {
      engine::Log::Error("JsonController: no engine to run the request on");
      state_->status = JsonConnectionStatus::Failure;
      state_->complete = true;
      Call(state_->failure);
    }
  }

  // Starts the polling task on the shared hidden host (made on first use); false without an
  // engine to host it. The task is made only once there is a host to run it.
  template <class MakeTask>
  static bool StartRoutine(MakeTask make) {
    JsonThread* host = JsonThread::Shared();
    if (!host) return false;
    host->StartTask(make());
    return true;
  }

  template <class F, class... A>
  static void Call(const F& f, A&&... args) {
    if (!f) return;
    try {
      f(std::forward<A>(args)...);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("a request callback failed: ") + e.what());
    } catch (...) {
      engine::Log::Error("a request callback failed");
    }
  }

  struct AbortOnExit {
    std::shared_ptr<State> s;
    ~AbortOnExit() {
      if (s->transfer && !s->transfer->done()) s->transfer->Abort();
      s->complete = true;
    }
  };

  static engine::Task Routine(std::shared_ptr<State> s) {
    AbortOnExit guard{s};
    engine::HttpRequest request;
    request.url = s->url;
    if (!s->fields.empty() && detail::DictionaryToWebCallForm(s->fields, s->table)) {
      request.method = engine::HttpRequest::Method::PostForm;
      request.form = s->table;
    } else {
      s->table.clear();
    }
    // The client counts the limit from the moment the transfer is sent, not from its queueing.
    if (s->timeLimit) request.timeLimit = *s->timeLimit;
    s->transfer = engine::HttpClient::Shared().Start(std::move(request));
    s->status = JsonConnectionStatus::Connecting;
    while (!s->transfer->done()) co_await engine::NextFrame();
    if (s->transfer->timedOut()) {
      s->status = JsonConnectionStatus::TimeOut;
      OnTimeOut(*s->transfer, s->table, s->failure);
      co_return;
    }
    OnWebCallIsDone(*s);
  }

  // The transfer ran past its limit (counted by the client from its send): it is let go (a reply
  // that came later would be read by nobody), the outcome logged and the failure callback run.
  static void OnTimeOut(engine::HttpTransfer& transfer, const engine::HttpForm& table,
                        const Failure& failure) {
    transfer.Abort();
    engine::Log::Info("JsonController : TimeOut\n" + detail::ToLog(&transfer, table));
    Call(failure);
  }

  // Judges a finished transfer: the status, the callback, the outcome's log.
  static void OnWebCallIsDone(State& s) {
    if (!s.transfer->error().empty()) {
      s.status = JsonConnectionStatus::WebCallError;
      Call(s.failure);
    } else if (!detail::IsJson(s.transfer.get())) {
      s.status = JsonConnectionStatus::JsonLack;
      Call(s.failure);
    } else {
      std::optional<T> record = GetJsonObject(s);
      bool ok = false;
      if constexpr (std::is_base_of_v<JsonBase, T>) {
        ok = record && record->error.empty() && record->eof;
      }
      s.status = ok ? JsonConnectionStatus::Success : JsonConnectionStatus::Failure;
      if (ok)
        Call(s.success, *record);
      else
        Call(s.failure);
    }
    s.log = std::string("JsonController : ") + StatusName(s.status) + "\n" +
            detail::ToLog(s.transfer.get(), s.table);
    if (s.status == JsonConnectionStatus::Success)
      engine::Log::Info(s.log);
    else
      engine::Log::Error(s.log);
  }

  static std::optional<T> GetJsonObject(State& s) {
    std::string why;
    auto doc = engine::ParseJsonObject(s.transfer->text(), &why);
    T record{};
    if (!doc || !engine::JsonRead(*doc, record, &why)) {
      s.status = JsonConnectionStatus::JsonDeserializationFailure;
      engine::Log::Error("Jsonのデシリアライズに失敗 : \n" +
                         engine::MaskedReply(s.transfer->text()));
      return std::nullopt;
    }
    return record;
  }

  std::shared_ptr<State> state_;
};

}  // namespace Zqv::Json
