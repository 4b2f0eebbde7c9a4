/*
 * Sets up one map page and leads the player to the next stage. Start picks the background, numbers
 * the icons, then brings the view to the current stage; only after that can the opening motion and
 * the cat be placed, since they need numbered icons and the target icon. With touchMove the page
 * uses its own icons and moves a camera; without it, icons are copied from templates and a panel
 * is moved. The opening motion runs as a chain of tweens that call each other's next step by name
 * and ends at the ready window.
 */
#include "stage/StageMapManager.h"

#include <cmath>

#include "data/SaveData.h"
#include "data/StageData.h"
#include "data/WorldManager.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "stage/BackgroundLoader.h"
#include "stage/MapNeeds.h"
#include "stage/MapRewards.h"
#include "stage/StageIcon.h"
#include "stage/StageIconManager.h"
#include "stage/StageSelectManager.h"
#include "stage/TouchMove.h"

namespace {

// Pads to at least three digits: 7 becomes 007, while 1234 stays as it is.
std::string Digits3(int n) {
  std::string s = std::to_string(n);
  while (s.size() < 3) s.insert(s.begin(), '0');
  return s;
}

}  // namespace

// One shared, changeable list for all pages. Rows are found by the numeric value of the mode, so
// their order has to follow the Mode values.
std::vector<StageMapManager::StageMap>& StageMapManager::StageMapList() {
  static std::vector<StageMap> list = {{Mode::Normal, "bg_s_"}, {Mode::Difficult, "bg_d_"}};
  return list;
}

const StageMapManager::StageMap* StageMapManager::CurrentStageMap() {
  auto& list = StageMapList();
  size_t index = static_cast<size_t>(CurrentMode);
  return index < list.size() ? &list[index] : nullptr;
}

// Falls back to the default stageMax for a mode without a row or a size that is not positive, so
// callers can divide by the result.
int StageMapManager::StagesPerPage(Mode mode) {
  auto& list = StageMapList();
  size_t index = static_cast<size_t>(mode);
  int size = index < list.size() ? list[index].stageMax : StageMap{}.stageMax;
  return size > 0 ? size : StageMap{}.stageMax;
}

// Rewrites the rows as well, since changes made through the reference from StageMapList would
// otherwise last.
void StageMapManager::ResetState() {
  StageMapList() = {{Mode::Normal, "bg_s_"}, {Mode::Difficult, "bg_d_"}};
  CurrentMode = Mode::Normal;
  stageSelectManager = {};
  autoNextStageOpen = false;
}

float StageMapManager::IconScale() const {
  StageIconManager* m = stageIconManager.Get();
  return m ? m->transform().localScale.x : 1;
}

// Skips icons that no longer exist, so positions in the result can differ from those in
// stageIconList.
std::vector<StageIcon*> StageMapManager::Icons() const {
  std::vector<StageIcon*> out;
  if (StageIconManager* m = stageIconManager.Get()) {
    for (auto& h : m->stageIconList) {
      if (StageIcon* i = h.Get()) out.push_back(i);
    }
  }
  return out;
}

void StageMapManager::Start() {
  const StageMap* map = CurrentStageMap();
  int page = std::max(0, WorldManager::GetWorldNumber());
  // Backgrounds repeat once the pages outnumber them: with mapMax 5, page 7 (counted from 0) gets
  // map 3. The max keeps the divisor above zero.
  mapNo = page % (map ? std::max(1, map->mapMax) : 1) + 1;
  InitBackground();
  if (touchMove)
    InitStageIcon();
  else
    OldInitStageIcon();
  if (engine::UISprite* f = finger.Get()) {
    // The pointing finger is switched on only for a player with no star entries yet.
    if (SaveData::instance && SaveData::instance->data.stageStars.empty())
      f->gameObject().SetActive(true);
  }
  InitTouchMovePos();
  InitNextStageMotion();
  InitCatIcon();
}

void StageMapManager::InitBackground() {
  const StageMap* map = CurrentStageMap();
  for (size_t k = 0; k < backgroundLoaderList.size(); ++k) {
    BackgroundLoader* b = backgroundLoaderList[k].Get();
    if (!b) continue;
    b->bgNo = mapNo;
    b->bgName = map ? map->bgName : "";
    b->Set(mapNo, static_cast<int>(k) + 1, sizeExtra);
  }
}

