#include "scenes/StagePlayParts.h"

#include <string>

#include "engine/Engine.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "shell/LanguageLabel.h"
#include "shell/MessageWindow.h"
#include "shell/Window.h"
#include "shop/services/PromotionViews.h"
#include "shopcore/ShareButtons.h"
#include "stage/LevelMeter.h"
#include "stage/ResultHeader.h"
#include "stage/ResultWindow.h"
#include "stage/StageModeManager.h"
#include "stage/StarManager.h"

namespace scenes {

using engine::GameObject;
using engine::Transform;

namespace {

// Depths of the result: the filter over the stage, the window's frame, its words, the plates and
// frames under the figures, the figures, the buttons, the star that flies to the meter; the
// level-up's filter and popups above the result, each popup's content over its frame.
constexpr int kResultFilterDepth = 100;
constexpr int kResultFrameDepth = 110;
constexpr int kResultTextDepth = 112;
constexpr int kResultPlateDepth = 113;
constexpr int kResultFigureDepth = 114;
constexpr int kResultButtonDepth = 115;
constexpr int kNewStarDepth = 116;
constexpr int kLevelUpFilterDepth = 270;
constexpr int kLevelUpDepth = 280;
constexpr int kUnlockDepth = 290;
constexpr int kOnFrame = 2;

// The filter over the stage, the result's logo and the window's frame; answers the window.
Transform* BuildResultFrame(const shell::UiBuilder& ui, Transform* root, StageModeManager* m,
                            GameObject* ro, ResultWindow* rw) {
  GameObject* filter = &ui.Sprite(root, {.name = "ResultFilter",
                                         .sprite = "filter_black",
                                         .size = {540, 960},
                                         .depth = kResultFilterDepth})
                            ->gameObject();
  filter->GetComponent<engine::UISprite>()->color = {0, 0, 0, 0.5f};
  filter->SetActive(false);
  rw->Filter = filter;
  // The logo sits between the board's top rail and the panel, clear of both; the panel stays
  // clear of the cat that comes to stand beside it.
  rw->resultLogo = ui.Sprite(&ro->transform(), {.name = "ResultLogo",
                                                .sprite = "efect_6",
                                                .pos = {0, 263},
                                                .size = {360, 52},
                                                .depth = kResultTextDepth});
  m->resultLogo = rw->resultLogo;
  GameObject* panelObject = ui.Node(&ro->transform(), {.name = "Panel", .pos = {0, -44}});
  auto* back = panelObject->AddComponent<engine::UISprite>();
  back->spriteName = "window_frame";
  back->SetDimensions(480, 560);
  back->depth = kResultFrameDepth;
  auto* panel = panelObject->AddComponent<Window>();
  rw->window = panel;
  Transform* pt = &panelObject->transform();
  return pt;
}

// Which stage the result is of, in the header row between the lives and the diamonds.
void BuildResultScores(const shell::UiBuilder& ui, Transform* pt, StageModeManager* m) {
  m->stageNoLabel = ui.Label(pt, {.name = "StageNoLabel",
                                  .pos = {30, 250},
                                  .fontSize = 20,
                                  .width = 120,
                                  .depth = kResultFigureDepth});
  // The score shows once, counting up under its caption; the window's own final-score label
  // is left unset, as it would only repeat the same number.
  shell::FollowLanguage(ui.Label(pt, {.name = "RecordCaption",
                                      .text = "SCORE",
                                      .pos = {0, 205},
                                      .fontSize = 20,
                                      .width = 200,
                                      .depth = kResultTextDepth}),
                        "スコア", "SCORE");
  m->recordLabel = ui.Label(
      pt,
      {.name = "Record", .pos = {0, 165}, .fontSize = 36, .width = 300, .depth = kResultTextDepth});
  m->recordLabel.Get()->gameObject().SetActive(false);
  m->bestRecordLabel = ui.Label(pt, {.name = "BestRecord",
                                     .pos = {0, 110},
                                     .fontSize = 22,
                                     .width = 300,
                                     .depth = kResultTextDepth});
  m->bestRecordLabel.Get()->gameObject().SetActive(false);
  // What lost the board, under the stars, when a loss left moves unused.
  m->resultReasonLabel = ui.Label(pt, {.name = "ResultReason",
                                       .pos = {0, -30},
                                       .fontSize = 22,
                                       .width = 440,
                                       .depth = kResultTextDepth});
  shell::FollowLanguage(m->resultReasonLabel.Get(), "", "");
  m->resultReasonLabel.Get()->gameObject().SetActive(false);
}

// The star row: an earned-star template, a new-star template and a frame template.
GameObject* BuildResultStars(const shell::UiBuilder& ui, Transform* pt, StageModeManager* m,
                             GameObject* mo) {
  GameObject* row = ui.Node(pt, {.name = "StarManager", .pos = {0, 60}});
  auto* sm = row->AddComponent<StarManager>();
  m->starManager = sm;
  // The clear sets the meter at y 325 of its parent: the parent sits that far below the meter's
  // place between the stars and the buttons, clear of the logo.
  GameObject* meterPlace = ui.Node(pt, {.name = "LevelMeterPlace", .pos = {0, -60 - 325}});
  GameObject* meterObject =
      ui.Node(&meterPlace->transform(), {.name = "LevelMeter", .pos = {0, 325}});
  // An earned star settles at 0.44 of its size: drawn that large it fills its slot's frame.
  auto* starTmpl = ui.Sprite(&row->transform(), {.name = "StarBase",
                                                 .sprite = "star_big",
                                                 .pos = {-110, -8},
                                                 .size = {180, 180},
                                                 .depth = kResultFigureDepth});
  starTmpl->gameObject().transform().localEulerAngles = {0, 0, 12};
  starTmpl->gameObject().transform().localScale = {0.1f, 0.1f, 1};
  auto* sb = starTmpl->gameObject().AddComponent<StarBase>();
  sb->star = starTmpl;
  sb->onCompleteTarget = mo;
  sb->onComplete = "StartLevelUpAnime";
  auto* newTmpl = ui.Sprite(&row->transform(), {.name = "NewStarBase",
                                                .sprite = "star_big",
                                                .pos = {-110, -8},
                                                .size = {36, 36},
                                                .depth = kNewStarDepth});
  newTmpl->gameObject().SetActive(false);
  auto* nb = newTmpl->gameObject().AddComponent<StarBase>();
  nb->star = newTmpl;
  nb->moveTarget = meterObject;
  nb->onCompleteTarget = mo;
  nb->onComplete = "EndLevelUpAnime";
  // The new star's trail travels under it (each copy takes its own); the burst plays where the
  // last one lands, on the meter.
  nb->bonusParticle = Sparks(ui, &newTmpl->gameObject().transform(), "NewStarTrail", {}, true);
  nb->heartParticle = Sparks(ui, &meterObject->transform(), "NewStarBurst", {}, false);
  sm->starBase = sb;
  sm->newStarBase = nb;
  sm->starFrameBase = ui.Sprite(&row->transform(), {.name = "StarFrameBase",
                                                    .sprite = "star_frame",
                                                    .pos = {-110, -8},
                                                    .size = {84, 84},
                                                    .depth = kResultPlateDepth});
  // The row's own frame: the plate the three slots sit on, which bounces open behind them.
  GameObject* frame = &ui.Sprite(&row->transform(), {.name = "StarFrame",
                                                     .sprite = "star_row_frame",
                                                     .pos = {0, -4},
                                                     .size = {352, 116},
                                                     .depth = kResultFrameDepth + 1})
                           ->gameObject();
  frame->transform().localScale = {0.2f, 0.2f, 1};
  sm->starFrame = frame;
  return meterObject;
}

// The level meter the new stars fly into.
void BuildLevelMeter(const shell::UiBuilder& ui, GameObject* meterObject, StageModeManager* m) {
  auto* meter = meterObject->AddComponent<LevelMeter>();
  m->levelMeter = meter;
  ui.Label(&meterObject->transform(), {.name = "LevelCaption",
                                       .text = "Lv",
                                       .pos = {-170, 0},
                                       .fontSize = 20,
                                       .width = 60,
                                       .depth = kResultFigureDepth});
  meter->levelNumLabel = ui.Label(&meterObject->transform(), {.name = "LevelNum",
                                                              .pos = {-130, 0},
                                                              .fontSize = 26,
                                                              .width = 60,
                                                              .depth = kResultFigureDepth});
  meter->levelMaxLabel = ui.Label(&meterObject->transform(), {.name = "LevelMax",
                                                              .pos = {170, 0},
                                                              .fontSize = 22,
                                                              .width = 80,
                                                              .depth = kResultFigureDepth});
  // The fill's track shows where the meter is before the first star fills it.
  ui.Sprite(&meterObject->transform(), {.name = "LevelTrack",
                                        .sprite = "gauge_level_frame",
                                        .pos = {20, 0},
                                        .size = {250, 30},
                                        .depth = kResultPlateDepth});
  auto* fill = ui.Sprite(&meterObject->transform(), {.name = "LevelFill",
                                                     .sprite = "gauge_level",
                                                     .pos = {20, 0},
                                                     .size = {240, 20},
                                                     .depth = kResultFigureDepth});
  fill->type = engine::UISprite::Type::Filled;
  meter->levelMeter = fill;
  meter->notStart = true;
  meter->heartParticle = Sparks(ui, &meterObject->transform(), "LevelSparks", {-150, 0}, false);
  meterObject->SetActive(false);
}

// The lives, the timer and the diamonds, in the window's header row.
void BuildResultHeader(const shell::UiBuilder& ui, Transform* pt) {
  GameObject* header = ui.Node(pt, {.name = "ResultHeader", .pos = {0, 250}});
  auto* rh = header->AddComponent<ResultHeader>();
  ui.Sprite(&header->transform(), {.name = "HeaderLifeIcon",
                                   .sprite = "icon_heart",
                                   .pos = {-190, 0},
                                   .size = {26, 26},
                                   .depth = kResultFigureDepth});
  ui.Sprite(&header->transform(), {.name = "HeaderDiamondIcon",
                                   .sprite = "icon_diamond",
                                   .pos = {112, 0},
                                   .size = {26, 26},
                                   .depth = kResultFigureDepth});
  rh->hartLabel = ui.Label(&header->transform(), {.name = "HeaderLives",
                                                  .pos = {-158, 0},
                                                  .fontSize = 20,
                                                  .width = 36,
                                                  .depth = kResultFigureDepth});
  // The timer's words are white: a dark plate keeps them readable on the window's cream.
  ui.Sprite(&header->transform(), {.name = "HeaderTimerPlate",
                                   .sprite = "timer_plate",
                                   .pos = {-90, 0},
                                   .size = {96, 30},
                                   .depth = kResultPlateDepth});
  rh->label = ui.Label(&header->transform(), {.name = "HeaderTimer",
                                              .pos = {-90, 0},
                                              .fontSize = 20,
                                              .width = 90,
                                              .depth = kResultFigureDepth});
  rh->diamondNum = ui.Label(&header->transform(), {.name = "HeaderDiamonds",
                                                   .pos = {162, 0},
                                                   .fontSize = 20,
                                                   .width = 70,
                                                   .depth = kResultFigureDepth});
}

// The ways on: next, the map, replay, share and the apps page.
void BuildResultButtons(const shell::UiBuilder& ui, Transform* pt, StageModeManager* m,
                        ResultWindow* rw, GameObject* mo) {
  GameObject* next = StageButton(ui, pt,
                                 {.name = "ResultNext",
                                  .pos = {0, -155},
                                  .size = {220, 60},
                                  .depth = kResultButtonDepth,
                                  .target = mo,
                                  .method = "Retry",
                                  .caption = "つぎへ"});
  m->resultNextLabel =
      next->transform().children()[0]->gameObject().GetComponent<engine::UILabel>();
  GameObject* back2 = StageButton(ui, pt,
                                  {.name = "ResultBack",
                                   .pos = {-120, -220},
                                   .size = {120, 50},
                                   .depth = kResultButtonDepth,
                                   .target = mo,
                                   .method = "StageBack",
                                   .caption = "マップ"});
  // Retry wears the result's retry artwork: one button, the one that replays. It sits
  // beside the map button, clear of it, both inside the rounded corners of the panel's face.
  m->stageRetryButton = ui.Button(pt, {.name = "ResultReplay",
                                       .sprite = "logo_20",
                                       .pos = {100, -220},
                                       .size = {160, 56},
                                       .depth = kResultButtonDepth,
                                       .target = mo,
                                       .method = "StageRetry"});
  rw->retryLogo = m->stageRetryButton.Get()->GetComponent<engine::UISprite>();
  // The result's share is the plain one: the cleared stage's text, edited before it goes.
  NormalTweetButton* share = share::AddShareSheet(mo->engine(), pt, {160, -155}, {80, 50},
                                                  kResultButtonDepth, kUnlockDepth, nullptr, "");
  share->gameObject().name = "ResultShare";
  m->tweetButton = share;
  m->tweetButtonobj = &share->gameObject();
  m->appButton = StageButton(ui, pt,
                             {.name = "ResultApp",
                              .pos = {-160, -155},
                              .size = {80, 50},
                              .depth = kResultButtonDepth,
                              .target = mo,
                              .method = "OpenResult",
                              .caption = "アプリ"});
  // The apps button opens the promotion page (its click reaches the page button on it), which
  // hides the result's buttons while it is up.
  auto* pageButton = m->appButton->AddComponent<shop::PromotionPageButton>();
  if (auto* b = m->appButton->GetComponent<engine::UIButton>()) b->onClick.clear();
  for (GameObject* b :
       {next, back2, m->stageRetryButton.Get(), m->tweetButtonobj.Get(), m->appButton.Get()})
    pageButton->ignoreSceneNodes.emplace_back(b);
  for (GameObject* b : {m->stageRetryButton.Get(), m->tweetButtonobj.Get(), m->appButton.Get()})
    b->SetActive(false);
  m->resultEndButtonList = {next, back2};
  // The icon-advert footer: its slots hold the icon adverts of the networks that have them, so
  // on the desktop they stay empty; the remote switches decide whether it shows.
  GameObject* footer = ui.Node(pt, {.name = "AdFooterIcon", .pos = {0, -300}});
  for (int i = 0; i < 4; ++i)
    m->adFotterIconList.push_back(
        ui.Node(&footer->transform(),
                {.name = "AdFooterIcon" + std::to_string(i + 1), .pos = {-135.0f + 90 * i, 0}}));
  footer->SetActive(false);
  m->adFotterIcon = footer;
  m->backButtons.clear();
}

// The level-up popup, then its unlock notice; their closes carry the result on.
void BuildLevelUpWindows(const shell::UiBuilder& ui, Transform* root, StageModeManager* m,
                         GameObject* mo) {
  GameObject* upObject = ui.Node(root, {.name = "LevelUpManager"});
  auto* up = upObject->AddComponent<LevelUpManager>();
  m->levelUpManager = up;
  MessageWindow* p =
      ui.TextPopup(root, {.name = "LevelUpWindow", .size = {440, 360}, .depth = kLevelUpDepth});
  up->levelUpWindow = &p->gameObject();
  Transform* lw = &up->levelUpWindow.Get()->transform();
  p->setText("LEVEL UP!");
  up->levelText = ui.Label(lw, {.name = "LevelText",
                                .pos = {0, 60},
                                .fontSize = 30,
                                .width = 400,
                                .depth = kLevelUpDepth + kOnFrame});
  up->itemSprite = ui.Sprite(lw, {.name = "LevelItem",
                                  .sprite = "diamond",
                                  .pos = {-40, -10},
                                  .size = {60, 60},
                                  .depth = kLevelUpDepth + kOnFrame});
  up->itemNumText = ui.Label(lw, {.name = "LevelItemNum",
                                  .pos = {40, -10},
                                  .fontSize = 26,
                                  .width = 120,
                                  .depth = kLevelUpDepth + kOnFrame});
  StageButton(ui, lw,
              {.name = "LevelUpClose",
               .pos = {0, -120},
               .size = {200, 56},
               .depth = kLevelUpDepth + kOnFrame,
               .target = upObject,
               .method = "Close",
               .caption = "とじる"});
  p->closeFinishMethodList.push_back({upObject, "CheckUnlock"});
  p->closeFinishMethodList.push_back({mo, "CloseLevelUpAnime"});
  p = ui.TextPopup(root,
                   {.name = "LevelUpUnlockWindow", .size = {440, 360}, .depth = kUnlockDepth});
  up->levelUpUnlockWindow = &p->gameObject();
  up->unlockItemSprite = ui.Sprite(
      &up->levelUpUnlockWindow.Get()->transform(),
      {.name = "UnlockItem", .sprite = "", .size = {100, 100}, .depth = kUnlockDepth + kOnFrame});
  StageButton(ui, &up->levelUpUnlockWindow.Get()->transform(),
              {.name = "UnlockClose",
               .pos = {0, -120},
               .size = {200, 56},
               .depth = kUnlockDepth + kOnFrame,
               .target = up->levelUpUnlockWindow.Get(),
               .method = "Close",
               .caption = "とじる"});
  p->closeFinishMethodList.push_back({mo, "CloseLevelUpAnime"});
  up->activeFalsePanel = &ui.Sprite(root, {.name = "LevelUpPanel",
                                           .sprite = "filter_black",
                                           .size = {540, 960},
                                           .depth = kLevelUpFilterDepth})
                              ->gameObject();
  up->activeFalsePanel.Get()->GetComponent<engine::UISprite>()->color = {0, 0, 0, 0.4f};
  up->activeFalsePanel.Get()->SetActive(false);
  // The dim belongs to the notice that shows over it: the result's sparks stay under it.
  for (GameObject* notice : {up->levelUpWindow.Get(), up->levelUpUnlockWindow.Get()})
    notice->GetComponent<MessageWindow>()->shownWith = {up->activeFalsePanel};
  // Each notice shows what opened beside its words: the house's cat, an item.
  auto shown = [&](const char* name, const char* sprite) {
    engine::UISprite* s =
        ui.Sprite(&up->levelUpUnlockWindow.Get()->transform(), {.name = name,
                                                                .sprite = sprite,
                                                                .pos = {0, -40},
                                                                .size = {64, 64},
                                                                .depth = kUnlockDepth + kOnFrame});
    s->gameObject().SetActive(false);
    return &s->gameObject();
  };
  up->levelUnlockList = {
      {5, "ネコハウスが開放されたよ！", "The cat house is open!", "", "", {}},
      {10, "アイテムが使えるようになったよ！", "Items are unlocked!", "", "", {}},
  };
  up->levelUnlockList[0].dispObject = shown("UnlockHouse", "cat_face");
  up->levelUnlockList[1].dispObject = shown("UnlockItems", "block_18_1");
}

}  // namespace

void BuildStageResult(const shell::UiBuilder& ui, Transform* root, StageModeManager* m,
                      GameObject* mo) {
  GameObject* ro = ui.Node(root, {.name = "ResultWindow"});
  auto* rw = ro->AddComponent<ResultWindow>();
  m->resultWindow = rw;
  rw->score = m->score;
  Transform* pt = BuildResultFrame(ui, root, m, ro, rw);
  BuildResultScores(ui, pt, m);
  GameObject* meterObject = BuildResultStars(ui, pt, m, mo);
  BuildLevelMeter(ui, meterObject, m);
  BuildResultHeader(ui, pt);
  BuildResultButtons(ui, pt, m, rw, mo);
  BuildLevelUpWindows(ui, root, m, mo);
  ro->SetActive(false);
}

}  // namespace scenes
