#pragma once
// The share counts of the custom web service: each operation reports one share of this device
// and type, and answers how many the service has counted ("twitter/tweet", "line/sendMessage").
// No time limit, as every request of the older request layer.
#include <memory>
#include <string>

#include "foundation/ZorvanJsonManager.h"

namespace Zorvan {

class TwitterService {
 public:
  // Null when no request host is there (nothing is sent then).
  static std::shared_ptr<JsonOperation> Tweet(const std::string& deviceId, int type,
                                              JsonOperation::Callback success,
                                              JsonOperation::Callback failure = nullptr,
                                              JsonOperation::Callback finally = nullptr);
};

class LineService {
 public:
  static std::shared_ptr<JsonOperation> SendMessage(const std::string& deviceId, int type,
                                                    JsonOperation::Callback success,
                                                    JsonOperation::Callback failure = nullptr,
                                                    JsonOperation::Callback finally = nullptr);
};

}  // namespace Zorvan
