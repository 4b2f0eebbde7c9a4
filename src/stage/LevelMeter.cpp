/*
 * Shows progress towards the next level and carries out the level-up itself. LevelMeter turns
 * stars into a fill ratio, slides it after AddHaveStar and fires callMethod to pass the sequence
 * on. LevelUpManager checks the star total, raises and stores the level with its reward, and then
 * runs its windows. Both work on the one SaveData instance, and their bound methods can be called
 * by name.
 */
#include "stage/LevelMeter.h"

#include <optional>

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "data/WorldManager.h"
#include "engine/Database.h"
#include "engine/GameObject.h"
#include "shopcore/BuyDiamondWindow.h"
#include "stage/StageServices.h"
#include "stage/StageUi.h"

namespace {
void Show(const engine::Handle<engine::GameObject>& h, bool on) {
  if (auto* o = h.Get()) o->SetActive(on);
}
void SetText(const engine::Handle<engine::UILabel>& h, const std::string& t) {
  if (auto* l = h.Get()) l->setText(t);
}
}  // namespace

void LevelMeter::Start() {
  if (!notStart) Init();
}

void LevelMeter::ShowFill() {
  if (auto* m = levelMeter.Get()) m->fillAmount = ratio < 0 ? 0 : ratio;
}

// The fill counts only stars earned since the current level: with levels at 20 and 50 stars and a
// total of 35, haveStar is 15, needStar 30 and the ratio 0.5.
void LevelMeter::Init() {
  SaveData* s = SaveData::instance;
  ratio = 0;
  if (s) {
    SetText(levelNumLabel, std::to_string(s->data.level));
    maxStart = s->levelMax;
  }
  if (s && s->levelMax) {
    ratio = 1;
    if (auto* l = levelMaxLabel.Get()) {
      l->gameObject().SetActive(true);
      l->setText("MAX");
    }
  } else {
    if (s && s->currentLevel && s->nextLevel) {
      haveStar = WorldManager::getStageStarsNumAll() - s->currentLevel->star;
      haveStarPlus = haveStar;
      needStar = s->nextLevel->star - s->currentLevel->star;
      // A zero span (a broken table) shows the empty gauge.
      if (needStar > 0) ratio = static_cast<float>(haveStar) / needStar;
    }
    SetText(levelMaxLabel, "");
  }
  ShowFill();
  // Equal ratios mean rest: Update does nothing until AddHaveStar moves the target.
  ratioPlus = ratio;
}

void LevelMeter::AddHaveStar(int add) {
  // At the top level there is nothing to slide, but LevelMaxCheck still fires callMethod so the
  // sequence is not left waiting.
  if (maxStart) {
    LevelMaxCheck();
    return;
  }
  haveStarPlus += add;
  if (needStar <= 0) {
    // Nothing to fill towards: the meter stays as it is and the sequence goes on.
    callMethod.Call();
    return;
  }
  ratioPlus = static_cast<float>(haveStarPlus) / needStar;
  // The slide takes about 45 updates however far it goes: from 0.5 to 0.7 each adds 0.2 / 45.
  ratioSpeed = (ratioPlus - ratio) / 45.0f;
}

void LevelMeter::Update() {
  if (ratio == ratioPlus) return;
  ratio += ratioSpeed;
  // Passing a full bar takes 1 off both position and target, so the slide runs on from empty: a
  // target of 1.2 becomes 0.2. The speed stays the same.
  if (ratio >= 1) {
    ratio -= 1;
    ratioPlus -= 1;
    if (SaveData* s = SaveData::instance) SetText(levelNumLabel, std::to_string(s->data.level));
    stageui::PlayParticle(heartParticle);
    // Init has then redrawn the meter and callMethod has been fired, so going on could fire it
    // twice.
    if (LevelMaxCheck()) return;
  }
  // Added fractions rarely hit the target exactly, so passing it in the direction of travel counts
  // as arrival and the ratio is set to it.
  if ((ratioSpeed >= 0 && ratio >= ratioPlus) || (ratioSpeed < 0 && ratio <= ratioPlus)) {
    ratio = ratioPlus;
    callMethod.Call();
  }
  ShowFill();
}

bool LevelMeter::LevelMaxCheck() {
  SaveData* s = SaveData::instance;
  if (!s || !s->levelMax) return false;
  Init();
  callMethod.Call();
  return true;
}

