#pragma once
// The player data's server call on the main request layer: the form goes to the service root
// followed by the operation's path; the reply text reaches `success` only when the layer counts
// the request as a success.
#include "data/FormPoster.h"

class RequestLayerPoster : public FormPoster {
 public:
  bool PostForm(const std::string& operation, const std::vector<std::string>& fields,
                std::function<void(const std::string& reply)> success,
                std::function<void()> failure) override;
  // The one the save model uses unless it is given another.
  static RequestLayerPoster& Shared();
};