void StageMapManager::InitStageIcon() {
  const StageMap* map = CurrentStageMap();
  if (!map) return;
  int page = std::max(0, WorldManager::GetWorldNumber());
  int i = 0;
  for (StageIcon* icon : Icons()) {
    // Stages are numbered on across pages: with stageMax 20, page 2 starts at 41.
    icon->stageIndex = map->stageMax * page + i + 1;
    // All icons of a page share one frame, as only the page's start enters: with stageMax 20,
    // imageMax 10 and frameMax 3, page 2 gives 40 / 10 = 4, 4 % 3 + 1 = 2.
    icon->imageIndex = ((map->stageMax * page) / map->imageMax) % map->frameMax + 1;
    icon->stageSelectManager = stageSelectManager;
    icon->stageMapManager = this;
    // The mascot finds an icon by its stage number in three digits.
    icon->gameObject().name = Digits3(icon->stageIndex);
    icon->Init();
    ++i;
  }
}

// Builds the page by repeating the template icons in blocks, each shifted by CopyOffsetY. The
// copies then replace the templates in the manager's list, so Icons and everything built on it
// work on the copies.
void StageMapManager::OldInitStageIcon() {
  const StageMap* map = CurrentStageMap();
  StageIconManager* manager = stageIconManager.Get();
  if (!map || !manager) return;
  oldStageIconList.clear();
  std::vector<StageIcon*> templates = Icons();
  int b = static_cast<int>(templates.size());
  int total = WorldManager::GetStageTotal();
  int page = std::max(0, WorldManager::GetWorldNumber());
  int limit = std::min(total, map->stageMax);
  // Also keeps the block count below from dividing by zero.
  if (b == 0 || limit <= 0) {
    for (StageIcon* t : templates) t->gameObject().SetActive(false);
    manager->stageIconList.clear();
    return;
  }
  // Rounds up: 25 stages on 10 templates need 3 blocks, and numbers 26 to 30 are skipped in the
  // loop when the total is 25.
  int blocks = (limit - 1) / b + 1;
  int first = map->stageMax * page + 1;
  float lastY = 0;
  for (int j = 0; j < blocks; ++j) {
    for (int k = 0; k < b; ++k) {
      int n = first + k + j * b;
      if (n > total) continue;
      StageIcon* t = templates[k];
      StageIcon* copy = copyIcon ? copyIcon(*t) : nullptr;
      if (!copy) continue;
      copy->transform().localPosition =
          t->transform().localPosition + engine::Vector3{0, CopyOffsetY * j, 0};
      copy->stageIndex = n;
      copy->gameObject().name = std::to_string(n);
      copy->imageIndex = ((map->stageMax * page) / map->imageMax) % map->frameMax + 1;
      copy->stageSelectManager = stageSelectManager;
      copy->stageMapManager = this;
      copy->Init();
      lastY = copy->transform().localPosition.y;
      oldStageIconList.push_back(copy);
    }
  }
  // The upper drag marker follows the last icon really made, so the scroll range grows with the
  // number of copies.
  if (engine::GameObject* upper = oldDragUpper.Get())
    upper->transform().localPosition = {0, lastY + UpperOffsetY, 0};
  // Hidden only now, because their positions and looks were the source for the copies.
  for (StageIcon* t : templates) t->gameObject().SetActive(false);
  manager->stageIconList = oldStageIconList;
}