void LevelMeter::BindMethods(engine::MethodTable& t) {
  t.Bind("Init", &LevelMeter::Init);
  t.Bind("AddHaveStar", &LevelMeter::AddHaveStar);
}

void LevelUpManager::LevelUp() {
  SaveData* s = SaveData::instance;
  // The levelUp flag lets one level-up through; while it is set, repeated calls change nothing.
  if (!s || s->levelMax || !s->nextLevel || levelUp) return;
  if (WorldManager::getStageStarsNumAll() < s->nextLevel->star) return;
  s->LoadLevel();
  levelUp = true;
  Create();
}

void LevelUpManager::Create() {
  SaveData* s = SaveData::instance;
  if (!s) return;
  // Built before the level is raised, so at level 4 it reads from 4 to 5.
  SetText(levelText,
          std::to_string(s->data.level) + "\u3000\u2192\u3000" + std::to_string(s->data.level + 1));
  // The new level and its reward are stored together: a stop half-way never pays twice.
  engine::sql::Database* db = s->oRMAccess ? s->oRMAccess->dbManager() : nullptr;
  // Stays empty when there is no database; the record is still changed and Save still called.
  std::optional<engine::sql::Transaction> tx;
  if (db) tx.emplace(*db);
  if (s->nextLevel && !s->levelMax) {
    SetText(itemNumText, "x " + std::to_string(s->nextLevel->item_num));
    if (s->nextLevel->item_type == 1) {
      if (auto* sp = itemSprite.Get()) sp->spriteName = "diamond";
      BuyDiamondWindow::GrantItem(ShopCategory::Diamond, 0, s->nextLevel->item_num, 0, false);
    }
    // Tops chance points up to 5 and never lowers them: 3 becomes 5, 7 stays 7.
    if (s->data.chancePoint <= 4) s->data.chancePoint = 5;
  } else {
    SetText(itemNumText, "x 0");
    if (auto* sp = itemSprite.Get()) sp->gameObject().SetActive(false);
  }
  // The reward above is read from nextLevel, so the level may rise and LoadLevel run only after
  // it.
  ++s->data.level;
  s->LoadLevel();
  // The reward is the player's at once.
  if (s->Save() && tx) tx->Commit();
}

void LevelUpManager::Open() {
  Show(activeFalsePanel, true);
  stage::OpenPopup(levelUpWindow);
  StageNeeds::Get().playSound(stage::SoundType::LevelUp);
}

// The panel shown by Open stays up until Finish hides it.
void LevelUpManager::Close() {
  stage::ClosePopup(levelUpWindow);
}

void LevelUpManager::Finish() {
  Show(activeFalsePanel, false);
}

void LevelUpManager::CheckUnlock() {
  SaveData* s = SaveData::instance;
  if (!s || s->data.newUser != 1 || !stage::CatFlag()) return;
  const LevelUnlock* u = nullptr;
  // The first row for the level wins, so a second row with the same level is never used.
  for (const auto& r : levelUnlockList) {
    if (r.level == s->data.level) {
      u = &r;
      break;
    }
  }
  if (!u) return;
  bool jp = MainManager::GetLanguageIsJapanese(false);
  stage::SetPopupText(levelUpUnlockWindow, jp ? u->textJp : u->textEn);
  if (auto* sp = unlockItemSprite.Get()) {
    const std::string& name = jp ? u->spriteNameJp : u->spriteNameEn;
    // With no picture for this language the sprite is made transparent and the text stands alone.
    if (name.empty()) {
      sp->setAlpha(0);
    } else {
      sp->spriteName = name;
      sp->MakePixelPerfect();
    }
  }
  Show(u->dispObject, true);
  stage::OpenPopup(levelUpUnlockWindow);
  // Drops whatever the level-up window still had listed for after its closing. This happens only
  // when an unlock row was found; otherwise the list is left intact.
  if (auto* w = levelUpWindow.Get()) {
    if (auto* p = w->GetComponent<MessageWindow>()) p->closeFinishMethodList.clear();
  }
}

void LevelUpManager::BindMethods(engine::MethodTable& t) {
  t.Bind("LevelUp", &LevelUpManager::LevelUp);
  t.Bind("Open", &LevelUpManager::Open);
  t.Bind("Close", &LevelUpManager::Close);
  t.Bind("Finish", &LevelUpManager::Finish);
  t.Bind("CheckUnlock", &LevelUpManager::CheckUnlock);
}
