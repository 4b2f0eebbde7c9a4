#pragma once
// The engine's resource folder, as code: templates (builders of object trees) and plain assets,
// each under a path. Scenes and subsystems register theirs at start-up; tests their own.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace foundation {

// A named asset that is not a scene object (textures, sounds, byte files).
class Asset {
 public:
  explicit Asset(std::string name_ = "") : name(std::move(name_)) {}
  virtual ~Asset() = default;
  std::string name;
};

class ResourceFolder {
 public:
  // Builds the template's object tree in the current scene and answers its root.
  using Builder = std::function<engine::GameObject*(engine::Engine&)>;

  static void RegisterTemplate(const std::string& path, Builder builder);
  static void RegisterAsset(const std::string& path, std::shared_ptr<Asset> asset);
  static void Clear();

  static const Builder* FindTemplate(const std::string& path);
  static std::shared_ptr<Asset> FindAsset(const std::string& path);

 private:
  struct Entries {
    std::map<std::string, Builder> templates;
    std::map<std::string, std::shared_ptr<Asset>> assets;
  };
  static Entries& Get();
};

// Marks the root of a tree built from a template, so a copy can be built the same way.
class TemplateSource : public engine::Behaviour<TemplateSource> {
 public:
  explicit TemplateSource(ResourceFolder::Builder builder_) : builder(std::move(builder_)) {}
  ResourceFolder::Builder builder;
};

// A component that knows how to copy itself onto a cloned object.
class Clonable {
 public:
  virtual ~Clonable() = default;
  virtual void CloneInto(engine::GameObject& copy) const = 0;
};

}  // namespace foundation
