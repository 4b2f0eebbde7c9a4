#include "shop/services/IconManager.h"

#include "engine/Engine.h"
#include "engine/UITexture.h"
#include "foundation/Debug.h"
#include "shop/services/Promotion.h"

namespace Velmora::SceneScript::More {
namespace {

engine::Task Download(std::string location, std::function<void(const engine::HttpTransfer&)> done) {
  auto transfer = Promotion::Get(location);
  while (!transfer->done()) co_await engine::NextFrame();
  done(*transfer);
}

}  // namespace

void IconManager::BindMethods(engine::MethodTable& t) {
  t.Bind("OnClick", &IconManager::OnClick);
}

void IconManager::Awake() {
  set = Promotion::DrawSet(engine().random(), Promotion::IconSets());
  Url = Promotion::IconLink(set);
  Icon = Promotion::IconImage(set);
  if (defaultUrl.empty()) defaultUrl = Promotion::DefaultLink();
}

void IconManager::Init() {
  // Becoming active and the first frame both ask; one download of each is enough.
  if (isInit && mode != Mode::Connect) {
    mode = Mode::Connect;
    GetMore();
  }
  ShowPicture(defaultIcon);
}

void IconManager::ShowPicture(const std::shared_ptr<engine::Texture2D>& picture) {
  if (auto* texture = gameObject().GetComponent<engine::UITexture>())
    texture->mainTexture = picture;
}

void IconManager::Update() {
  if (!isInit || mode != Mode::Success) return;
  ShowPicture(icon);
  mode = Mode::Complete;
}

void IconManager::GetMore(const std::string& urlLocation, SetUrl setUrl,
                          const std::string& iconLocation, SetIcon setIcon) {
  GetUrl(urlLocation, std::move(setUrl));
  GetIcon(iconLocation, std::move(setIcon));
}

void IconManager::GetUrl(const std::string& location, SetUrl setUrl) {
  if (location.empty()) {
    mode = Mode::Failure;
    Debug::Log("urlが設定されていません。");
    return;
  }
  engine::Handle<IconManager> self(this);
  StartTask(Download(location, [self, setUrl](const engine::HttpTransfer& t) {
    IconManager* m = self.Get();
    if (!m) return;
    if (!t.error().empty()) {
      m->mode = Mode::Failure;
      Debug::Log("URLの取得に失敗しました。");
      return;
    }
    m->url = t.text();
    m->CheckSuccess();
    if (setUrl) setUrl(m->url);
  }));
}

void IconManager::GetIcon(const std::string& location, SetIcon setIcon) {
  if (location.empty()) {
    mode = Mode::Failure;
    Debug::Log("iconが設定されていません。");
    return;
  }
  engine::Handle<IconManager> self(this);
  StartTask(Download(location, [self, setIcon](const engine::HttpTransfer& t) {
    IconManager* m = self.Get();
    if (!m) return;
    // A picture that does not decode is as good as none: the default stays.
    auto picture = t.error().empty() ? engine::Texture2D::Decode(t.bytes()) : nullptr;
    if (!picture) {
      m->mode = Mode::Failure;
      Debug::Log("アイコンの取得に失敗しました。");
      return;
    }
    m->icon = picture;
    m->CheckSuccess();
    if (setIcon) setIcon(picture);
  }));
}

void IconManager::CheckSuccess() {
  if (icon && !url.empty() && mode != Mode::Failure) mode = Mode::Success;
}

void IconManager::OpenMore(const std::string& fallback) {
  // The downloaded link only with its picture: a link without its icon was never shown.
  const bool downloaded = !url.empty() && icon;
  // Without a default link the icon still opens the link it shows.
  if (fallback.empty() && !downloaded) {
    Debug::Log("urlが設定されていません。");
    return;
  }
  std::string link = downloaded ? url : fallback;
  // The link file may end with a line break.
  while (!link.empty() && (link.back() == '\n' || link.back() == '\r' || link.back() == ' '))
    link.pop_back();
  Promotion::OpenLink(link);
}

void IconManager::OpenUrl(const std::string& link) {
  if (link.empty()) Debug::Log("urlが設定されていません。");
  Promotion::OpenLink(link);
}

}  // namespace Velmora::SceneScript::More
