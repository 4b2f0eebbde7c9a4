#pragma once
// The one server call the player data needs: post a form to an operation of the game server
// and hear back with the reply text or a failure. The request layer implements it; tests use
// a fake. Names and values alternate in `fields`.
#include <functional>
#include <string>
#include <vector>

class FormPoster {
 public:
  virtual ~FormPoster() = default;
  // Answers false when no request could be made (nothing will be called back).
  virtual bool PostForm(const std::string& operation, const std::vector<std::string>& fields,
                        std::function<void(const std::string& reply)> success,
                        std::function<void()> failure) = 0;
};
