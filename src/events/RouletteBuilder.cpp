// The map's bonus roulette: the "once a day" button, the wheel panel with its pointer and start
// button, and the prize popup with the share offer.
#include "engine/Engine.h"
#include "engine/UIRoot.h"
#include "events/EventScenes.h"
#include "events/LoginBonus.h"
#include "events/RouletteManager.h"
#include "house/CatManager.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/UiBuilder.h"
#include "shopcore/ShareButtons.h"

namespace events {
namespace {
constexpr engine::Color kInk{0.15f, 0.15f, 0.15f, 1};
constexpr int kDepth = 500;

// The popup after the login bonus: its button opens the wheel.
void AddLoginWindow(engine::Engine& e, engine::Transform* t, engine::GameObject* node,
                    RouletteManager* r) {
  const shell::UiBuilder ui{e};
  MessageWindow* login = ui.Popup(t, {.name = "Roulette Login", .depth = kDepth + 120});
  r->loginWindow = login;
  engine::Transform* w = shell::PopupContent(login);
  ui.Sprite(
      w,
      {.name = "Login Frame", .sprite = "dialog_frame", .size = {440, 280}, .depth = kDepth + 121});
  r->loginWindowLabel = ui.Label(w, {.name = "Login Text",
                                     .pos = {0, 50, 0},
                                     .fontSize = 24,
                                     .width = 400,
                                     .depth = kDepth + 122,
                                     .color = kInk});
  const bool jp = MainManager::GetLanguageIsJapanese(true);
  ui.Button(w, {.name = "Login Start",
                .sprite = "button_ok",
                .pos = {-95, -80, 0},
                .size = {170, 56},
                .depth = kDepth + 122,
                .target = node,
                .method = "LoginWindowStart",
                .caption = jp ? "ルーレットへ" : "Roulette"});
  ui.Button(w, {.name = "Login Later",
                .sprite = "button_small",
                .pos = {95, -80, 0},
                .size = {170, 56},
                .depth = kDepth + 122,
                .target = &login->gameObject(),
                .method = "Close",
                .caption = jp ? "あとで" : "Later"});
}

}  // namespace

RouletteManager* AddRoulette(engine::Engine& e, engine::UIRoot& root) {
  const shell::UiBuilder ui{e};
  auto* top = &root.transform();
  engine::GameObject* node = ui.Node(top, {.name = "Roulette"});
  auto* r = node->AddComponent<RouletteManager>();
  auto* t = &node->transform();

  engine::GameObject* open = ui.Button(t, {.name = "Roulette Button",
                                           .sprite = "button_small",
                                           .pos = {-200, 250, 0},
                                           .size = {120, 56},
                                           .depth = 60,
                                           .target = node,
                                           .method = "TouchStart"});
  r->rouletteButtonObject = open;
  r->rouletteButtonLabel = ui.Label(
      &open->transform(),
      {.name = "Roulette Button Text", .fontSize = 18, .width = 120, .depth = 61, .color = kInk});
  open->SetActive(false);

  r->fillterPanelObject =
      ui.Blocker(t, {.name = "Roulette Filter", .depth = kDepth, .alpha = 0.5f});
  engine::GameObject* panel = ui.Node(t, {.name = "Roulette Panel"});
  r->activeFalseObject = panel;
  auto* p = &panel->transform();
  engine::GameObject* board =
      &ui.Sprite(
             p,
             {.name = "Board", .sprite = "roulette_board", .size = {300, 300}, .depth = kDepth + 1})
           ->gameObject();
  r->board = board;
  r->targetBase = ui.Node(&board->transform(), {.name = "Targets"});
  r->finger = &ui.Sprite(p, {.name = "Finger",
                             .sprite = "roulette_finger",
                             .pos = {-6, 170, 0},
                             .size = {40, 56},
                             .depth = kDepth + 70})
                   ->gameObject();
  engine::GameObject* start = ui.Button(p, {.name = "Start Button",
                                            .sprite = "button_ok",
                                            .pos = {0, -220, 0},
                                            .size = {160, 60},
                                            .depth = kDepth + 30,
                                            .target = node,
                                            .method = "CatStart",
                                            .caption = "START"});
  r->startButton = start;
  // The wheel can be seen tilted or flat.
  ui.Button(p, {.name = "Change 3D",
                .sprite = "button_small",
                .pos = {200, 250, 0},
                .size = {100, 50},
                .depth = kDepth + 30,
                .target = node,
                .method = "Change3D",
                .caption = "3D/2D"});
  engine::GameObject* baloon = ui.Node(p, {.name = "Baloon", .pos = {0, -270, 0}});
  r->baloon = baloon;
  ui.Sprite(&baloon->transform(),
            {.name = "Baloon Frame", .sprite = "baloon", .size = {110, 40}, .depth = kDepth + 30});
  r->baloonLabel = ui.Label(
      &baloon->transform(),
      {.name = "Baloon Label", .fontSize = 20, .width = 120, .depth = kDepth + 31, .color = kInk});
  // A cat of the house sleeps beside the wheel, runs while it turns.
  engine::GameObject* catBase = ui.Node(p, {.name = "Cat Base", .pos = {-170, -200, 0}});
  CatManager* cat = CatManager::Create(e, &catBase->transform(), "Roulette Cat", 110, kDepth + 25);
  cat->iconFlag = true;
  cat->nonWall = true;
  cat->boxCollider->setEnabled(false);
  cat->gameObject().SetActive(true);
  r->catIconSprite = cat;

  MessageWindow* prize = ui.Popup(t, {.name = "Roulette Prize", .depth = kDepth + 100});
  r->getItemWindow = prize;
  engine::Transform* w = shell::PopupContent(prize);
  ui.Sprite(
      w,
      {.name = "Prize Frame", .sprite = "dialog_frame", .size = {420, 320}, .depth = kDepth + 101});
  r->getItemSprite = ui.Sprite(
      w, {.name = "Prize Item", .pos = {0, 50, 0}, .size = {80, 80}, .depth = kDepth + 102});
  r->getItemNumLabel = ui.Label(w, {.name = "Prize Num",
                                    .pos = {70, 20, 0},
                                    .fontSize = 24,
                                    .width = 100,
                                    .depth = kDepth + 102,
                                    .color = kInk});
  r->getItemTextLabel = ui.Label(w, {.name = "Prize Text",
                                     .pos = {0, -30, 0},
                                     .fontSize = 22,
                                     .width = 380,
                                     .depth = kDepth + 102,
                                     .color = kInk});
  ui.Button(w, {.name = "Prize OK",
                .sprite = "button_ok",
                .pos = {-90, -110, 0},
                .size = {140, 56},
                .depth = kDepth + 102,
                .target = node,
                .method = "EndAnime",
                .caption = "OK"});
  engine::GameObject* share =
      share::AddNormalTweetButton(e, w, {90, -110, 0}, kDepth + 102, node, "TwitterSuccsess");
  share->SetActive(false);
  r->tweetButton = share;
  AddLoginWindow(e, t, node, r);
  panel->SetActive(false);
  return r;
}

void OpenRouletteAfterLoginBonus(LoginBonus* bonus, RouletteManager* roulette) {
  MessageWindow* w = bonus && roulette ? bonus->messageWindow.Get() : nullptr;
  if (w) w->closeFinishMethodList.push_back({&roulette->gameObject(), "OpenLoginWindow", ""});
}

}  // namespace events
