/*
 * Reports one share to the web service as a JSON request and hands the operation back. Tweet and
 * SendMessage differ only in the address they take from Url; both pass the device id, type and
 * callbacks to Count, which creates the operation, starts it and returns it. No state is kept
 * between calls.
 */
#include "shopcore/ShareServices.h"

#include "foundation/ZorvanUrl.h"

namespace Zorvan {
namespace {

std::shared_ptr<JsonOperation> Count(const std::string& url, const std::string& deviceId, int type,
                                     JsonOperation::Callback success,
                                     JsonOperation::Callback failure,
                                     JsonOperation::Callback finally) {
  auto op = JsonManager::Create(url, std::move(success), std::move(failure), std::move(finally),
                                {"device_id", deviceId, "type", type});
  // Create can give null, which is not started but passed on as it is. Count itself calls none of
  // the callbacks, so the caller has to look at the result.
  if (op) op->Start();
  return op;
}

}  // namespace

std::shared_ptr<JsonOperation> TwitterService::Tweet(const std::string& deviceId, int type,
                                                     JsonOperation::Callback success,
                                                     JsonOperation::Callback failure,
                                                     JsonOperation::Callback finally) {
  return Count(Url::Tweet(), deviceId, type, std::move(success), std::move(failure),
               std::move(finally));
}

std::shared_ptr<JsonOperation> LineService::SendMessage(const std::string& deviceId, int type,
                                                        JsonOperation::Callback success,
                                                        JsonOperation::Callback failure,
                                                        JsonOperation::Callback finally) {
  return Count(Url::SendMessage(), deviceId, type, std::move(success), std::move(failure),
               std::move(finally));
}

}  // namespace Zorvan
