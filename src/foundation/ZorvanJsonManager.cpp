/*
 * Turns a request for a web call into a JsonOperation bound to a JsonManager. A static Create
 * finds the manager and passes on to its Connect; the shorter overloads fill in what they lack
 * with no time limit and empty callbacks. Connect checks the address and builds the operation,
 * whose constructor sets the limit, runs Init and keeps the manager only when Init accepts. Start
 * then hands that manager to StartOn. Callers must expect null, since a missing manager and an
 * empty address both give no operation.
 */
#include "foundation/ZorvanJsonManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "foundation/Debug.h"

namespace Zorvan {
std::shared_ptr<JsonOperation> JsonManager::Create(const std::string& url,
                                                   std::optional<float> timeLimit, Callback success,
                                                   Callback failure, Callback finally,
                                                   const Fields& fields) {
  JsonManager* host = Instance();
  if (!host) {
    Debug::LogError("JsonManagerが見つかりませんでした。");
    return nullptr;
  }
  return host->Connect(url, timeLimit, std::move(success), std::move(failure), std::move(finally),
                       fields);
}

// Leaving out the limit means none at all: nullopt is passed on, not the 30 of DefaultTimeLimit.
std::shared_ptr<JsonOperation> JsonManager::Create(const std::string& url, Callback success,
                                                   Callback failure, Callback finally,
                                                   const Fields& fields) {
  return Create(url, std::nullopt, std::move(success), std::move(failure), std::move(finally),
                fields);
}

std::shared_ptr<JsonOperation> JsonManager::Create(const std::string& url, Callback success,
                                                   const Fields& fields) {
  return Create(url, std::nullopt, std::move(success), nullptr, nullptr, fields);
}

std::shared_ptr<JsonOperation> JsonManager::Create(const std::string& url, const Fields& fields) {
  return Create(url, std::nullopt, nullptr, nullptr, nullptr, fields);
}

std::shared_ptr<JsonOperation> JsonManager::Connect(const std::string& url,
                                                    std::optional<float> timeLimit,
                                                    Callback success, Callback failure,
                                                    Callback finally, const Fields& fields) {
  // An empty address ends here, before an operation exists, so neither failure nor finally runs;
  // the null result is the caller's one sign besides the log line.
  if (url.empty()) {
    Debug::LogError("urlが設定されていません。");
    return nullptr;
  }
  // Passing this ties the operation to the manager Connect was called on, which need not be looked
  // up again.
  return std::make_shared<JsonOperation>(this, url, timeLimit, std::move(success),
                                         std::move(failure), std::move(finally), fields);
}

std::shared_ptr<JsonOperation> JsonManager::Connect(const std::string& url, Callback success,
                                                    Callback failure, Callback finally,
                                                    const Fields& fields) {
  return Connect(url, std::nullopt, std::move(success), std::move(failure), std::move(finally),
                 fields);
}

std::shared_ptr<JsonOperation> JsonManager::Connect(const std::string& url, Callback success,
                                                    const Fields& fields) {
  return Connect(url, std::nullopt, std::move(success), nullptr, nullptr, fields);
}

std::shared_ptr<JsonOperation> JsonManager::Connect(const std::string& url, const Fields& fields) {
  return Connect(url, std::nullopt, nullptr, nullptr, nullptr, fields);
}

// ---------------------------------------------------------------- the operation

JsonOperation::JsonOperation(JsonManager* manager, const std::string& url,
                             std::optional<float> limit, Callback success, Callback failure,
                             Callback finally, const Fields& fields) {
  // Set before Init, so the limit is already in place while Init runs; nullopt clears it.
  SetTimeLimit(limit);
  if (Init(manager, url, std::move(success), std::move(failure), std::move(finally), fields))
    manager_ = manager;
}

// The cast holds because the constructor stores nothing but a JsonManager in the handle. When Init
// refused the request the handle stays empty, and Start passes null on to StartOn.
JsonManager* JsonOperation::manager() const {
  return static_cast<JsonManager*>(manager_.Get());
}

void JsonOperation::Start() {
  StartOn(manager());
}

// Built once, on the first call, and shared by all operations of this type, so the returned
// reference may be kept.
const foundation::RequestRules& JsonOperation::Rules() {
  static const foundation::RequestRules rules{true, "Jsonのオブジェクト化に失敗", true,
                                              "Jsonキャスト失敗 : "};
  return rules;
}

}  // namespace Zorvan
