// The map's bonus roulette: the "once a day" button, the wheel panel with its pointer and start
// button, and the prize popup with the share offer.
#include "engine/Engine.h"
#include "engine/UIRoot.h"
#include "events/EventScenes.h"
#include "events/RouletteManager.h"
#include "shell/MessageWindow.h"
#include "shell/UiBuilder.h"
#include "shopcore/ShareButtons.h"

namespace events {
namespace {
constexpr engine::Color kInk{0.15f, 0.15f, 0.15f, 1};
constexpr int kDepth = 500;
}  // namespace

RouletteManager* AddRoulette(engine::Engine& e, engine::UIRoot& root) {
  const shell::UiBuilder ui{e};
  auto* top = &root.transform();
  engine::GameObject* node = ui.Node(top, {.name = "Roulette"});
  auto* r = node->AddComponent<RouletteManager>();
  auto* t = &node->transform();

  engine::GameObject* open = ui.Button(t, {.name = "Roulette Button",
                                           .sprite = "button_small",
                                           .pos = {-200, 300, 0},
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
             {.name = "Board", .sprite = "roulette_board", .size = {300, 300}, .depth = kDepth + 2})
           ->gameObject();
  r->board = board;
  r->targetBase = ui.Node(&board->transform(), {.name = "Targets"});
  r->finger = &ui.Sprite(p, {.name = "Finger",
                             .sprite = "roulette_finger",
                             .pos = {-6, 170, 0},
                             .size = {40, 56},
                             .depth = kDepth + 30})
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
  engine::GameObject* baloon = ui.Node(p, {.name = "Baloon", .pos = {0, -270, 0}});
  r->baloon = baloon;
  r->baloonLabel = ui.Label(
      &baloon->transform(),
      {.name = "Baloon Label", .fontSize = 20, .width = 120, .depth = kDepth + 31, .color = kInk});

  MessageWindow* prize = ui.Popup(t, {.name = "Roulette Prize", .depth = kDepth + 40});
  r->getItemWindow = prize;
  engine::Transform* w = shell::PopupContent(prize);
  ui.Sprite(
      w,
      {.name = "Prize Frame", .sprite = "dialog_frame", .size = {420, 320}, .depth = kDepth + 41});
  r->getItemSprite = ui.Sprite(
      w, {.name = "Prize Item", .pos = {0, 50, 0}, .size = {80, 80}, .depth = kDepth + 42});
  r->getItemNumLabel = ui.Label(w, {.name = "Prize Num",
                                    .pos = {70, 20, 0},
                                    .fontSize = 24,
                                    .width = 100,
                                    .depth = kDepth + 42,
                                    .color = kInk});
  r->getItemTextLabel = ui.Label(w, {.name = "Prize Text",
                                     .pos = {0, -30, 0},
                                     .fontSize = 22,
                                     .width = 380,
                                     .depth = kDepth + 42,
                                     .color = kInk});
  ui.Button(w, {.name = "Prize OK",
                .sprite = "button_ok",
                .pos = {-90, -110, 0},
                .size = {140, 56},
                .depth = kDepth + 42,
                .target = node,
                .method = "EndAnime",
                .caption = "OK"});
  engine::GameObject* share =
      share::AddNormalTweetButton(e, w, {90, -110, 0}, kDepth + 42, node, "TwitterSuccsess");
  share->SetActive(false);
  r->tweetButton = share;
  panel->SetActive(false);
  return r;
}

}  // namespace events
