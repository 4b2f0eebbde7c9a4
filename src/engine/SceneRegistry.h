#pragma once
// Scenes are built by code: each scene name maps to a builder that creates its objects. The
// registry is filled at start-up (the app registers every scene of the game; tests their own).
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Engine;

class SceneRegistry {
 public:
  using Builder = std::function<void(Engine&)>;
  static void Register(const std::string& name, Builder builder);
  static const Builder* Find(const std::string& name);
  static std::vector<std::string> Names();
  static void Clear();

 private:
  static std::map<std::string, Builder>& Map();
};

enum class LoadMode { Single, Additive };

// What an asynchronous load answers: done on the frame the scene was built.
struct AsyncLoad {
  std::string name;
  bool isDone = false;
  bool failed = false;
  float progress = 0;
};

}  // namespace engine
