/*
 * Builds the ranking screen and the records screen and hands their parts to the manager that runs
 * each. Both build functions follow one order: create the manager's host object switched off, add
 * the component, make the widgets and store them in its fields, then switch the host on. After
 * that control comes back by message: apart from the list's close button and the records' back
 * button, the buttons made here name the host and a method as text. The compiler doesn't check
 * those names, so renaming a manager's method means changing its string here too.
 */
#include "scenes/RankingScene.h"

#include "engine/Engine.h"
#include "engine/UIButton.h"
#include "engine/UIRoot.h"
#include "engine/UIScrollView.h"
#include "events/RankingManager.h"
#include "events/RecordManager.h"
#include "shell/LocalText.h"
#include "shell/SceneChrome.h"
#include "shell/SceneFlow.h"
#include "shell/TouchMessage.h"
#include "shell/UiBuilder.h"

namespace scenes {
namespace {

constexpr engine::Color kInk{0.2f, 0.15f, 0.1f, 1};
// Black at 35% leaves about 65% of the brightness beneath it, so the caption of a dimmed button
// can still be read.
constexpr engine::Color kDim{0, 0, 0, 0.35f};

// A tab or period button with the filter that dims it while it is not chosen.
engine::GameObject* Choice(const shell::UiBuilder& ui, engine::Transform* parent,
                           engine::GameObject* target, const char* name, const char* method,
                           const char* param, engine::Vector3 pos, shell::UiSize size,
                           const char* jp, const char* en) {
  engine::GameObject* b = shell::LocalButton(
      ui, parent, {.name = name, .sprite = "tab_button", .pos = pos, .size = size, .depth = 10}, jp,
      en);
  // A TouchMessage can carry an argument, so it serves the tabs: "Star Tab" sends SwitchTab with
  // "Star". Without a parameter the button's own click list is enough, as for SetPeriodToday. A
  // button with neither a parameter nor a UIButton gets no action.
  if (param) {
    auto* message = b->AddComponent<TouchMessage>();
    message->sendObjects.emplace_back(target, method, param);
  } else if (auto* button = b->GetComponent<engine::UIButton>()) {
    button->onClick.emplace_back(target, method);
  }
  // A child of the button with the button's size, so it covers the face and moves with it; depth
  // 12 puts it over the face at 10.
  engine::UISprite* filter = ui.Sprite(
      &b->transform(),
      {.name = std::string(name) + " Filter", .sprite = "filter_panel", .size = size, .depth = 12});
  filter->color = kDim;
  // The filter is returned, not the button, because the manager shows the current choice by
  // switching filters.
  return &filter->gameObject();
}

// Fills fields of the manager, so it must run before the host is switched on. The list goes into a
// popup, while the message box hangs directly under the screen and doesn't depend on the list
// being open.
void BuildList(engine::Engine& e, engine::Transform* top, RankingManager* m) {
  const shell::UiBuilder ui{e};
  MessageWindow* list = ui.Popup(top, {.name = "Ranking List", .depth = 100});
  m->messageWindowPanel = list;
  engine::Transform* w = shell::PopupContent(list);
  ui.Sprite(w, {.name = "List Frame", .sprite = "dialog_frame", .size = {510, 800}, .depth = 101});
  m->reloadLabel = ui.Label(w, {.name = "Reload Label",
                                .pos = {0, 370, 0},
                                .fontSize = 16,
                                .width = 470,
                                .depth = 102,
                                .color = kInk});
  // The label sits at its node's origin and the node holds the position, so moving or hiding the
  // node takes the whole line with it.
  engine::GameObject* self = ui.Node(w, {.name = "Self Rank", .pos = {0, 335, 0}});
  m->selfRankLabel = ui.Label(
      &self->transform(),
      {.name = "Self Rank Label", .fontSize = 22, .width = 470, .depth = 102, .color = kInk});
  m->selfRankSceneNode = self;
  shell::LocalLabel(ui, w,
                    {.name = "Self Score Title",
                     .pos = {-90, 300, 0},
                     .fontSize = 20,
                     .width = 200,
                     .depth = 102,
                     .color = kInk},
                    "あなたの記録", "Your score");
  m->selfScoreLabel = ui.Label(w, {.name = "Self Score Label",
                                   .pos = {90, 300, 0},
                                   .fontSize = 22,
                                   .width = 160,
                                   .depth = 102,
                                   .color = engine::Color{0.13f, 0.13f, 1, 1}});
  // The window is 560 high and centred on y -20, so rows show from 260 down to -300. That keeps
  // them under the score line at 300 and above the close button, whose top edge is at -323.
  engine::GameObject* clip = ui.Node(w, {.name = "Offset", .pos = {0, -20, 0}});
  auto* panel = clip->AddComponent<engine::UIPanel>();
  panel->depth = 2;
  panel->clipping = true;
  panel->clipSize = {480, 560};
  clip->AddComponent<engine::UIScrollView>();
  m->offsetObject = clip;
  m->rows.panel = panel;
  engine::GameObject* rows = ui.Node(&clip->transform(), {.name = "Index List"});
  m->indexListObject = rows;
  RankingIndex* templ = RankingIndex::Build(e, &rows->transform(), "Index");
  // Measured from the clip's centre: its top edge is at 280, so the first row's centre lies 45
  // below it, at y 215 in the popup.
  templ->gameObject().transform().localPosition = {0, 235, 0};
  // The template is only a pattern for rows; left active, it would show as an entry of its own.
  templ->gameObject().SetActive(false);
  m->rows.indexOriginal = templ;
  engine::UILabel* empty = shell::LocalLabel(ui, w,
                                             {.name = "Empty Line",
                                              .pos = {0, 200, 0},
                                              .fontSize = 24,
                                              .width = 440,
                                              .depth = 102,
                                              .color = kInk},
                                             "ランキングはまだありません", "No one is ranked yet");
  // Hidden at first, since it lies at y 200, almost where the first row goes, and the two would
  // overlap. It hangs outside the clip node, so it doesn't scroll.
  empty->gameObject().SetActive(false);
  m->emptyLine = &empty->gameObject();
  // Both limits lie 90 units beyond the clip's edges (260 + 90 = 350, -300 - 90 = -390). They
  // belong to the popup's content, not to the clip node, so scrolling the rows leaves them in
  // place.
  m->rows.limitTop = ui.Node(w, {.name = "Limit Top", .pos = {0, 350, 0}});
  m->rows.limitBottom = ui.Node(w, {.name = "Limit Bottom", .pos = {0, -390, 0}});
  // Sends Close to the popup's own object, not to the ranking manager.
  shell::LocalButton(ui, w,
                     {.name = "List Close",
                      .sprite = "button_close",
                      .pos = {0, -350, 0},
                      .size = {170, 54},
                      .depth = 103,
                      .target = &list->gameObject(),
                      .method = "Close"},
                     "とじる", "Close");
  // The loading and error message, above the list.
  engine::GameObject* message = ui.Node(top, {.name = "Message Window"});
  // Depth 200 is above everything the list uses (100 to 103), so the blocker covers an open list
  // too; the frame and text follow at 201 and 202.
  m->touchFillter =
      ui.Blocker(&message->transform(), {.name = "Touch Fillter", .depth = 200, .alpha = 0.3f});
  ui.Sprite(&message->transform(),
            {.name = "Message Frame", .sprite = "dialog_frame", .size = {360, 140}, .depth = 201});
  m->messageText =
      ui.Label(&message->transform(),
               {.name = "Message Text", .fontSize = 24, .width = 320, .depth = 202, .color = kInk});
  message->SetActive(false);
  m->messageWindow = message;
}

}  // namespace

void BuildRanking(engine::Engine& e) {
  const shell::UiBuilder ui{e};
  engine::UIRoot* root = shell::AddScreen(e, {0.85f, 0.9f, 1, 1});
  engine::Transform* top = &root->transform();
  shell::AddCaption(e, *root, "ランキング", "Ranking", 420, 40);
  engine::GameObject* host = e.CreateObject("RankingManager");
  // Switched off before the component is added, so that the manager doesn't start on fields that
  // are still empty.
  host->SetActive(false);
  auto* m = host->AddComponent<RankingManager>();
  m->starFilter = Choice(ui, top, host, "Star Tab", "SwitchTab", "Star", {-125, 330, 0}, {230, 64},
                         "ほしランキング", "Stars");
  m->worldFilter = Choice(ui, top, host, "World Tab", "SwitchTab", "World", {125, 330, 0},
                          {230, 64}, "ワールド", "World");
  // One parent for the three period buttons, so the manager can show or hide them together; their
  // positions are relative to it.
  engine::GameObject* periods = ui.Node(top, {.name = "Period", .pos = {0, 250, 0}});
  m->periodScenenode = periods;
  auto* p = &periods->transform();
  m->todayFilter = Choice(ui, p, host, "Today Button", "SetPeriodToday", nullptr, {-160, 0, 0},
                          {150, 52}, "きょう", "Today");
  m->yesterdayFilter = Choice(ui, p, host, "Yesterday Button", "SetPeriodYesterday", nullptr,
                              {0, 0, 0}, {150, 52}, "きのう", "Yesterday");
  m->allFillter = Choice(ui, p, host, "All Button", "SetPeriodAll", nullptr, {160, 0, 0}, {150, 52},
                         "すべて", "All time");
  shell::LocalButton(ui, top,
                     {.name = "Show Ranking",
                      .sprite = "button_ranking",
                      .pos = {0, 80, 0},
                      .size = {300, 80},
                      .depth = 10,
                      .target = host,
                      .method = "SetRanking"},
                     "ランキングを見る", "Show ranking");
  shell::LocalButton(ui, top,
                     {.name = "Show Badges",
                      .sprite = "button_badge",
                      .pos = {0, -30, 0},
                      .size = {300, 80},
                      .depth = 10,
                      .target = host,
                      .method = "SetBadgeRanking"},
                     "バッジランキング", "Badge ranking");
  shell::LocalButton(ui, top,
                     {.name = "Records Button",
                      .sprite = "button_record",
                      .pos = {0, -140, 0},
                      .size = {300, 80},
                      .depth = 10,
                      .target = host,
                      .method = "TouchRecordButton"},
                     "記録とトロフィー", "Records & trophies");
  // Half its height of 60 above -444 gives a top edge at -414, 14 units clear of the list's frame.
  shell::LocalButton(ui, top,
                     {.name = "Back Button",
                      .sprite = "button_back",
                      // Below the list's frame, which reaches y -400 when it is open.
                      .pos = {-170, -444, 0},
                      .size = {160, 60},
                      .depth = 10,
                      .target = host,
                      .method = "TouchBackButton"},
                     "もどる", "Back");
  BuildList(e, top, m);
  // Last, once BuildList has filled the remaining fields.
  host->SetActive(true);
  shell::AddBackKey(e);
}

void BuildRecord(engine::Engine& e) {
  const shell::UiBuilder ui{e};
  engine::UIRoot* root = shell::AddScreen(e, {0.95f, 0.92f, 0.85f, 1});
  engine::Transform* top = &root->transform();
  shell::AddCaption(e, *root, "記録とトロフィー", "Records", 420, 40);
  engine::GameObject* host = e.CreateObject("RecordManager");
  // Off until the end for the same reason as in BuildRanking.
  host->SetActive(false);
  auto* m = host->AddComponent<RecordManager>();
  // The tab's parameter is the page's name; its face says it in the player's language.
  auto tab = [&](const char* name, const char* param, float x, const char* jp) {
    // The parameter doubles as the English caption, so rewording that caption would also change
    // the page name sent to SwitchTab.
    engine::GameObject* b = shell::LocalButton(
        ui, top,
        {.name = name, .sprite = "tab_button", .pos = {x, 340, 0}, .size = {230, 64}, .depth = 10},
        jp, param);
    b->AddComponent<TouchMessage>()->sendObjects.emplace_back(host, "SwitchTab", param);
    engine::UISprite* f = ui.Sprite(&b->transform(), {.name = std::string(name) + " Filter",
                                                      .sprite = "filter_panel",
                                                      .size = {230, 64},
                                                      .depth = 12});
    f->color = kDim;
    return &f->gameObject();
  };
  m->recordTabFilter = tab("Record Tab", "Record", -125, "記録");
  m->trophyTabFilter = tab("Trophy Tab", "Trophy", 125, "トロフィー");
  // Rows show from y 280 to -360, which leaves 28 units to the tabs above (bottom edge 308) and to
  // the back button below (top edge -388).
  engine::GameObject* clip = ui.Node(top, {.name = "List", .pos = {0, -40, 0}});
  auto* panel = clip->AddComponent<engine::UIPanel>();
  panel->depth = 2;
  panel->clipping = true;
  panel->clipSize = {480, 640};
  clip->AddComponent<engine::UIScrollView>();
  m->draggableCamera = panel;
  // Both pages hang at the same spot under one clip node, so they share its panel and scroll view
  // and would overlap if shown together. Each gets a drag node of its own.
  auto page = [&](const char* name) {
    engine::GameObject* w = ui.Node(&clip->transform(), {.name = name});
    engine::GameObject* drag = ui.Node(&w->transform(), {.name = std::string(name) + " Drag"});
    return std::pair{w, drag};
  };
  auto [recordPage, recordDrag] = page("Record Window");
  auto [trophyPage, trophyDrag] = page("Trophy Window");
  m->recordWindow = recordPage;
  m->trophyWindow = trophyPage;
  m->cameraDragCollider_record = recordDrag;
  m->cameraDragCollider_trophy = trophyDrag;
  RecordIndex* recordTempl = RecordIndex::Build(e, &recordPage->transform());
  // The clip's top edge is 320 from its centre, so the first row's centre lies 40 below it; the
  // trophy row starts at the same height.
  recordTempl->gameObject().transform().localPosition = {0, 280, 0};
  m->recordIndexOriginal = recordTempl;
  TrophyIndex* trophyTempl = TrophyIndex::Build(e, &trophyPage->transform());
  trophyTempl->gameObject().transform().localPosition = {0, 280, 0};
  m->trophyIndexOriginal = trophyTempl;
  // Names the next scene in its TouchMessage instead of calling the manager, unlike the ranking
  // screen's back button, which leaves the decision to TouchBackButton.
  shell::LocalButton(ui, top,
                     {.name = "Back Button",
                      .sprite = "button_back",
                      .pos = {-170, -420, 0},
                      .size = {160, 64},
                      .depth = 10},
                     "もどる", "Back")
      ->AddComponent<TouchMessage>()
      ->nextSceneName = "Ranking";
  host->SetActive(true);
  shell::AddBackKey(e);
}

}  // namespace scenes
