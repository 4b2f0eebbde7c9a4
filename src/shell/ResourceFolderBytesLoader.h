#pragma once
// Shows one page file of the resource folder on its object: an image file (a bytes asset) as a
// texture, or, where the art is a stand-in, the page's template (an object tree of stand-in
// pictures and texts in the player's language). A name with neither hides the object.
#include <string>

#include "engine/Component.h"
#include "engine/UIPanel.h"
#include "engine/UITexture.h"

class ResourceFolderBytesLoader : public engine::Behaviour<ResourceFolderBytesLoader> {
 public:
  bool init = false;
  std::string assetName;
  engine::Handle<engine::UIPanel> uiPanel;
  // Where the page is drawn among the panel's widgets: just below the help's own controls.
  int depth = 0;

  void Start() override;
  void Set(const std::string& name);
  static void BindMethods(engine::MethodTable& table);

  // The page shown (a template's root or the texture's object), none when hidden.
  engine::GameObject* page() const { return page_.Get(); }

 private:
  void ClearPage();
  engine::Handle<engine::GameObject> page_;
};
