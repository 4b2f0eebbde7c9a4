#include "scenes/StagePlayParts.h"

#include <string>

#include "engine/Engine.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "shell/MessageWindow.h"
#include "shell/Window.h"
#include "shop/services/PromotionViews.h"
#include "stage/LevelMeter.h"
#include "stage/ResultHeader.h"
#include "stage/ResultWindow.h"
#include "stage/StageModeManager.h"
#include "stage/StarManager.h"

namespace scenes {

using engine::GameObject;
using engine::Transform;

void BuildStageResult(const shell::UiBuilder& ui, Transform* root, StageModeManager* m,
                      GameObject* mo) {
  GameObject* ro = ui.Node(root, {.name = "ResultWindow"});
  auto* rw = ro->AddComponent<ResultWindow>();
  m->resultWindow = rw;
  rw->score = m->score;
  GameObject* filter =
      &ui.Sprite(
             root,
             {.name = "ResultFilter", .sprite = "filter_black", .size = {540, 960}, .depth = 100})
           ->gameObject();
  filter->GetComponent<engine::UISprite>()->color = {0, 0, 0, 0.5f};
  filter->SetActive(false);
  rw->Filter = filter;
  rw->resultLogo = ui.Sprite(&ro->transform(), {.name = "ResultLogo",
                                                .sprite = "efect_6",
                                                .pos = {0, 330},
                                                .size = {360, 100},
                                                .depth = 112});
  m->resultLogo = rw->resultLogo;
  GameObject* panelObject = ui.Node(&ro->transform(), {.name = "Panel", .pos = {0, -20}});
  auto* back = panelObject->AddComponent<engine::UISprite>();
  back->spriteName = "window_frame";
  back->SetDimensions(480, 560);
  back->depth = 110;
  auto* panel = panelObject->AddComponent<Window>();
  rw->window = panel;
  Transform* pt = &panelObject->transform();
  // Which stage the result is of, in the header row between the lives and the diamonds.
  m->stageNoLabel = ui.Label(
      pt, {.name = "StageNoLabel", .pos = {30, 250}, .fontSize = 20, .width = 120, .depth = 114});
  rw->scoreLabel = ui.Label(
      pt, {.name = "ResultScore", .pos = {0, 200}, .fontSize = 36, .width = 300, .depth = 112});
  m->recordLabel =
      ui.Label(pt, {.name = "Record", .pos = {0, 150}, .fontSize = 30, .width = 300, .depth = 112});
  m->recordLabel.Get()->gameObject().SetActive(false);
  m->bestRecordLabel = ui.Label(
      pt, {.name = "BestRecord", .pos = {0, 110}, .fontSize = 22, .width = 300, .depth = 112});
  m->bestRecordLabel.Get()->gameObject().SetActive(false);

  // The star row: an earned-star template, a new-star template and a frame template.
  GameObject* row = ui.Node(pt, {.name = "StarManager", .pos = {0, 60}});
  auto* sm = row->AddComponent<StarManager>();
  m->starManager = sm;
  GameObject* meterObject = ui.Node(pt, {.name = "LevelMeter", .pos = {0, -60}});
  auto* starTmpl = ui.Sprite(&row->transform(), {.name = "StarBase",
                                                 .sprite = "star_big",
                                                 .pos = {-110, -8},
                                                 .size = {80, 80},
                                                 .depth = 114});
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
                                                .depth = 116});
  newTmpl->gameObject().SetActive(false);
  auto* nb = newTmpl->gameObject().AddComponent<StarBase>();
  nb->star = newTmpl;
  nb->moveTarget = meterObject;
  nb->onCompleteTarget = mo;
  nb->onComplete = "EndLevelUpAnime";
  sm->starBase = sb;
  sm->newStarBase = nb;
  sm->starFrameBase = ui.Sprite(&row->transform(), {.name = "StarFrameBase",
                                                    .sprite = "star_frame",
                                                    .pos = {-110, -8},
                                                    .size = {84, 84},
                                                    .depth = 113});
  GameObject* frame = ui.Node(&row->transform(), {.name = "StarFrame"});
  frame->transform().localScale = {0.2f, 0.2f, 1};
  sm->starFrame = frame;

  auto* meter = meterObject->AddComponent<LevelMeter>();
  m->levelMeter = meter;
  ui.Label(&meterObject->transform(), {.name = "LevelCaption",
                                       .text = "Lv",
                                       .pos = {-170, 0},
                                       .fontSize = 20,
                                       .width = 60,
                                       .depth = 114});
  meter->levelNumLabel =
      ui.Label(&meterObject->transform(),
               {.name = "LevelNum", .pos = {-130, 0}, .fontSize = 26, .width = 60, .depth = 114});
  meter->levelMaxLabel =
      ui.Label(&meterObject->transform(),
               {.name = "LevelMax", .pos = {170, 0}, .fontSize = 22, .width = 80, .depth = 114});
  auto* fill = ui.Sprite(&meterObject->transform(), {.name = "LevelFill",
                                                     .sprite = "gauge_level",
                                                     .pos = {20, 0},
                                                     .size = {240, 20},
                                                     .depth = 114});
  fill->type = engine::UISprite::Type::Filled;
  meter->levelMeter = fill;
  meter->notStart = true;
  meterObject->SetActive(false);

  GameObject* header = ui.Node(pt, {.name = "ResultHeader", .pos = {0, 250}});
  auto* rh = header->AddComponent<ResultHeader>();
  ui.Sprite(&header->transform(), {.name = "HeaderLifeIcon",
                                   .sprite = "icon_heart",
                                   .pos = {-190, 0},
                                   .size = {26, 26},
                                   .depth = 114});
  ui.Sprite(&header->transform(), {.name = "HeaderDiamondIcon",
                                   .sprite = "icon_diamond",
                                   .pos = {112, 0},
                                   .size = {26, 26},
                                   .depth = 114});
  rh->hartLabel = ui.Label(
      &header->transform(),
      {.name = "HeaderLives", .pos = {-158, 0}, .fontSize = 20, .width = 36, .depth = 114});
  // The timer's words are white: a dark plate keeps them readable on the window's cream.
  ui.Sprite(&header->transform(), {.name = "HeaderTimerPlate",
                                   .sprite = "timer_plate",
                                   .pos = {-90, 0},
                                   .size = {96, 30},
                                   .depth = 113});
  rh->label =
      ui.Label(&header->transform(),
               {.name = "HeaderTimer", .pos = {-90, 0}, .fontSize = 20, .width = 90, .depth = 114});
  rh->diamondNum = ui.Label(
      &header->transform(),
      {.name = "HeaderDiamonds", .pos = {162, 0}, .fontSize = 20, .width = 70, .depth = 114});

  GameObject* next = StageButton(ui, pt,
                                 {.name = "ResultNext",
                                  .pos = {0, -170},
                                  .size = {220, 60},
                                  .depth = 115,
                                  .target = mo,
                                  .method = "Retry",
                                  .caption = "つぎへ"});
  GameObject* back2 = StageButton(ui, pt,
                                  {.name = "ResultBack",
                                   .pos = {-150, -240},
                                   .size = {120, 50},
                                   .depth = 115,
                                   .target = mo,
                                   .method = "StageBack",
                                   .caption = "マップ"});
  // Retry wears the result's retry artwork: one button, the one that replays. It sits
  // beside the map button, clear of it.
  m->stageRetryButton = ui.Button(pt, {.name = "ResultReplay",
                                       .sprite = "logo_20",
                                       .pos = {140, -240},
                                       .size = {170, 56},
                                       .depth = 115,
                                       .target = mo,
                                       .method = "StageRetry"});
  rw->retryLogo = m->stageRetryButton.Get()->GetComponent<engine::UISprite>();
  m->tweetButtonobj = StageButton(ui, pt,
                                  {.name = "ResultShare",
                                   .pos = {150, -170},
                                   .size = {80, 50},
                                   .depth = 115,
                                   .target = mo,
                                   .method = "Share",
                                   .caption = "シェア"});
  m->appButton = StageButton(ui, pt,
                             {.name = "ResultApp",
                              .pos = {-150, -170},
                              .size = {80, 50},
                              .depth = 115,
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
  m->backButtons.clear();

  // The level-up popup, then its unlock notice; their closes carry the result on.
  GameObject* upObject = ui.Node(root, {.name = "LevelUpManager"});
  auto* up = upObject->AddComponent<LevelUpManager>();
  m->levelUpManager = up;
  MessageWindow* p =
      ui.TextPopup(root, {.name = "LevelUpWindow", .size = {440, 360}, .depth = 280});
  up->levelUpWindow = &p->gameObject();
  Transform* lw = &up->levelUpWindow.Get()->transform();
  p->setText("LEVEL UP!");
  up->levelText = ui.Label(
      lw, {.name = "LevelText", .pos = {0, 60}, .fontSize = 30, .width = 400, .depth = 282});
  up->itemSprite = ui.Sprite(lw, {.name = "LevelItem",
                                  .sprite = "diamond",
                                  .pos = {-40, -10},
                                  .size = {60, 60},
                                  .depth = 282});
  up->itemNumText = ui.Label(
      lw, {.name = "LevelItemNum", .pos = {40, -10}, .fontSize = 26, .width = 120, .depth = 282});
  StageButton(ui, lw,
              {.name = "LevelUpClose",
               .pos = {0, -120},
               .size = {200, 56},
               .depth = 282,
               .target = upObject,
               .method = "Close",
               .caption = "OK"});
  p->closeFinishMethodList.push_back({upObject, "CheckUnlock"});
  p->closeFinishMethodList.push_back({mo, "CloseLevelUpAnime"});
  p = ui.TextPopup(root, {.name = "LevelUpUnlockWindow", .size = {440, 360}, .depth = 290});
  up->levelUpUnlockWindow = &p->gameObject();
  up->unlockItemSprite =
      ui.Sprite(&up->levelUpUnlockWindow.Get()->transform(),
                {.name = "UnlockItem", .sprite = "", .size = {100, 100}, .depth = 292});
  StageButton(ui, &up->levelUpUnlockWindow.Get()->transform(),
              {.name = "UnlockClose",
               .pos = {0, -120},
               .size = {200, 56},
               .depth = 292,
               .target = up->levelUpUnlockWindow.Get(),
               .method = "Close",
               .caption = "OK"});
  p->closeFinishMethodList.push_back({mo, "CloseLevelUpAnime"});
  up->activeFalsePanel =
      &ui.Sprite(
             root,
             {.name = "LevelUpPanel", .sprite = "filter_black", .size = {540, 960}, .depth = 270})
           ->gameObject();
  up->activeFalsePanel.Get()->GetComponent<engine::UISprite>()->color = {0, 0, 0, 0.4f};
  up->activeFalsePanel.Get()->SetActive(false);
  up->levelUnlockList = {
      {5, "ネコハウスが開放されたよ！", "The cat house is open!", "", "", {}},
      {10, "アイテムが使えるようになったよ！", "Items are unlocked!", "", "", {}},
  };
  ro->SetActive(false);
}

}  // namespace scenes
