#include "events/EventScenes.h"

#include "engine/Engine.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIRoot.h"
#include "engine/UIScrollView.h"
#include "events/EventRankingManager.h"
#include "events/LoginBonus.h"
#include "foundation/BreathMove.h"
#include "shell/Header.h"
#include "shell/UiParts.h"

namespace events {
namespace {

namespace ui = shell::ui;
constexpr int kDepth = 300;
constexpr engine::Color kText{0.15f, 0.15f, 0.15f, 1};

using ui::Popup;

engine::Transform* Content(MessageWindow* popup) {
  return ui::PopupContent(popup);
}

void AddEventButton(engine::Engine& e, Header* header, EventRankingManager* m) {
  if (!header) return;
  auto* bar = &header->gameObject().transform();
  engine::GameObject* button = ui::Button(e, bar, "Event Button", "event_button", {215, -80, 0}, 90,
                                          70, 45, &header->gameObject(), "OpenEventWindow");
  header->eventButton = button;
  m->eventButtonCollider = button;
  m->eventButtonLockSprite =
      &ui::Sprite(e, &button->transform(), "Lock", "lock", {0, 0, 0}, 40, 40, 47)->gameObject();
  m->eventButtonLevelLockSprite =
      &ui::Sprite(e, &button->transform(), "Level Lock", "level_lock", {0, -30, 0}, 70, 24, 47)
           ->gameObject();
  engine::GameObject* balloon = ui::Node(e, &button->transform(), "Baloon", {0, -55, 0});
  ui::Sprite(e, &balloon->transform(), "Baloon Frame", "baloon", {}, 80, 30, 48);
  m->baloonLabel = ui::Label(e, &balloon->transform(), "Baloon Label", {}, 16, kText, "", 80, 49);
  balloon->SetActive(false);
  m->baloon = balloon;
}

void AddTabs(engine::Engine& e, engine::Transform* w, EventRankingManager* m,
             engine::GameObject* target) {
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
    engine::GameObject* b = ui::Button(e, w, tab.name, "tab", {tab.x, 300, 0}, 140, 56, kDepth + 3,
                                       target, "SwitchTab", tab.param);
    *tab.sprite = b->GetComponent<engine::UISprite>();
    *tab.label = ui::Sprite(e, &b->transform(), "Label", std::string("tab_") + tab.param, {}, 110,
                            30, kDepth + 4);
  }
}

void AddRanking(engine::Engine& e, engine::Transform* top, EventRankingManager* m) {
  MessageWindow* ranking = Popup(e, top, "Ranking Window", kDepth + 10);
  m->rankingWindow = ranking;
  engine::Transform* w = Content(ranking);
  ui::Sprite(e, w, "Ranking Frame", "dialog_frame", {}, 500, 760, kDepth + 11);
  m->reloadLabel = ui::Label(e, w, "Reload Label", {0, 330, 0}, 18, kText, "", 460, kDepth + 12);
  m->selfRankLabel =
      ui::Label(e, w, "Self Rank Label", {0, 295, 0}, 22, kText, "", 460, kDepth + 12);
  engine::GameObject* clip = ui::Node(e, w, "Clip", {0, -10, 0});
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
  m->indexSelf = ui::Node(e, w, "Index Self", {0, -330, 0});
  m->indexSelf->SetActive(false);
  m->limitTop = ui::Node(e, w, "Limit Top", {0, 350, 0});
  m->limitBottom = ui::Node(e, w, "Limit Bottom", {0, -370, 0});
  ui::Button(e, w, "Ranking Close", "button_close", {0, -345, 0}, 160, 50, kDepth + 12,
             &ranking->gameObject(), "Close", "Close");
}

}  // namespace

