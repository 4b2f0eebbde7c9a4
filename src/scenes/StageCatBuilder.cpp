// The stage's cats: the house cat that runs onto the result, the picture of a rare cat in its
// notice, and the announcement of a cat won in the stage with its way to the house.
#include "engine/Engine.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "house/CatManager.h"
#include "scenes/StagePlayParts.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shopcore/ShareButtons.h"
#include "stage/StageModeManager.h"
#include "stage/UnlockManager.h"

namespace scenes {

using engine::GameObject;
using engine::Transform;

namespace {

// Above the result window and its level-up popups, below nothing else of the result.
constexpr int kCatDepth = 150;
constexpr int kAnnouncementDepth = 300;

void BuildStageCat(engine::Engine& e, const shell::UiBuilder& ui, Transform* root,
                   StageModeManager* m) {
  GameObject* holder = ui.Node(root, {.name = "CatObject"});
  // It runs in from beyond the screen's edge.
  CatManager* cat = CatManager::Create(e, &holder->transform(), "Stage Cat", 110, kCatDepth);
  cat->transform().localPosition = {m->catTarget.x + 310, m->catTarget.y, 0};
  cat->moveIconFlag = true;
  cat->boxCollider->setEnabled(false);
  cat->gameObject().SetActive(true);
  m->catObject = holder;
  // Its clear logo bounces above the count of the moves left.
  if (engine::UISprite* logo = m->catClearLogo.Get()) logo->transform().localPosition.y = 240;
  m->catIcon = &cat->gameObject();
  holder->SetActive(false);
}

void BuildRareCatPicture(const shell::UiBuilder& ui, StageModeManager* m) {
  GameObject* window = m->specialCatWindow.Get();
  if (!window) return;
  m->specialCatIcon = ui.Sprite(
      &window->transform(),
      {.name = "SpecialCatIcon", .sprite = "", .pos = {0, 50}, .size = {110, 110}, .depth = 233});
  if (engine::UILabel* des = m->specialCatDes.Get()) des->transform().localPosition.y = -40;
}

void BuildAnnouncement(const shell::UiBuilder& ui, Transform* root, StageModeManager* m,
                       GameObject* mo) {
  GameObject* node = ui.Node(root, {.name = "UnlockManager"});
  auto* unlock = node->AddComponent<UnlockManager>();
  MessageWindow* p =
      ui.TextPopup(root, {.name = "UnlockWindow", .size = {440, 460}, .depth = kAnnouncementDepth});
  Transform* t = &p->gameObject().transform();
  constexpr int d = kAnnouncementDepth + 2;
  unlock->unlockWindow = &p->gameObject();
  unlock->unlockTitleSprite = ui.Sprite(
      t, {.name = "UnlockTitle",
          .sprite = MainManager::GetLanguageIsJapanese(false) ? "tx_unlock_jp" : "tx_unlock",
          .pos = {0, 180},
          .size = {300, 60},
          .depth = d});
  unlock->unlockItemSprite = ui.Sprite(
      t, {.name = "UnlockPicture", .sprite = "", .pos = {0, 80}, .size = {120, 120}, .depth = d});
  unlock->unlockItemName = ui.Label(
      t, {.name = "UnlockName", .pos = {0, -10}, .fontSize = 30, .width = 400, .depth = d});
  unlock->unlockPowerText = ui.Label(
      t, {.name = "UnlockText", .pos = {0, -75}, .fontSize = 22, .width = 395, .depth = d});
  unlock->okButton = StageButton(ui, t,
                                 {.name = "UnlockOk",
                                  .pos = {0, -170},
                                  .size = {160, 56},
                                  .depth = d + 1,
                                  .target = &p->gameObject(),
                                  .method = "Close",
                                  .caption = "とじる"});
  NormalTweetButton* share = share::AddShareSheet(mo->engine(), t, {160, -120}, {80, 34}, d + 1,
                                                  kAnnouncementDepth + 20, nullptr, "");
  share->gameObject().name = "UnlockShare";
  unlock->tweetButton = share;
  // A new cat: the way to the house in the OK button's place, or back to the result.
  GameObject* open = ui.Node(t, {.name = "AnimalOpen"});
  StageButton(ui, &open->transform(),
              {.name = "UnlockGoCage",
               .pos = {0, -170},
               .size = {220, 56},
               .depth = d + 1,
               .target = mo,
               .method = "GoCage",
               .caption = MainManager::GetLanguageIsJapanese(true) ? "おうちへ" : "To the house"});
  StageButton(ui, &open->transform(),
              {.name = "UnlockClose",
               .pos = {190, 200},
               .size = {48, 48},
               .depth = d + 1,
               .target = &p->gameObject(),
               .method = "Close",
               .caption = "×"});
  open->SetActive(false);
  unlock->animalOpenobj = open;
  m->unlockManager = unlock;
}

}  // namespace

void BuildStageCats(engine::Engine& e, const shell::UiBuilder& ui, Transform* root,
                    StageModeManager* m, GameObject* mo) {
  BuildStageCat(e, ui, root, m);
  BuildRareCatPicture(ui, m);
  BuildAnnouncement(ui, root, m, mo);
}

}  // namespace scenes
