#include "events/EventScenes.h"

#include "engine/Engine.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIRoot.h"
#include "engine/UIScrollView.h"
#include "events/EventRankingManager.h"
#include "events/LoginBonus.h"
#include "foundation/BreathMove.h"
#include "shell/Header.h"
#include "shell/UiBuilder.h"

namespace events {
namespace {

constexpr int kDepth = 300;
constexpr engine::Color kText{0.15f, 0.15f, 0.15f, 1};

void AddEventButton(engine::Engine& e, Header* header, EventRankingManager* m) {
  const shell::UiBuilder ui{e};
  if (!header) return;
  auto* bar = &header->gameObject().transform();
  // Below the bar's gear, clear of it and of the difficult-world button.
  engine::GameObject* button = ui.Button(bar, {.name = "Event Button",
                                               .sprite = "event_button",
                                               .pos = {220, -150, 0},
                                               .size = {90, 70},
                                               .depth = 45,
                                               .target = &header->gameObject(),
                                               .method = "OpenEventWindow"});
  header->eventButton = button;
  m->eventButtonCollider = button;
  m->eventButtonLockSprite =
      &ui.Sprite(&button->transform(),
                 {.name = "Lock", .sprite = "lock", .size = {40, 40}, .depth = 47})
           ->gameObject();
  m->eventButtonLevelLockSprite = &ui.Sprite(&button->transform(), {.name = "Level Lock",
                                                                    .sprite = "level_lock",
                                                                    .pos = {0, -30, 0},
                                                                    .size = {70, 24},
                                                                    .depth = 47})
                                       ->gameObject();
  engine::GameObject* balloon =
      ui.Node(&button->transform(), {.name = "Baloon", .pos = {0, -55, 0}});
  ui.Sprite(&balloon->transform(),
            {.name = "Baloon Frame", .sprite = "baloon", .size = {80, 30}, .depth = 48});
  m->baloonLabel =
      ui.Label(&balloon->transform(),
               {.name = "Baloon Label", .fontSize = 16, .width = 80, .depth = 49, .color = kText});
  balloon->SetActive(false);
  m->baloon = balloon;
}

void AddTabs(engine::Engine& e, engine::Transform* w, EventRankingManager* m,
             engine::GameObject* target) {
  const shell::UiBuilder ui{e};
  struct Tab {
    const char* name;
    const char* param;
    float x;
    engine::Handle<engine::UISprite>* sprite;
    engine::Handle<engine::UISprite>* label;
  };
  Tab tabs[] = {{"HowTo Tab", "HowTo", -150, &m->howToTabSprite, &m->howToTabLabelSprite},
                {"Gift Tab", "Gift", 0, &m->giftTabSprite, &m->giftTabLabelSprite},
                {"Rank Tab", "Star", 150, &m->rankTabSprite, &m->rankTabLabelSprite}};
  for (auto& tab : tabs) {
    engine::GameObject* b = ui.Button(w, {.name = tab.name,
                                          .sprite = "tab",
                                          .pos = {tab.x, 300, 0},
                                          .size = {140, 56},
                                          .depth = kDepth + 3,
                                          .target = target,
                                          .method = "SwitchTab",
                                          .caption = tab.param});
    *tab.sprite = b->GetComponent<engine::UISprite>();
    *tab.label = ui.Sprite(&b->transform(), {.name = "Label",
                                             .sprite = std::string("tab_") + tab.param,
                                             .size = {110, 30},
                                             .depth = kDepth + 4});
  }
}

void AddRanking(engine::Engine& e, engine::Transform* top, EventRankingManager* m) {
  const shell::UiBuilder ui{e};
  MessageWindow* ranking = ui.Popup(top, {.name = "Ranking Window", .depth = kDepth + 10});
  m->rankingWindow = ranking;
  engine::Transform* w = shell::PopupContent(ranking);
  ui.Sprite(w, {.name = "Ranking Frame",
                .sprite = "dialog_frame",
                .size = {500, 760},
                .depth = kDepth + 11});
  m->reloadLabel = ui.Label(w, {.name = "Reload Label",
                                .pos = {0, 330, 0},
                                .fontSize = 18,
                                .width = 460,
                                .depth = kDepth + 12,
                                .color = kText});
  m->selfRankLabel = ui.Label(w, {.name = "Self Rank Label",
                                  .pos = {0, 295, 0},
                                  .fontSize = 22,
                                  .width = 460,
                                  .depth = kDepth + 12,
                                  .color = kText});
  engine::GameObject* clip = ui.Node(w, {.name = "Clip", .pos = {0, -10, 0}});
  auto* panel = clip->AddComponent<engine::UIPanel>();
  panel->depth = 1;
  panel->clipping = true;
  panel->clipSize = {470, 540};
  clip->AddComponent<engine::UIScrollView>();
  m->panel = panel;
  RankingIndex* templ = RankingIndex::Build(e, &clip->transform(), "Index");
  templ->gameObject().transform().localPosition = {0, 225, 0};
  templ->gameObject().SetActive(false);
  m->indexOriginal = templ;
  m->indexSelf = ui.Node(w, {.name = "Index Self", .pos = {0, -330, 0}});
  m->indexSelf->SetActive(false);
  m->limitTop = ui.Node(w, {.name = "Limit Top", .pos = {0, 350, 0}});
  m->limitBottom = ui.Node(w, {.name = "Limit Bottom", .pos = {0, -370, 0}});
  ui.Button(w, {.name = "Ranking Close",
                .sprite = "button_close",
                .pos = {0, -345, 0},
                .size = {160, 50},
                .depth = kDepth + 12,
                .target = &ranking->gameObject(),
                .method = "Close",
                .caption = "Close"});
}

}  // namespace

EventRankingManager* AddEventWindow(engine::Engine& e, engine::UIRoot& root, Header* header) {
  const shell::UiBuilder ui{e};
  auto* top = &root.transform();
  engine::GameObject* host = ui.Node(top, {.name = "EventRankingManager"});
  auto* m = host->AddComponent<EventRankingManager>();
  AddEventButton(e, header, m);

  MessageWindow* window = ui.Popup(top, {.name = "Event Window", .depth = kDepth});
  m->eventWindow = window;
  engine::Transform* w = shell::PopupContent(window);
  ui.Sprite(
      w,
      {.name = "Event Frame", .sprite = "dialog_frame", .size = {500, 720}, .depth = kDepth + 1});
  AddTabs(e, w, m, host);
  engine::GameObject* info = ui.Node(w, {.name = "Information Window", .pos = {0, 20, 0}});
  m->informationLabel = ui.Label(&info->transform(), {.name = "Information Label",
                                                      .fontSize = 18,
                                                      .width = 440,
                                                      .depth = kDepth + 2,
                                                      .color = kText});
  info->SetActive(false);
  m->informationWindow = info;
  engine::GameObject* rewards = ui.Node(w, {.name = "Reward Window", .pos = {0, 20, 0}});
  RewardIndex* rewardTempl = RewardIndex::Build(e, &rewards->transform(), "Reward Index");
  rewardTempl->gameObject().transform().localPosition = {0, 210, 0};
  m->rewardIndexOriginal = rewardTempl;
  rewards->SetActive(false);
  m->rewardWindow = rewards;
  engine::GameObject* play = ui.Button(w, {.name = "Play Button",
                                           .sprite = "button_play",
                                           .pos = {-110, -300, 0},
                                           .size = {180, 64},
                                           .depth = kDepth + 3,
                                           .target = host,
                                           .method = "SetEventData",
                                           .caption = "Play"});
  play->AddComponent<BreathMove>();
  m->playEventButtonCollider = play;
  m->playEventButtonBreathMove = play;
  m->playEventButtonLock =
      &ui.Sprite(&play->transform(),
                 {.name = "Lock", .sprite = "lock", .size = {40, 40}, .depth = kDepth + 4})
           ->gameObject();
  m->rankingButton = ui.Button(w, {.name = "Ranking Button",
                                   .sprite = "button_ranking",
                                   .pos = {110, -300, 0},
                                   .size = {180, 64},
                                   .depth = kDepth + 3,
                                   .target = host,
                                   .method = "SetRanking",
                                   .caption = "Ranking"});
  ui.Button(w, {.name = "Event Close",
                .sprite = "button_close",
                .pos = {210, 330, 0},
                .size = {56, 56},
                .depth = kDepth + 3,
                .target = host,
                .method = "CloseEventWindow",
                .caption = "x"});

  AddRanking(e, top, m);

  MessageWindow* update = ui.Popup(top, {.name = "Version Up Window", .depth = kDepth + 20});
  m->versionUpWindow = update;
  ui.Sprite(shell::PopupContent(update), {.name = "Version Up Frame",
                                          .sprite = "dialog_frame",
                                          .size = {420, 260},
                                          .depth = kDepth + 21});
  update->textMesh = ui.Label(shell::PopupContent(update), {.name = "Version Up Text",
                                                            .pos = {0, 40, 0},
                                                            .fontSize = 22,
                                                            .width = 380,
                                                            .depth = kDepth + 22,
                                                            .color = kText});
  engine::GameObject* go = ui.Button(shell::PopupContent(update), {.name = "Update Button",
                                                                   .sprite = "button_update",
                                                                   .pos = {0, -70, 0},
                                                                   .size = {180, 56},
                                                                   .depth = kDepth + 22,
                                                                   .target = host,
                                                                   .method = "SendAppMarket"});
  m->updateText = ui.Label(
      &go->transform(),
      {.name = "Update Label", .fontSize = 22, .width = 160, .depth = kDepth + 23, .color = kText});

  // The filter belongs to the message popup: it swallows touches only while "Loading..." shows.
  engine::GameObject* message = ui.Node(top, {.name = "Message Window"});
  m->touchFillter = ui.Blocker(&message->transform(),
                               {.name = "Touch Fillter", .depth = kDepth + 30, .alpha = 0.3f});
  ui.Sprite(&message->transform(), {.name = "Message Frame",
                                    .sprite = "dialog_frame",
                                    .size = {360, 140},
                                    .depth = kDepth + 31});
  m->messageText = ui.Label(
      &message->transform(),
      {.name = "Message Text", .fontSize = 24, .width = 320, .depth = kDepth + 32, .color = kText});
  message->SetActive(false);
  m->messageWindow = message;
  return m;
}

LoginBonus* AddLoginBonus(engine::Engine& e, engine::UIRoot& root, bool catVariant) {
  const shell::UiBuilder ui{e};
  constexpr int depth = 400;
  auto* top = &root.transform();
  engine::GameObject* node = ui.Node(top, {.name = catVariant ? "Cat Login Bonus" : "Login Bonus"});
  auto* bonus = node->AddComponent<LoginBonus>();
  bonus->catBonusFlag = catVariant;
  using I = LoginBonus::Items;
  bonus->items = {I::Heart,    I::Diamond1, I::Continue, I::Heart,
                  I::Diamond1, I::Continue, I::Diamond2};
  bonus->bonusTotalY = 1;
  bonus->offsetPos = {72, 100, 0};
  bonus->dispFilter =
      ui.Blocker(&node->transform(), {.name = "Disp Filter", .depth = depth, .alpha = 0.45f});
  engine::GameObject* panel = ui.Node(&node->transform(), {.name = "Login Bonus Panel"});
  panel->SetActive(false);
  bonus->loginBonusPanel = panel;
  auto* p = &panel->transform();
  bonus->loginBonusLogo = ui.Sprite(p, {.name = "Logo",
                                        .sprite = "login_bonus_tx",
                                        .pos = {0, 250, 0},
                                        .size = {360, 90},
                                        .depth = depth + 1});
  MessageWindow* window = ui.Popup(p, {.name = "Bonus Window", .depth = depth + 2});
  bonus->messageWindow = window;
  window->closeFinishMethodList.push_back({node, "FinishClose", ""});
  engine::Transform* w = shell::PopupContent(window);
  ui.Sprite(
      w, {.name = "Bonus Frame", .sprite = "dialog_frame", .size = {520, 420}, .depth = depth + 3});
  bonus->continueLabel = ui.Label(w, {.name = "Continue Label",
                                      .pos = {0, 160, 0},
                                      .fontSize = 26,
                                      .depth = depth + 4,
                                      .color = kText});
  bonus->totalLabel = ui.Label(w, {.name = "Total Label",
                                   .pos = {0, 120, 0},
                                   .fontSize = 20,
                                   .depth = depth + 4,
                                   .color = kText});
  bonus->itemLabel = ui.Label(w, {.name = "Item Label",
                                  .pos = {0, -100, 0},
                                  .fontSize = 22,
                                  .depth = depth + 4,
                                  .color = kText});
  LoginBonusBase* cell = LoginBonusBase::Build(e, w, "Bonus Base", depth + 5);
  cell->gameObject().transform().localPosition = {0, 10, 0};
  bonus->bonusBase = cell;
  engine::GameObject* particle =
      &ui.Sprite(
             w,
             {.name = "Bonus Particle", .sprite = "sparkle", .size = {90, 90}, .depth = depth + 40})
           ->gameObject();
  particle->SetActive(false);
  bonus->bonusParticle = particle;
  ui.Button(w, {.name = "Bonus Close",
                .sprite = "button_close",
                .pos = {0, -170, 0},
                .size = {160, 56},
                .depth = depth + 4,
                .target = node,
                .method = "close",
                .caption = "OK"});
  return bonus;
}

}  // namespace events
