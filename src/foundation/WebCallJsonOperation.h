#pragma once
// One request of the main request layer: build it through JsonManager::Create, Start it, read the
// reply with GetJson<T>() in the success callback.
//
//   auto op = JsonManager::Create(URL::InsertUserAction(),
//       [](JsonOperation& o) { if (auto* r = o.GetJson<Reply>()) ...; },
//       [](JsonOperation& o) { o.DebugLog(); },
//       nullptr,
//       {Post::DeviceID, Global::deviceId, Post::ActionCategory, "1"});
//   if (op) op->Start();
//
// A request that has not finished TimeLimit seconds after its start fails and is aborted.
// Callbacks run in the frame in which the transfer is first seen done, on the main thread;
// a callback that may outlive its object should capture a Handle, not a pointer.
#include <memory>
#include <string>

#include "engine/Object.h"
#include "foundation/JsonOperationCore.h"

namespace Velmora::SceneScript::WebCall::Json {

class JsonManager;

class JsonOperation : public foundation::JsonOperationCore<JsonOperation> {
 public:
  using Mode = foundation::RequestMode;
  using Status = foundation::RequestStatus;
  static constexpr float TimeLimit = 30;

  JsonOperation(JsonManager* manager, const std::string& url, Callback success, Callback failure,
                Callback finally, const Fields& fields);

  void Start();
  JsonManager* manager() const;
  static const foundation::RequestRules& Rules();

 private:
  engine::Handle<engine::Object> manager_;
};

}  // namespace Velmora::SceneScript::WebCall::Json