EventRankingManager* AddEventWindow(engine::Engine& e, engine::UIRoot& root, Header* header) {
  auto* top = &root.transform();
  engine::GameObject* host = ui::Node(e, top, "EventRankingManager");
  auto* m = host->AddComponent<EventRankingManager>();
  AddEventButton(e, header, m);

  MessageWindow* window = Popup(e, top, "Event Window", kDepth);
  m->eventWindow = window;
  engine::Transform* w = Content(window);
  ui::Sprite(e, w, "Event Frame", "dialog_frame", {}, 500, 720, kDepth + 1);
  AddTabs(e, w, m, host);
  engine::GameObject* info = ui::Node(e, w, "Information Window", {0, 20, 0});
  m->informationLabel =
      ui::Label(e, &info->transform(), "Information Label", {}, 18, kText, "", 440, kDepth + 2);
  info->SetActive(false);
  m->informationWindow = info;
  engine::GameObject* rewards = ui::Node(e, w, "Reward Window", {0, 20, 0});
  RewardIndex* rewardTempl = RewardIndex::Build(e, &rewards->transform(), "Reward Index");
  rewardTempl->gameObject().transform().localPosition = {0, 210, 0};
  m->rewardIndexOriginal = rewardTempl;
  rewards->SetActive(false);
  m->rewardWindow = rewards;
  engine::GameObject* play = ui::Button(e, w, "Play Button", "button_play", {-110, -300, 0}, 180,
                                        64, kDepth + 3, host, "SetEventData", "Play");
  play->AddComponent<BreathMove>();
  m->playEventButtonCollider = play;
  m->playEventButtonBreathMove = play;
  m->playEventButtonLock =
      &ui::Sprite(e, &play->transform(), "Lock", "lock", {}, 40, 40, kDepth + 4)->gameObject();
  m->rankingButton = ui::Button(e, w, "Ranking Button", "button_ranking", {110, -300, 0}, 180, 64,
                                kDepth + 3, host, "SetRanking", "Ranking");
  ui::Button(e, w, "Event Close", "button_close", {210, 330, 0}, 56, 56, kDepth + 3, host,
             "CloseEventWindow", "x");

  AddRanking(e, top, m);

  MessageWindow* update = Popup(e, top, "Version Up Window", kDepth + 20);
  m->versionUpWindow = update;
  ui::Sprite(e, Content(update), "Version Up Frame", "dialog_frame", {}, 420, 260, kDepth + 21);
  update->textMesh =
      ui::Label(e, Content(update), "Version Up Text", {0, 40, 0}, 22, kText, "", 380, kDepth + 22);
  engine::GameObject* go = ui::Button(e, Content(update), "Update Button", "button_update",
                                      {0, -70, 0}, 180, 56, kDepth + 22, host, "SendAppMarket");
  m->updateText =
      ui::Label(e, &go->transform(), "Update Label", {}, 22, kText, "", 160, kDepth + 23);

  // The filter belongs to the message popup: it swallows touches only while "Loading..." shows.
  engine::GameObject* message = ui::Node(e, top, "Message Window");
  m->touchFillter = ui::Blocker(e, &message->transform(), "Touch Fillter", kDepth + 30, 0.3f);
  ui::Sprite(e, &message->transform(), "Message Frame", "dialog_frame", {}, 360, 140, kDepth + 31);
  m->messageText =
      ui::Label(e, &message->transform(), "Message Text", {}, 24, kText, "", 320, kDepth + 32);
  message->SetActive(false);
  m->messageWindow = message;
  return m;
}

LoginBonus* AddLoginBonus(engine::Engine& e, engine::UIRoot& root, bool catVariant) {
  constexpr int depth = 400;
  auto* top = &root.transform();
  engine::GameObject* node = ui::Node(e, top, catVariant ? "Cat Login Bonus" : "Login Bonus");
  auto* bonus = node->AddComponent<LoginBonus>();
  bonus->catBonusFlag = catVariant;
  using I = LoginBonus::Items;
  bonus->items = {I::Heart,    I::Diamond1, I::Continue, I::Heart,
                  I::Diamond1, I::Continue, I::Diamond2};
  bonus->bonusTotalY = 1;
  bonus->offsetPos = {72, 100, 0};
  bonus->dispFilter = ui::Blocker(e, &node->transform(), "Disp Filter", depth, 0.45f);
  engine::GameObject* panel = ui::Node(e, &node->transform(), "Login Bonus Panel");
  panel->SetActive(false);
  bonus->loginBonusPanel = panel;
  auto* p = &panel->transform();
  bonus->loginBonusLogo =
      ui::Sprite(e, p, "Logo", "login_bonus_tx", {0, 250, 0}, 360, 90, depth + 1);
  MessageWindow* window = Popup(e, p, "Bonus Window", depth + 2);
  bonus->messageWindow = window;
  window->closeFinishMethodList.push_back({node, "FinishClose", ""});
  engine::Transform* w = Content(window);
  ui::Sprite(e, w, "Bonus Frame", "dialog_frame", {}, 520, 420, depth + 3);
  bonus->continueLabel =
      ui::Label(e, w, "Continue Label", {0, 160, 0}, 26, kText, "", 480, depth + 4);
  bonus->totalLabel = ui::Label(e, w, "Total Label", {0, 120, 0}, 20, kText, "", 480, depth + 4);
  bonus->itemLabel = ui::Label(e, w, "Item Label", {0, -100, 0}, 22, kText, "", 480, depth + 4);
  LoginBonusBase* cell = LoginBonusBase::Build(e, w, "Bonus Base");
  cell->gameObject().transform().localPosition = {0, 10, 0};
  bonus->bonusBase = cell;
  engine::GameObject* particle =
      &ui::Sprite(e, w, "Bonus Particle", "sparkle", {}, 90, 90, depth + 40)->gameObject();
  particle->SetActive(false);
  bonus->bonusParticle = particle;
  ui::Button(e, w, "Bonus Close", "button_close", {0, -170, 0}, 160, 56, depth + 4, node, "close",
             "OK");
  return bonus;
}

}  // namespace events
