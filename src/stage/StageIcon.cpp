/*
 * Turns a stage number and the star list into what the icon shows. Init handles number and picture
 * first, then the lock, then the stars, and that order matters: the lock step reads catFlag and
 * openFlag from the picture step, and the star step reads unlockFlag from the lock step.
 * stageIndex and imageIndex have to be set before Init. A tap arrives by name as LoadStage through
 * the method binding, while SetStageData makes this the current stage and sends the page's cat
 * towards it.
 */
#include "stage/StageIcon.h"

#include "data/SaveData.h"
#include "data/StageData.h"
#include "data/WorldManager.h"
#include "engine/Engine.h"
#include "engine/UIBoxCollider.h"
#include "shell/TouchMessage.h"
#include "stage/MapNeeds.h"
#include "stage/MapRewards.h"
#include "stage/StageMapManager.h"
#include "stage/StageSelectManager.h"
#include "stage/TouchMove.h"

namespace {

void Show(const engine::Handle<engine::UISprite>& s, bool on) {
  if (engine::UISprite* p = s.Get()) p->gameObject().SetActive(on);
}

void PlaceDigit(const engine::Handle<engine::UISprite>& digit, float x,
                const engine::Vector3& ones) {
  if (engine::UISprite* p = digit.Get()) {
    p->transform().localPosition = {x, ones.y, ones.z};
    p->gameObject().SetActive(true);
  }
}

// Draws just the last decimal digit, so callers pass the number already divided: for stage 347,
// num2 gets 34 and shows num_4.
void SetDigit(const engine::Handle<engine::UISprite>& digit, int value) {
  if (engine::UISprite* p = digit.Get()) p->spriteName = "num_" + std::to_string(value % 10);
}

bool CatFeatures() {
  return stage::CatFeaturesOn();
}

}  // namespace

void StageIcon::Init() {
  InitStageIndex();
  InitLock();
  InitStar();
}

// Takes y and z from num1 before any digit moves, so the row keeps its height. Stage 57 puts the 5
// at x -12 and the 7 at x 12, centred on the icon.
void StageIcon::LayoutDigits() {
  engine::Vector3 ones = num1 ? num1->transform().localPosition : engine::Vector3{};
  int n = stageIndex;
  if (n < 10) {
    Num4SetActive(false);
    Show(num3, false);
    Show(num2, false);
    PlaceDigit(num1, 0, ones);
  } else if (n < 100) {
    Num4SetActive(false);
    Show(num3, false);
    PlaceDigit(num2, -12, ones);
    PlaceDigit(num1, 12, ones);
  } else if (n < 1000) {
    // Three digits are left where they already stand; only the fourth has to go.
    Num4SetActive(false);
  } else {
    PlaceDigit(num4, -36, ones);
    PlaceDigit(num3, -12, ones);
    PlaceDigit(num2, 12, ones);
    PlaceDigit(num1, 36, ones);
  }
  SetDigit(num1, n);
  if (n >= 10) SetDigit(num2, n / 10);
  if (n >= 100) SetDigit(num3, n / 100);
  if (n >= 1000) SetDigit(num4, n / 1000);
}

// A cat awarded at this stage replaces the frame; the first matching row wins. Its openFlag tells
// InitLock whether the player owns the cat or sees it blacked out.
bool StageIcon::InitNormalPicture() {
  catNo = 1;
  if (CatFeatures() && SaveData::instance) {
    for (const Mst_Cat& cat : SaveData::instance->mst_catList) {
      if (cat.stage_no != stageIndex) continue;
      catFlag = true;
      catNo = cat.image_id;
      bool jp = MainManager::GetLanguageIsJapanese(false);
      descriptionText = (jp ? cat.description : cat.description_en).value_or("");
      openFlag = stage::OwnsCat(catNo);
      break;
    }
  }
  engine::UISprite* s = sprite.Get();
  if (!s) return true;
  if (catFlag) {
    s->spriteName = stage::RewardSpriteName(static_cast<int>(ShopCategory::Cat), catNo);
    s->transform().localPosition += engine::Vector3{0, 0, 100};
  } else if (stageIndex > 0 && stageIndex % 99999 == 0) {
    s->spriteName = "frame_6_stage_lock";
  } else {
    s->spriteName = "frame_6_" + std::to_string(imageIndex);
  }
  return true;
}

// Uses the first reward whose ptNeededEnd equals the stage number. Without rewards or a matching
// row it returns false, and the sprite and treasure fields stay as they were.
bool StageIcon::InitTreasurePicture() {
  catNo = 1;
  std::optional<MapEventRewards> rewards = MapNeeds::Get().eventRewards();
  if (!rewards) return false;
  const MapEventReward* row = nullptr;
  for (const auto& r : *rewards) {
    if (r && r->ptNeededEnd == stageIndex) {
      row = &*r;
      break;
    }
  }
  if (!row) return false;
  treasureCategory = row->presentCatId;
  treasureId = row->presentId;
  treasureNum = row->presentVolume;
  treasureFlag = true;
  engine::UISprite* s = sprite.Get();
  std::string name = stage::RewardSpriteName(row->presentCatId, row->presentId);
  if (s) {
    s->spriteName = name;
    if (name == "life" || name == "diamond") s->SetDimensions(120, 120);
  }
  if (row->presentCatId == static_cast<int>(ShopCategory::Cat)) {
    if (s) s->transform().localPosition.z = 100;
    catFlag = true;
    catNo = row->presentId;
    descriptionText = MainManager::GetLanguageIsJapanese(false) ? "ステージをクリアしてね。"
                                                                : "Please clear the stage.";
    openFlag = stage::OwnsCat(catNo);
  }
  return true;
}