// Chooses the icon of the current stage, or the first one if the page does not hold it, and stores
// it for InitCatIcon. The old target is cleared first, so a page without icons leaves none behind.
void StageMapManager::InitTouchMovePos() {
  StageSelectManager* screen = stageSelectManager.Get();
  if (screen) screen->targetStageIcon = {};
  const StageMap* map = CurrentStageMap();
  int n = WorldManager::GetStageNumber();
  int total = WorldManager::GetStageTotal();
  int stars = WorldManager::GetStageStarsCount();
  int page = std::max(0, WorldManager::GetWorldNumber());
  // With everything cleared, the current number lies past the end: at 100 stages it is 101, and
  // page 99 / 20 = 4 then aims at stage 100 instead.
  if (map && total == stars && n > total && page == (total - 1) / map->stageMax) n -= 1;
  std::vector<StageIcon*> icons = Icons();
  if (icons.empty()) return;
  StageIcon* target = icons.front();
  for (StageIcon* i : icons) {
    if (i->stageIndex == n) {
      target = i;
      break;
    }
  }
  if (screen) screen->targetStageIcon = target;
  float s = IconScale();
  engine::Vector3 local = target->transform().localPosition;
  // This is how far the page would have to move to bring the icon to the centre, hence the minus
  // signs; a camera has to go the opposite way.
  engine::Vector3 p{-local.x * s, -local.y * s, local.z};
  if (TouchMove* move = touchMove.Get()) {
    // The view comes to the stage's height on the page's middle: every column of the road is
    // in sight, and the page stands the same way on every visit whichever stage is next.
    if (engine::Camera* c = move->camera.Get())
      c->transform().localPosition = {0, -p.y, c->transform().localPosition.z};
    MapNeeds::Get().screenView("StageMap" + std::to_string(mapNo));
    return;
  }
  p.x = 0;
  // The panel is never pushed above its start, so icons below the origin do not scroll the view
  // past the bottom.
  if (p.y > 0) p.y = 0;
  if (engine::GameObject* panel = oldDraggablePanel.Get()) {
    panel->transform().localPosition = p;
    // The clip area moves against the panel, so the visible window stays where it was on screen.
    if (auto* clip = panel->GetComponent<engine::UIPanel>()) clip->clipOffset.y = -p.y;
  }
  MapNeeds::Get().screenView("EventMap");
}

// Finds the icon by its place on the page, not by its number: with stageMax 20, stage 47 is index
// 6. Stage number 0 gives -1 and so no icon.
StageIcon* StageMapManager::NextStageIcon() const {
  const StageMap* map = CurrentStageMap();
  std::vector<StageIcon*> icons = Icons();
  if (!map || icons.empty()) return nullptr;
  int index = (WorldManager::GetStageNumber() - 1) % map->stageMax;
  if (index < 0 || index >= static_cast<int>(icons.size())) return nullptr;
  return icons[index];
}

void StageMapManager::InitNextStageMotion() {
  if (!autoNextStageOpen) return;
  // Cleared before anything can return, so the motion plays once per request.
  autoNextStageOpen = false;
  StageIcon* icon = NextStageIcon();
  if (!icon) {
    // Without the icon the map would stay blocked: hand over to the ready window at once.
    if (StageSelectManager* screen = stageSelectManager.Get())
      gameObject().engine().Defer([h = engine::Handle<StageSelectManager>(screen)] {
        // The screen may be gone by the time the deferred call runs, so the handle is asked again.
        if (StageSelectManager* s = h.Get()) s->SetNextStageReadyWindow();
      });
    return;
  }
  engine::UISprite* lock = icon->lockIcon.Get();
  // The picture stays hidden until PlayStageParticle lets it grow in.
  if (engine::UISprite* s = icon->sprite.Get()) s->gameObject().SetActive(false);
  if (!lock) {
    PlayStageParticle();
    return;
  }
  // Init has hidden the lock of an open stage; it comes back here just to be seen going away.
  lock->gameObject().SetActive(true);
  engine::TweenParams spin;
  spin.kind = engine::TweenKind::Rotate;
  spin.isLocal = true;
  spin.z = 720;
  spin.time = 1;
  spin.delay = 0.5f;
  // The spin ends after 0.5 + 1 = 1.5 seconds and starts the particles, while the lock goes on
  // shrinking until 2 seconds.
  spin.onComplete = {"PlayStageParticle", engine::Handle<engine::GameObject>(&gameObject()), {}};
  engine::Tween::Start(&lock->gameObject(), spin);
  engine::TweenParams shrink;
  shrink.kind = engine::TweenKind::Scale;
  shrink.vector = engine::Vector3{0, 0, 0};
  shrink.time = 1.5f;
  shrink.delay = 0.5f;
  engine::Tween::Start(&lock->gameObject(), shrink);
}

