/*
 * Builds web requests that are tied to a host component. The static Create functions look up the
 * host and pass on to Connect, which checks the address and makes the JsonOperation. Nothing is
 * sent until the caller runs Start() on the result, and that result can be null, so it has to be
 * tested first.
 */
#include "foundation/WebCallJsonManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "foundation/Debug.h"
#include "foundation/WebCallPost.h"

namespace Velmora::SceneScript::WebCall::Json {

// Calling this again is harmless: an existing manager is returned and a new object is made only
// when the search finds none. The result is null when no engine is running.
JsonManager* JsonManager::EnsureExists() {
  auto* e = engine::Engine::CurrentOrNull();
  if (!e) return nullptr;
  if (auto* m = e->FindObjectOfType<JsonManager>(true)) return m;
  return e->CreateObject("JsonManager")->AddComponent<JsonManager>();
}

std::shared_ptr<JsonOperation> JsonManager::Create(const std::string& url, Callback success,
                                                   Callback failure, Callback finally,
                                                   const Fields& fields) {
  // Create does not call EnsureExists() itself, so a missing host ends here with a log line and a
  // null result.
  JsonManager* host = Instance();
  if (!host) {
    Debug::LogError("JsonManagerが見つかりませんでした。");
    return nullptr;
  }
  return host->Connect(url, std::move(success), std::move(failure), std::move(finally), fields);
}

// The shorter overloads fill the callbacks they leave out with nullptr and end in the full
// version, so the checks live in one place.
std::shared_ptr<JsonOperation> JsonManager::Create(const std::string& url, Callback success,
                                                   const Fields& fields) {
  return Create(url, std::move(success), nullptr, nullptr, fields);
}

std::shared_ptr<JsonOperation> JsonManager::Create(const std::string& url, const Fields& fields) {
  return Create(url, nullptr, nullptr, nullptr, fields);
}

std::shared_ptr<JsonOperation> JsonManager::Connect(const std::string& url, Callback success,
                                                    Callback failure, Callback finally,
                                                    const Fields& fields) {
  // This test also covers the static Create functions, since they all pass through here.
  if (url.empty()) {
    Debug::LogError("urlが設定されていません。");
    return nullptr;
  }
  return std::make_shared<JsonOperation>(this, url, std::move(success), std::move(failure),
                                         std::move(finally), fields);
}

std::shared_ptr<JsonOperation> JsonManager::Connect(const std::string& url, Callback success,
                                                    const Fields& fields) {
  return Connect(url, std::move(success), nullptr, nullptr, fields);
}

std::shared_ptr<JsonOperation> JsonManager::Connect(const std::string& url, const Fields& fields) {
  return Connect(url, nullptr, nullptr, nullptr, fields);
}

// ---------------------------------------------------------------- the operation

JsonOperation::JsonOperation(JsonManager* manager, const std::string& url, Callback success,
                             Callback failure, Callback finally, const Fields& fields) {
  // The limit is set before Init runs. The host is recorded only if Init returns true; otherwise
  // manager_ keeps its default value.
  timeLimit = TimeLimit;
  if (Init(manager, url, std::move(success), std::move(failure), std::move(finally), fields))
    manager_ = manager;
}

JsonManager* JsonOperation::manager() const {
  // The handle is typed as a plain Object, but the constructor stores nothing except a JsonManager
  // in it, so the downcast holds.
  return static_cast<JsonManager*>(manager_.Get());
}

// The host is looked up through the handle at the time of the start, not taken from the pointer
// given at construction.
void JsonOperation::Start() {
  StartOn(manager());
}

// Built on the first call and shared by all operations of this type. The device field is named by
// Post::DeviceID, so changing that constant changes these rules too.
const foundation::RequestRules& JsonOperation::Rules() {
  static const foundation::RequestRules rules = [] {
    foundation::RequestRules r;
    r.deviceField = Post::DeviceID;
    return r;
  }();
  return rules;
}

}  // namespace Velmora::SceneScript::WebCall::Json
