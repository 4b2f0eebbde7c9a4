#pragma once
// The main request layer's host: one persistent component on which every request's polling task
// runs, so a request outlives the scene that started it. A second instance removes itself.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "foundation/ComponentSingleton.h"
#include "foundation/WebCallJsonOperation.h"

namespace Velmora::SceneScript::WebCall::Json {

class JsonManager
    : public engine::Behaviour<JsonManager,
                               SceneScript::Singleton::DontDestroySingleton<JsonManager>> {
 public:
  using Callback = JsonOperation::Callback;
  using Fields = JsonOperation::Fields;

  // A new (not yet started) request on the host; none, with a log line, when there is no host
  // or no address.
  static std::shared_ptr<JsonOperation> Create(const std::string& url, Callback success,
                                               Callback failure, Callback finally,
                                               const Fields& fields);
  static std::shared_ptr<JsonOperation> Create(const std::string& url, Callback success,
                                               const Fields& fields);
  static std::shared_ptr<JsonOperation> Create(const std::string& url, const Fields& fields);

  std::shared_ptr<JsonOperation> Connect(const std::string& url, Callback success, Callback failure,
                                         Callback finally, const Fields& fields);
  std::shared_ptr<JsonOperation> Connect(const std::string& url, Callback success,
                                         const Fields& fields);
  std::shared_ptr<JsonOperation> Connect(const std::string& url, const Fields& fields);

  // Puts a host into the running scene when there is none (start-up does this once).
  static JsonManager* EnsureExists();
};

}  // namespace Velmora::SceneScript::WebCall::Json