// Runs as the spin's completion or directly when there is no lock. It finds the icon anew, gives
// it to the screen, and leaves the ready window to the end of the growth, or opens it at once if
// there is no sprite.
void StageMapManager::PlayStageParticle() {
  StageIcon* icon = NextStageIcon();
  if (!icon) return;
  float s = IconScale();
  engine::Vector3 at = icon->transform().localPosition;
  if (engine::ParticleEmitter* p = stageParticle.Get()) {
    p->transform().localPosition = {at.x * s, at.y * s, -100};
    p->Play();
  }
  MapNeeds::Get().playSound(MainManager::SoundType::StageOpen);
  StageSelectManager* screen = stageSelectManager.Get();
  if (screen) screen->stageIcon = icon;
  engine::UISprite* sprite = icon->sprite.Get();
  if (!sprite) {
    if (screen) screen->SetNextStageReadyWindow();
    return;
  }
  sprite->gameObject().SetActive(true);
  // Kept before the scale goes to zero, because it is the size the tween has to grow back to.
  spriteScale_ = sprite->transform().localScale;
  sprite->transform().localScale = {0, 0, 0};
  engine::TweenParams grow;
  grow.kind = engine::TweenKind::Scale;
  grow.vector = spriteScale_;
  grow.time = 1.5f;
  grow.ease = engine::EaseType::easeOutBounce;
  if (screen)
    grow.onComplete = {
        "SetNextStageReadyWindow", engine::Handle<engine::GameObject>(&screen->gameObject()), {}};
  engine::Tween::Start(&sprite->gameObject(), grow);
}

void StageMapManager::InitCatIcon() {
  engine::GameObject* cat = catIcon.Get();
  if (!cat) return;
  if (!SaveData::instance || SaveData::instance->data.stageStars.empty()) {
    cat->SetActive(false);
    return;
  }
  StageSelectManager* screen = stageSelectManager.Get();
  StageIcon* target = screen ? screen->targetStageIcon.Get() : nullptr;
  float width = 120;
  if (auto* s = cat->GetComponentInChildren<engine::UISprite>(true))
    width = static_cast<float>(s->width);
  // Doubles as the gap MoveCatIconPoint leaves between cat and icon.
  catScale = IconScale() * width;
  float L = 3 * catScale;
  engine::Random& r = engine().random();
  engine::Vector3 t = target ? target->transform().localPosition : engine::Vector3{};
  float r1 = r.Value(), r2 = r.Value();
  // Puts the cat to the lower left of the target at a random distance. With catScale 120, L is
  // 360, and draws from 0 to 1 give offsets between -360 and -180 on both axes.
  cat->transform().localPosition = {t.x + 0.5f * L * r1 - L, t.y + 0.5f * L * r2 - L,
                                    cat->transform().localPosition.z};
  engine::Vector3 page =
      backgroundScale ? backgroundScale->transform().localScale : engine::Vector3{1, 1, 1};
  float s = IconScale();
  // Half the page size is divided by the icon scale to match icon coordinates: a page scale of
  // 1000 at icon scale 2 gives 250.
  MapNeeds::Get().placeHouseCat(cat, page.x * 0.5f / s, page.y * 0.5f / s);
}

void StageMapManager::MoveCatIconPoint(float x, float y, float z) {
  engine::GameObject* cat = catIcon.Get();
  if (!cat || !cat->activeInHierarchy()) return;
  float cx = cat->transform().localPosition.x;
  // The cat stops one catScale short, on the side it comes from: from x 0 to an icon at 300 with
  // catScale 120 it walks to 180, from 500 to 420.
  MapNeeds::Get().walkCat(cat, {x > cx ? x - catScale : x + catScale, y, z});
}

void StageMapManager::BindMethods(engine::MethodTable& t) {
  // The lock's spin looks this method up by name; without the entry the opening motion would end
  // there.
  t.Bind("PlayStageParticle", &StageMapManager::PlayStageParticle);
}
