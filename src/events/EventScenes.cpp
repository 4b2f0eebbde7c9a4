/*
 * Builds the widget trees of the two event windows, their buttons in the header, the header's
 * ranking button and the login bonus popup. Both event windows come from one template,
 * BuildEventWindow, which takes their differences from a WindowLook and from the manager type. It
 * creates the manager first, then passes it through helpers that build a part each and store the
 * widgets in the manager's fields. Clicks travel back by name: a button holds a target object and
 * a method string, so those strings must match what the target binds. Parts that wait for data or
 * a tap are built switched off.
 */
#include "events/EventScenes.h"

#include <type_traits>
#include "engine/Engine.h"

#include "engine/UIBoxCollider.h"
#include "engine/UIButton.h"
#include "engine/UIRoot.h"
#include "engine/UIScrollView.h"
#include "events/EventRankingManager.h"
#include "events/LoginBonus.h"
#include "events/WeeklyEventRankingManager.h"
#include "foundation/BreathMove.h"
#include "shell/Header.h"
#include "shell/LocalText.h"
#include "shell/TouchMessage.h"
#include "shell/UiBuilder.h"

namespace events {
namespace {

// Base drawing depth of the score event's window. The depths handed out from it run up to 332,
// which leaves the weekly window free to start at 350.
constexpr int kDepth = 300;
constexpr engine::Color kText{0.15f, 0.15f, 0.15f, 1};

// What tells the two event windows apart on screen.
struct WindowLook {
  // Serves twice: as the name of the manager's node and as the value AddEventButton compares to
  // choose the method that opens the window.
  const char* host;
  const char* button;
  const char* buttonSprite;
  // The header's row steps by 141: -199, -58, then 83 for the ranking button. With buttons 132
  // wide that leaves a gap of 9, so moving or widening one affects its neighbours.
  float buttonX;
  const char* buttonJp;
  const char* buttonEn;
  // Only printed on the level plate in this code, as "Lv." and the number; nothing here compares
  // it with the player's level.
  int levelLock;
  int depth;
  // Which lower corner of the button the balloon hangs on, clear of what stands near it.
  float balloonX;
};

// Hangs the opening button on the header instead of the window, so it is there while the window is
// closed. Without a header nothing is built and the manager's button fields stay unset.
void AddEventButton(engine::Engine& e, Header* header, EventWindowBase* m, const WindowLook& look,
                    engine::Handle<engine::GameObject>& slot) {
  const shell::UiBuilder ui{e};
  if (!header) return;
  auto* bar = &header->gameObject().transform();
  // The click goes to the header, not to the manager. The host name is compared as a std::string
  // because comparing two char pointers would compare addresses, not text.
  engine::GameObject* button = shell::LocalButton(
      ui, bar,
      {.name = look.button,
       .sprite = look.buttonSprite,
       .pos = {look.buttonX, -75, 0},
       .size = {132, 56},
       .depth = 45,
       .target = &header->gameObject(),
       .method = look.host == std::string("EventRankingManager") ? "OpenEventWindow"
                                                                 : "OpenWeeklyEventWindow"},
      look.buttonJp, look.buttonEn, 20);
  // The header's own handle and the manager's field both point at this one button, so a change
  // made through either shows in the other.
  slot = button;
  m->eventButtonCollider = button;
  // The lock is a child of the button and moves with it; depth 47 puts it over the button's 45.
  m->eventButtonLockSprite = &ui.Sprite(&button->transform(), {.name = "Lock",
                                                               .sprite = "item_lock",
                                                               .pos = {24, 14, 0},
                                                               .size = {26, 26},
                                                               .depth = 47})
                                  ->gameObject();
  engine::GameObject* level = &ui.Sprite(&button->transform(), {.name = "Level Lock",
                                                                .sprite = "level_lock_panel",
                                                                .pos = {0, -30, 0},
                                                                .size = {70, 24},
                                                                .depth = 47})
                                   ->gameObject();
  ui.Label(&level->transform(), {.name = "Level Lock Label",
                                 .text = "Lv." + std::to_string(look.levelLock),
                                 .fontSize = 14,
                                 .width = 66,
                                 .depth = 48,
                                 .color = kText});
  m->eventButtonLevelLockSprite = level;
  // The balloon hangs on a lower corner of the button (where the level plate would be: the two
  // never show together), clear of the star count and the buttons under the bar: the weekly
  // one towards its left, so the gift box's mark below its right stays in sight.
  engine::GameObject* balloon =
      ui.Node(&button->transform(), {.name = "Baloon", .pos = {look.balloonX, -28, 0}});
  // With the button reaching from -66 to 66, a frame 72 wide spans -2 to 70 at the score event's
  // offset of 34, and -56 to 16 at the weekly event's -20.
  ui.Sprite(&balloon->transform(),
            {.name = "Baloon Frame", .sprite = "baloon_frame", .size = {72, 40}, .depth = 48});
  m->baloonLabel =
      ui.Label(&balloon->transform(),
               {.name = "Baloon Label", .fontSize = 14, .width = 68, .depth = 49, .color = kText});
  // Starts hidden with an empty label; the manager holds both the balloon and its label, to fill
  // and show them.
  balloon->SetActive(false);
  m->baloon = balloon;
}

// Builds the three tabs from a table, so they differ in nothing but its columns. The tabs send
// SwitchTab to the manager's node with a parameter that says which page is wanted.
void AddTabs(engine::Engine& e, engine::Transform* w, EventWindowBase* m,
             engine::GameObject* target, int depth) {
  const shell::UiBuilder ui{e};
  struct Tab {
    const char* name;
    // The text SwitchTab receives. It is not the tab's name: the ranking tab sends "Star", so
    // renaming a tab and changing its parameter are separate matters.
    const char* param;
    float x;
    const char* jp;
    const char* en;
    // Points at the manager's own field, which lets one loop fill a different sprite and label
    // handle for each row of the table.
    engine::Handle<engine::UISprite>* sprite;
    engine::Handle<engine::UILabel>* label;
  };
  // Centres step by 131 and tabs are 122 wide, so gaps are 9. The last tab ends at 101 + 61 = 162
  // and the closing × begins at 197 - 26 = 171, the same gap again; a wider tab would run into it.
  Tab tabs[] = {
      {"HowTo Tab", "HowTo", -161, "遊び方", "How to", &m->howToTabSprite, &m->howToTabLabelSprite},
      {"Gift Tab", "Gift", -30, "報酬", "Rewards", &m->giftTabSprite, &m->giftTabLabelSprite},
      {"Rank Tab", "Star", 101, "ランキング", "Ranking", &m->rankTabSprite,
       &m->rankTabLabelSprite}};
  for (auto& tab : tabs) {
    engine::GameObject* b = ui.Button(w, {.name = tab.name,
                                          .sprite = "tab_button",
                                          .pos = {tab.x, 300, 0},
                                          .size = {122, 56},
                                          .depth = depth + 3,
                                          .target = target,
                                          .method = "SwitchTab"});
    // The tab's click carries its name.
    if (auto* button = b->GetComponent<engine::UIButton>()) button->onClick.clear();
    // The button's own click list was emptied just above because it holds a SwitchTab call without
    // a parameter. Left in place, it would send a second call beside this one on a tap.
    auto* message = b->AddComponent<TouchMessage>();
    message->sendObjects.emplace_back(target, "SwitchTab", tab.param);
    *tab.sprite = b->GetComponent<engine::UISprite>();
    *tab.label = shell::LocalLabel(
        ui, &b->transform(), {.name = "Label", .fontSize = 22, .width = 104, .depth = depth + 4},
        tab.jp, tab.en);
  }
}

// Builds the ranking as a popup of its own beside the event window, ten depths above it, rather
// than as a page inside it. The weekly version adds two week buttons and gives up some list height
// for them.
void AddRanking(engine::Engine& e, engine::Transform* top, EventWindowBase* m,
                engine::GameObject* host, bool weekly, int depth) {
  const shell::UiBuilder ui{e};
  MessageWindow* ranking = ui.Popup(top, {.name = "Ranking Window", .depth = depth + 10});
  m->rankingWindow = ranking;
  engine::Transform* w = shell::PopupContent(ranking);
  ui.Sprite(
      w,
      {.name = "Ranking Frame", .sprite = "dialog_frame", .size = {500, 760}, .depth = depth + 11});
  m->reloadLabel = ui.Label(w, {.name = "Reload Label",
                                .pos = {0, 340, 0},
                                .fontSize = 18,
                                .width = 460,
                                .depth = depth + 12,
                                .color = kText});
  m->selfRankLabel = ui.Label(w, {.name = "Self Rank Label",
                                  .pos = {0, 305, 0},
                                  .fontSize = 22,
                                  .width = 460,
                                  .depth = depth + 12,
                                  .color = kText});
  if (weekly) {
    // The cast holds because weekly is worked out from the manager's type in BuildEventWindow.
    // Passing true with any other manager would make it undefined behaviour.
    auto* wm = static_cast<WeeklyEventRankingManager*>(m);
    engine::GameObject* thisWeek = shell::LocalButton(ui, w,
                                                      {.name = "This Week Button",
                                                       .sprite = "week_button",
                                                       .pos = {-80, 262, 0},
                                                       .size = {140, 44},
                                                       .depth = depth + 12,
                                                       .target = host,
                                                       .method = "SetRankingThisWeek"},
                                                      "今週", "This");
    engine::GameObject* lastWeek = shell::LocalButton(ui, w,
                                                      {.name = "Last Week Button",
                                                       .sprite = "week_button",
                                                       .pos = {80, 262, 0},
                                                       .size = {140, 44},
                                                       .depth = depth + 12,
                                                       .target = host,
                                                       .method = "SetRankingLastWeek"},
                                                      "先週", "Last");
    // Finds a button's caption by the child name "<button name> Label", for example "This Week
    // Button Label". The name passed in must therefore equal the button's; if no such child is
    // found the handle is set from null.
    auto label = [](engine::GameObject* b, const char* name) {
      engine::Transform* t = b->transform().Find(std::string(name) + " Label");
      return t ? t->gameObject().GetComponent<engine::UILabel>() : nullptr;
    };
    wm->thisWeekLabel = label(thisWeek, "This Week Button");
    wm->lastWeekLabel = label(lastWeek, "Last Week Button");
  }
  // The list is centred at -20. At 540 high its top is at 250, which would overlap the week
  // buttons, whose lower edge is 262 - 22 = 240. At the weekly height of 500 the top is at 230 and
  // clears them by 10.
  engine::GameObject* clip = ui.Node(w, {.name = "Clip", .pos = {0, -20, 0}});
  auto* panel = clip->AddComponent<engine::UIPanel>();
  panel->depth = 1;
  panel->clipping = true;
  panel->clipSize = {470, weekly ? 500.0f : 540.0f};
  clip->AddComponent<engine::UIScrollView>();
  m->panel = panel;
  RankingIndex* templ = RankingIndex::Build(e, &clip->transform(), "Index");
  // Places the first row relative to the clip's centre: 225 is 45 below the top edge of the taller
  // list at 270, and 200 is 50 below the weekly one's at 250. Change it together with the clip
  // size.
  templ->gameObject().transform().localPosition = {0, weekly ? 200.0f : 225.0f, 0};
  // The template is a pattern for the copies, so it is switched off to keep it from showing as a
  // blank entry.
  templ->gameObject().SetActive(false);
  m->indexOriginal = templ;
  // Belongs to the window's content and not to the clip, so it neither scrolls with the rows nor
  // gets cut at the list's edge.
  engine::UILabel* empty = shell::LocalLabel(ui, w,
                                             {.name = "Empty Line",
                                              .pos = {0, 180, 0},
                                              .fontSize = 24,
                                              .width = 440,
                                              .depth = depth + 12,
                                              .color = kText},
                                             "ランキングはまだありません", "No one is ranked yet");
  empty->gameObject().SetActive(false);
  m->rankEmptyLine = &empty->gameObject();
  // Three bare nodes without widgets of their own: a place for the player's own row, hidden for
  // now, and two height marks. All use the content's coordinates, not those of the scrolling clip.
  m->indexSelf = ui.Node(w, {.name = "Index Self", .pos = {0, -330, 0}});
  m->indexSelf->SetActive(false);
  m->limitTop = ui.Node(w, {.name = "Limit Top", .pos = {0, 330, 0}});
  m->limitBottom = ui.Node(w, {.name = "Limit Bottom", .pos = {0, -370, 0}});
  // Sent to the popup itself, not to the manager, so it closes the ranking and is not a call to
  // CloseEventWindow.
  shell::LocalButton(ui, w,
                     {.name = "Ranking Close",
                      .sprite = "button_close",
                      .pos = {0, -335, 0},
                      .size = {160, 50},
                      .depth = depth + 12,
                      .target = &ranking->gameObject(),
                      .method = "Close"},
                     "とじる", "Close");
}

// Layers of an event window above its own depth: the version-up popup, then the message popup.
constexpr int kVersionUpLayer = 20;
// The ranking uses +10 to +12 and the version-up popup +20 to +23, so from +30 the message and its
// touch filter lie above both. A new layer has to fit between these ranges.
constexpr int kMessageLayer = 30;

// The event's information page.
void AddInformationPage(engine::Engine& e, engine::Transform* w, EventWindowBase* m, int depth) {
  const shell::UiBuilder ui{e};
  engine::GameObject* info = ui.Node(w, {.name = "Information Window", .pos = {0, 20, 0}});
  m->informationLabel = ui.Label(&info->transform(), {.name = "Information Label",
                                                      .pos = {0, 240, 0},
                                                      .fontSize = 18,
                                                      .width = 440,
                                                      .depth = depth + 2,
                                                      .color = kText});
  // The page between the tabs and the buttons, read from its top left.
  m->informationLabel->pivot = engine::Pivot::TopLeft;
  // With the pivot at the top left, x is the left edge: -220 with a width of 440 runs to 220. Left
  // at 0, the text would start in the middle of the window and run out of its frame.
  m->informationLabel->transform().localPosition.x = -220;
  m->informationLabel->alignment = engine::UILabel::Alignment::Left;
  // From 240 down 490 the text ends at -250; with the page raised by 20 that is 260 to -230 in the
  // window. The tabs end at 300 - 28 = 272 and the buttons begin at -300 + 32 = -268, so it stays
  // clear of both.
  m->informationLabel->SetDimensions(440, 490);
  info->SetActive(false);
  m->informationWindow = info;
}

// The rewards page, from one row built here and cloned per reward.
void AddRewardPage(engine::Engine& e, engine::Transform* w, EventWindowBase* m, int depth) {
  const shell::UiBuilder ui{e};
  engine::GameObject* rewards = ui.Node(w, {.name = "Reward Window", .pos = {0, 20, 0}});
  // The row starts at depth + 2 because the window's frame is drawn at depth + 1; a lower value
  // would put it level with the frame or behind it.
  RewardIndex* rewardTempl =
      RewardIndex::Build(e, &rewards->transform(), "Reward Index", depth + 2);
  // The first row just under the tab bar.
  rewardTempl->gameObject().transform().localPosition = {0, 195, 0};
  m->rewardIndexOriginal = rewardTempl;
  // Both pages start hidden, so neither covers the other before one is chosen.
  rewards->SetActive(false);
  m->rewardWindow = rewards;
}

// The play button sets the play's flags, then the map starts the play (EventsNeeds).
void AddEventButtons(engine::Engine& e, engine::Transform* w, EventWindowBase* m,
                     engine::GameObject* host, bool weekly, int depth) {
  const shell::UiBuilder ui{e};
  engine::GameObject* play = shell::LocalButton(ui, w,
                                                {.name = "Play Button",
                                                 .sprite = "button_play",
                                                 .pos = {-110, -300, 0},
                                                 .size = {180, 64},
                                                 .depth = depth + 3,
                                                 .target = host,
                                                 .method = "SetEventData"},
                                                "プレイ", "Play");
  // The Play button breathes: three slow swells of its size a sweep of the phase.
  auto* breath = play->AddComponent<BreathMove>();
  // Equal x and y values keep the button's proportions while it swells; z takes no part.
  breath->sclMoveRadius = {0.05f, 0.05f, 0};
  breath->sclMoveSpeed = {3, 3, 0};
  breath->stepsPerSecond = 30;  // under half a pixel a step at its edge
  m->playEventButtonCollider = play;
  m->playEventButtonBreathMove = play;
  // A child of the Play button, so it follows the button's swelling instead of standing still over
  // it. Its depth of +5 lifts it over the button's sprite at +3.
  m->playEventButtonLock = &ui.Sprite(&play->transform(), {.name = "Lock",
                                                           .sprite = "item_lock",
                                                           .pos = {70, 18, 0},
                                                           .size = {30, 30},
                                                           .depth = depth + 5})
                                ->gameObject();
  // The two managers use different method names here, so each must bind its own: SetRankingWeek
  // for the weekly one, SetRanking for the other.
  m->rankingButton = shell::LocalButton(ui, w,
                                        {.name = "Ranking Button",
                                         .sprite = "button_ranking",
                                         .pos = {110, -300, 0},
                                         .size = {180, 64},
                                         .depth = depth + 3,
                                         .target = host,
                                         .method = weekly ? "SetRankingWeek" : "SetRanking"},
                                        "ランキング", "Ranking");
  // The × ends the row of tabs, inside the frame and clear of its rim: the header's gear stands
  // over its corner.
  ui.Button(w, {.name = "Event Close",
                .sprite = "button_close",
                .pos = {197, 300, 0},
                .size = {52, 52},
                .depth = depth + 3,
                .target = host,
                .method = "CloseEventWindow",
                .caption = "×"});
}

// Asks for the new version when the event needs it.
void AddVersionUpWindow(engine::Engine& e, engine::Transform* top, EventWindowBase* m,
                        engine::GameObject* host, int depth) {
  const shell::UiBuilder ui{e};
  MessageWindow* update =
      ui.Popup(top, {.name = "Version Up Window", .depth = depth + kVersionUpLayer});
  m->versionUpWindow = update;
  ui.Sprite(shell::PopupContent(update), {.name = "Version Up Frame",
                                          .sprite = "dialog_frame",
                                          .size = {420, 260},
                                          .depth = depth + kVersionUpLayer + 1});
  // Stored in the popup's own text field, so the message is reached through versionUpWindow and
  // needs no separate field in the manager.
  update->textMesh = ui.Label(shell::PopupContent(update), {.name = "Version Up Text",
                                                            .pos = {0, 40, 0},
                                                            .fontSize = 22,
                                                            .width = 380,
                                                            .depth = depth + kVersionUpLayer + 2,
                                                            .color = kText});
  engine::GameObject* go =
      ui.Button(shell::PopupContent(update), {.name = "Update Button",
                                              .sprite = "button_update",
                                              .pos = {0, -70, 0},
                                              .size = {180, 56},
                                              .depth = depth + kVersionUpLayer + 2,
                                              .target = host,
                                              .method = "SendAppMarket"});
  // Built apart from the button, which is given no caption, so that the manager keeps a handle and
  // can set the text later.
  m->updateText = ui.Label(&go->transform(), {.name = "Update Label",
                                              .fontSize = 22,
                                              .width = 160,
                                              .depth = depth + kVersionUpLayer + 3,
                                              .color = kText});
}

// The filter belongs to the message popup: it swallows touches only while "Loading..." shows.
void AddMessageWindow(engine::Engine& e, engine::Transform* top, EventWindowBase* m, int depth) {
  // A plain node rather than a popup, so it is shown and hidden through its active state. The
  // filter, frame and text are its children and come and go together.
  const shell::UiBuilder ui{e};
  engine::GameObject* message = ui.Node(top, {.name = "Message Window"});
  // The filter takes the lowest of the three depths, so the frame and text are drawn over its
  // dimming, while the rest of this window lies beneath it.
  m->touchFillter =
      ui.Blocker(&message->transform(),
                 {.name = "Touch Fillter", .depth = depth + kMessageLayer, .alpha = 0.3f});
  ui.Sprite(&message->transform(), {.name = "Message Frame",
                                    .sprite = "dialog_frame",
                                    .size = {360, 140},
                                    .depth = depth + kMessageLayer + 1});
  m->messageText = ui.Label(&message->transform(), {.name = "Message Text",
                                                    .fontSize = 24,
                                                    .width = 320,
                                                    .depth = depth + kMessageLayer + 2,
                                                    .color = kText});
  message->SetActive(false);
  m->messageWindow = message;
}

// Builds one complete event window and returns its manager. M decides which component is created
// and whether the weekly parts are added; look supplies names, positions and the base depth.
template <class M>
M* BuildEventWindow(engine::Engine& e, engine::UIRoot& root, Header* header, const WindowLook& look,
                    engine::Handle<engine::GameObject>* headerSlot) {
  const shell::UiBuilder ui{e};
  const int depth = look.depth;
  // Derived from M instead of being passed in, so the flag cannot disagree with the manager's
  // type, on which the cast in AddRanking relies.
  const bool weekly = std::is_same_v<M, WeeklyEventRankingManager>;
  auto* top = &root.transform();
  // The manager gets a node of its own, and the popups hang on the root beside it. Hiding a popup
  // therefore leaves the manager's object active, and buttons can still reach it as their target.
  engine::GameObject* host = ui.Node(top, {.name = look.host});
  auto* m = host->AddComponent<M>();
  // A window can be built without a header: it then has no opening button, and all the rest is
  // built as usual.
  if (header && headerSlot) AddEventButton(e, header, m, look, *headerSlot);

  MessageWindow* window =
      ui.Popup(top, {.name = weekly ? "Weekly Event Window" : "Event Window", .depth = depth});
  m->eventWindow = window;
  engine::Transform* w = shell::PopupContent(window);
  ui.Sprite(
      w, {.name = "Event Frame", .sprite = "dialog_frame", .size = {500, 720}, .depth = depth + 1});
  AddTabs(e, w, m, host, depth);
  AddInformationPage(e, w, m, depth);
  AddRewardPage(e, w, m, depth);
  AddEventButtons(e, w, m, host, weekly, depth);

  AddRanking(e, top, m, host, weekly, depth);

  AddVersionUpWindow(e, top, m, host, depth);
  AddMessageWindow(e, top, m, depth);
  return m;
}

}  // namespace

EventRankingManager* AddEventWindow(engine::Engine& e, engine::UIRoot& root, Header* header) {
  // The values are matched to WindowLook by position. Reordering its fields, or adding one in the
  // middle, means changing both lists; the two const char* captions could be swapped without a
  // compile error.
  WindowLook look{"EventRankingManager",
                  "Event Button",
                  "event_button",
                  -199,
                  "イベント",
                  "Event",
                  10,
                  kDepth,
                  34};
  // The slot lives inside the header, so its address can be taken only when there is one;
  // otherwise null is passed and no button is made.
  return BuildEventWindow<EventRankingManager>(e, root, header, look,
                                               header ? &header->eventButton : nullptr);
}

WeeklyEventRankingManager* AddWeeklyEventWindow(engine::Engine& e, engine::UIRoot& root,
                                                Header* header) {
  // The base of 350 puts the weekly window's own layers at 350 to 382, above the highest depth of
  // the score event's window, 332. The level comes from the manager's constant, so the plate shows
  // the value defined there.
  WindowLook look{"WeeklyEventRankingManager",
                  "Weekly Event Button",
                  "weekly_event_button",
                  -58,
                  "ウィークリー",
                  "Weekly",
                  WeeklyEventRankingManager::LevelLock,
                  kDepth + 50,
                  -20};
  return BuildEventWindow<WeeklyEventRankingManager>(e, root, header, look,
                                                     header ? &header->weeklyEventButton : nullptr);
}

void AddRankingButton(engine::Engine& e, Header* header) {
  if (!header) return;
  const shell::UiBuilder ui{e};
  // Has no target or method: the TouchMessage added below carries both the call and the scene
  // change. Its x of 83 makes it third in the row with the two event buttons.
  engine::GameObject* b = shell::LocalButton(ui, &header->gameObject().transform(),
                                             {.name = "Ranking Scene Button",
                                              .sprite = "ranking_button",
                                              .pos = {83, -75, 0},
                                              .size = {132, 56},
                                              .depth = 45},
                                             "ランキング", "Ranking", 18);
  // Remember the map as the way back, then go.
  auto* message = b->AddComponent<TouchMessage>();
  message->sendObjects.emplace_back(&header->gameObject(), "SetRankingToStage", "");
  message->nextSceneName = "Ranking";
}

// Builds the login bonus for both variants. They share the whole layout and item list here;
// catVariant changes just the node's name and the flag on the component.
LoginBonus* AddLoginBonus(engine::Engine& e, engine::UIRoot& root, bool catVariant) {
  const shell::UiBuilder ui{e};
  // Above the weekly window's highest depth of 382. Within the bonus the order is filter 400,
  // popup 402, frame 403, labels 404, cells 405, sparkle 440 and title 450.
  constexpr int depth = 400;
  auto* top = &root.transform();
  engine::GameObject* node = ui.Node(top, {.name = catVariant ? "Cat Login Bonus" : "Login Bonus"});
  auto* bonus = node->AddComponent<LoginBonus>();
  bonus->catBonusFlag = catVariant;
  using I = LoginBonus::Items;
  // Seven entries, one for each day in the row; a different count would also need a new look at
  // the spacing and the frame's width.
  bonus->items = {I::Heart,    I::Diamond1, I::Continue, I::Heart,
                  I::Diamond1, I::Continue, I::Diamond2};
  // One line of cells. Seven cells at a step of 66 put the outer centres 6 × 66 = 396 apart,
  // inside a frame 520 wide.
  bonus->bonusTotalY = 1;
  // Seven days in a row inside the window's frame.
  bonus->offsetPos = {66, 100, 0};
  // Hangs on the outer node and not on the panel, so the panel can be inactive without taking the
  // dimming with it.
  bonus->dispFilter =
      ui.Blocker(&node->transform(), {.name = "Disp Filter", .depth = depth, .alpha = 0.45f});
  engine::GameObject* panel = ui.Node(&node->transform(), {.name = "Login Bonus Panel"});
  panel->SetActive(false);
  bonus->loginBonusPanel = panel;
  auto* p = &panel->transform();
  // The title stands over the popup, above its dim: both it and the screen's dim belong to the
  // popup, which is a window from the moment the title starts to fade in.
  bonus->loginBonusLogo = ui.Sprite(p, {.name = "Logo",
                                        .sprite = "login_bonus_tx",
                                        .pos = {0, 250, 0},
                                        .size = {360, 90},
                                        .depth = depth + 50});
  MessageWindow* window = ui.Popup(p, {.name = "Bonus Window", .depth = depth + 2});
  bonus->messageWindow = window;
  window->shownWith = {&bonus->loginBonusLogo.Get()->gameObject(), bonus->dispFilter};
  // Names the component's node as receiver, since LoginBonus sits there and not on the popup;
  // FinishClose must be bound under this spelling.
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
  // A single cell is built here and kept as bonusBase, placed at the middle of the content.
  LoginBonusBase* cell = LoginBonusBase::Build(e, w, "Bonus Base", depth + 5);
  cell->gameObject().transform().localPosition = {0, 10, 0};
  bonus->bonusBase = cell;
  engine::GameObject* particle =
      &ui.Sprite(
             w,
             {.name = "Bonus Particle", .sprite = "sparkle", .size = {90, 90}, .depth = depth + 40})
           ->gameObject();
  // Hidden at first; its depth lets it show over the cells once it is switched on.
  particle->SetActive(false);
  bonus->bonusParticle = particle;
  // Sends lower-case "close" to the bonus's node, unlike the ranking's button, which sends "Close"
  // to its popup. The component thus gets the tap first; pointing this at the popup would bypass
  // it.
  ui.Button(w, {.name = "Bonus Close",
                .sprite = "button_close",
                .pos = {0, -170, 0},
                .size = {160, 56},
                .depth = depth + 4,
                .target = node,
                .method = "close",
                .caption = "OK",
                .captionJp = shell::kOkJp});
  return bonus;
}

}  // namespace events
