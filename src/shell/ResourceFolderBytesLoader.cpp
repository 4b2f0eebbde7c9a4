/*
 * Swaps the page shown under this object for the one a name stands for. Set removes the old page,
 * looks for a bytes asset first and for a template only if there is none, and hides the object
 * when neither gives a page.
 */
#include "shell/ResourceFolderBytesLoader.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UIWidget.h"
#include "foundation/DataAsset.h"
#include "foundation/ResourceFolder.h"
#include "foundation/TextureCustom.h"

namespace {

// A page template's depths count from 0; the loader puts them at its own.
void Lift(engine::GameObject& o, int by) {
  // Adding keeps the page's inner order: with a loader depth of 5, widgets at 0 and 2 go to 5 and
  // 7.
  if (auto* w = o.GetComponent<engine::UIWidget>()) w->depth += by;
  for (engine::Transform* c : o.transform().children()) Lift(c->gameObject(), by);
}

}  // namespace

void ResourceFolderBytesLoader::BindMethods(engine::MethodTable& t) {
  t.Bind("Set", &ResourceFolderBytesLoader::Set);
}

void ResourceFolderBytesLoader::Start() {
  if (!init) return;
  // Cleared before loading, so the preset name is loaded once at most.
  init = false;
  Set(assetName);
}

void ResourceFolderBytesLoader::ClearPage() {
  if (engine::GameObject* old = page_.Get()) engine().Destroy(old);
  page_ = {};
}

void ResourceFolderBytesLoader::Set(const std::string& name) {
  assetName = name;
  ClearPage();
  engine::GameObject* page = nullptr;
  auto bytes = std::dynamic_pointer_cast<Zorvan::DataAsset::BytesFile>(
      foundation::ResourceFolder::FindAsset(name));
  if (bytes) {
    if (auto texture =
            Zorvan::TextureCustom::ToTexture2D(bytes.get(), engine::FilterMode::Bilinear)) {
      page = engine().CreateObject(name, &transform());
      page->layer = gameObject().layer;
      auto* quad = page->AddComponent<engine::UITexture>();
      quad->mainTexture = texture;
      quad->MakePixelPerfect();
      quad->depth = depth;
    }
  } else if (const auto* build = foundation::ResourceFolder::FindTemplate(name)) {
    page = (*build)(engine());
    if (page) {
      page->transform().SetParent(&transform());
      Lift(*page, depth);
    }
  }
  // Also reached when the image yields no texture or the template builds nothing; the old page is
  // gone by then.
  if (!page) {
    gameObject().SetActive(false);
    return;
  }
  page_ = page;
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
}
