/*
 * Sends a form through the JSON request layer and reports the outcome through two plain callbacks,
 * either of which may be empty.
 */
#include "data/RequestLayerPoster.h"

#include "foundation/WebCallJsonManager.h"
#include "foundation/WebCallUrl.h"

namespace {
namespace json = Velmora::SceneScript::WebCall::Json;
}

RequestLayerPoster& RequestLayerPoster::Shared() {
  static RequestLayerPoster poster;
  return poster;
}

bool RequestLayerPoster::PostForm(const std::string& operation,
                                  const std::vector<std::string>& fields,
                                  std::function<void(const std::string&)> success,
                                  std::function<void()> failure) {
  json::JsonOperation::Fields form(fields.begin(), fields.end());
  json::JsonOperation::Callback onSuccess;
  json::JsonOperation::Callback onFailure;
  if (success) {
    onSuccess = [success](json::JsonOperation& op) {
      // A success without a web call still reaches the caller, with an empty reply.
      success(op.webCall ? op.webCall->text() : std::string());
    };
  }
  if (failure) onFailure = [failure](json::JsonOperation&) { failure(); };
  auto op =
      json::JsonManager::Create(json::URL::Main() + operation, onSuccess, onFailure, nullptr, form);
  // On false the operation was never started; on true it is under way and the outcome comes
  // through the callbacks.
  if (!op) return false;
  op->Start();
  return true;
}