void StageIcon::InitStageIndex() {
  if (stageIndex > WorldManager::GetStageTotal()) {
    // Numbers past the last stage hide the whole icon; Init still goes on to the lock and the
    // stars.
    gameObject().SetActive(false);
    return;
  }
  LayoutDigits();
  if (WorldManager::worldMode == WorldManager::Mode::Normal) {
    InitNormalPicture();
  } else if (StageData::OldMapEventFlag()) {
    InitTreasurePicture();
  }
}

// A stage opens when the one before it has stars: stage 5 looks at entry 3 of the zero-based list.
// Such an entry overrides an earlier unlockFlag; where the list has none, the flag keeps its
// value, and stage 1 is open from the start.
void StageIcon::InitLock() {
  unlockFlag = unlockFlag || stageIndex == 1;
  const std::vector<int>* stars = WorldManager::GetStageStars();
  if (stars && stageIndex >= 2 && stageIndex - 2 < static_cast<int>(stars->size()))
    unlockFlag = (*stars)[stageIndex - 2] > 0;
  if (unlockFlag) {
    Show(lockIcon, false);
    AddClickButton();
  } else {
    Show(lockIcon, true);
    if (engine::UISprite* s = sprite.Get()) s->color = {0, 0, 0, 1};
    Show(num1, false);
    Show(num2, false);
    Show(num3, false);
    Num4SetActive(false);
    // A locked icon must not keep a click binding from an earlier setup, or it would still answer
    // taps.
    if (auto* b = gameObject().GetComponent<TouchMessage>()) engine().Destroy(b);
  }
  // A cat not yet owned appears as a black shape even on an open stage; stage 1 is exempt.
  if (catFlag && !openFlag && stageIndex != 1) {
    if (engine::UISprite* s = sprite.Get()) s->color = {0, 0, 0, 1};
  }
}

// Can run again without piling up components: it reuses an existing TouchMessage, rewrites slot 0
// and keeps a collider that is already there, along with its size.
void StageIcon::AddClickButton() {
  auto* button = gameObject().GetComponent<TouchMessage>();
  if (!button) button = gameObject().AddComponent<TouchMessage>();
  if (button->sendObjects.empty()) button->sendObjects.emplace_back();
  button->sendObjects[0] = TouchMessage::SendObject(&gameObject(), "LoadStage");
  if (!gameObject().GetComponent<engine::UIBoxCollider>()) {
    auto* box = gameObject().AddComponent<engine::UIBoxCollider>();
    box->size = {110, 110, 0};
  }
}

void StageIcon::InitStar() {
  const std::vector<int>* stars = WorldManager::GetStageStars();
  if (stars && stageIndex >= 1 && stageIndex - 1 < static_cast<int>(stars->size()))
    starTotal = (*stars)[stageIndex - 1];
  if (!unlockFlag) {
    Show(star1, false);
    Show(star2, false);
    Show(star3, false);
    return;
  }
  // Only won stars get a new sprite; with starTotal 2, star3 keeps the one it had.
  if (starTotal <= 0) return;
  if (star1) star1->spriteName = "star_1";
  if (starTotal >= 2 && star2) star2->spriteName = "star_1";
  if (starTotal >= 3 && star3) star3->spriteName = "star_1";
}

void StageIcon::LoadStage() {
  // A press that dragged the map is not a tap on the icon.
  if (TouchMove* move = TouchMove::current(); move && move->dragged()) return;
  if (StageSelectManager::ReadyActive) return;
  // Set before the window is asked for, so a second tap, on this icon or another, stops at the
  // check above until the flag is cleared elsewhere.
  StageSelectManager::ReadyActive = true;
  if (StageSelectManager* m = stageSelectManager.Get()) m->OpenReadyWindow(this);
}

void StageIcon::SetStageData() {
  WorldManager::SetStageNumber(stageIndex);
  if (StageSelectManager* m = stageSelectManager.Get()) {
    m->playAnalyticsLabel =
        "StageSelect_" + WorldManager::GetStageName() + "_" + std::to_string(stageIndex);
  }
  if (StageMapManager* page = stageMapManager.Get()) {
    engine::Vector3 p = transform().localPosition;
    page->MoveCatIconPoint(p.x, p.y, p.z);
  }
}

void StageIcon::Num4SetActive(bool on) {
  Show(num4, on);
}

void StageIcon::BindMethods(engine::MethodTable& t) {
  t.Bind("LoadStage", &StageIcon::LoadStage);
  t.Bind("Init", &StageIcon::Init);
  t.Bind("SetStageData", &StageIcon::SetStageData);
}
