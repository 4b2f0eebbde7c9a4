#include "scenes/StagePlayBuilder.h"

#include <string>
#include <utility>

#include "bubble/BubbleManager.h"
#include "data/SaveData.h"
#include "engine/Engine.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "shell/LanguageLabel.h"
#include "shell/MainManager.h"
#include "shell/UiBuilder.h"
#include "stage/HudWidgets.h"
#include "stage/LevelMeter.h"
#include "stage/ResultHeader.h"
#include "stage/ResultWindow.h"
#include "stage/SaveDataWallet.h"
#include "stage/StageModeManager.h"
#include "stage/StarManager.h"

namespace scenes {

namespace {

// The English face of the stage's Japanese button captions; the label follows the button language.
const char* EnglishCaption(const std::string& jp) {
  static const std::pair<const char*, const char*> kCaptions[] = {
      {"つづける", "Resume"}, {"マップへ", "To the map"}, {"設定", "Gear"},  {"反射", "Reflect"},
      {"とじる", "Close"},    {"つぎへ", "Next"},         {"マップ", "Map"}, {"もう一度", "Retry"}};
  for (const auto& [j, en] : kCaptions) {
    if (jp == j) return en;
  }
  return nullptr;
}

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// The stage's own look: its ink and its tighter labels.
const shell::UiStyle kStageStyle{.ink = {0.22f, 0.18f, 0.32f, 1}, .leading = 12};

// A stage button: its picture is named after it, its caption label is always there (some get
// their text later) and shows its English face when the button language is English.
GameObject* StageButton(const shell::UiBuilder& ui, Transform* parent, shell::ButtonOptions o) {
  std::string caption = std::move(o.caption);
  o.caption.clear();
  o.sprite = "button_" + o.name;
  GameObject* button = ui.Button(parent, o);
  // A little wider than the frame, so a short English word is not broken in two.
  engine::UILabel* l = ui.Label(&button->transform(), {.name = o.name + "Label",
                                                       .text = caption,
                                                       .width = o.size.width + 24,
                                                       .depth = o.depth + 1});
  if (const char* en = EnglishCaption(caption)) {
    auto* lang = button->AddComponent<shell::LanguageLabel>();
    lang->label = l;
    lang->jp = caption;
    lang->en = en;
    lang->buttonLanguage = true;
  }
  return button;
}

void BuildHud(const shell::UiBuilder& ui, Transform* root, StageModeManager* m, GameObject* mo) {
  GameObject* hud = ui.Node(root, {.name = "Hud"});
  m->stageNumberText = ui.Label(
      &hud->transform(),
      {.name = "StageNumber", .pos = {-190, 452}, .fontSize = 24, .width = 140, .depth = 40});
  m->stageNoLabel = ui.Label(
      &hud->transform(),
      {.name = "StageNoLabel", .pos = {-190, 420}, .fontSize = 18, .width = 140, .depth = 40});
  m->restTouchLabel = ui.Label(
      &hud->transform(),
      {.name = "RestTouch", .pos = {-190, 360}, .fontSize = 44, .width = 140, .depth = 40});
  ui.Label(&hud->transform(), {.name = "RestTouchCaption",
                               .text = "MOVES",
                               .pos = {-190, 396},
                               .fontSize = 18,
                               .width = 140,
                               .depth = 40});
  auto* scoreLabel = ui.Label(&hud->transform(), {.name = "ScoreNumber",
                                                  .text = "0",
                                                  .pos = {0, 440},
                                                  .fontSize = 30,
                                                  .width = 220,
                                                  .depth = 40});
  auto* score = scoreLabel->gameObject().AddComponent<Score>();
  score->numberLabel = scoreLabel;
  m->score = score;
  m->clearBubbleA = &ui.Sprite(&hud->transform(), {.name = "ClearBubbleA",
                                                   .sprite = "bubble_target",
                                                   .pos = {150, 376},
                                                   .size = {36, 36},
                                                   .depth = 40})
                         ->gameObject();
  m->clearBubbleARestLabel = ui.Label(
      &hud->transform(),
      {.name = "ClearBubbleARest", .pos = {188, 376}, .fontSize = 24, .width = 80, .depth = 41});
  m->restLifeLabel =
      ui.Label(&hud->transform(),
               {.name = "RestLife", .pos = {120, 452}, .fontSize = 20, .width = 80, .depth = 40});
  // Three bars against the star thresholds 5 and 8.
  const int widths[] = {100, 60, 140};
  float x = -150;
  engine::Handle<StarGauge>* gauges[] = {&m->starGauge1, &m->starGauge2, &m->starGauge3};
  for (int i = 0; i < 3; ++i) {
    float w = static_cast<float>(widths[i]);
    ui.Sprite(&hud->transform(), {.name = "StarGaugeBack" + std::to_string(i + 1),
                                  .sprite = "gauge_back",
                                  .pos = {x + w / 2, 318},
                                  .size = {widths[i], 14},
                                  .depth = 40});
    GameObject* bar =
        ui.Node(&hud->transform(), {.name = "StarGauge" + std::to_string(i + 1), .pos = {x, 318}});
    auto* fill = ui.Sprite(&bar->transform(), {.name = "Fill",
                                               .sprite = "gauge_star",
                                               .pos = {w / 2, 0},
                                               .size = {widths[i], 12},
                                               .depth = 41});
    (void)fill;
    auto* g = bar->AddComponent<StarGauge>();
    g->starGaugeTemplate = bar;
    g->starGaugeDefScl = bar->transform().localScale;
    *gauges[i] = g;
    ui.Sprite(&hud->transform(), {.name = "StarMark" + std::to_string(i + 1),
                                  .sprite = "star_small",
                                  .pos = {x + w, 318},
                                  .size = {22, 22},
                                  .depth = 42});
    x += w + 8;
  }
  GameObject* tg = ui.Node(&hud->transform(), {.name = "TimeGauge", .pos = {0, 300}});
  auto* time = tg->AddComponent<TimeGauge>();
  m->timeGauge = time;
  m->menuWindow =
      &ui.TextPopup(root, {.name = "MenuWindow", .size = {420, 360}, .depth = 200})->gameObject();
  StageButton(ui, &m->menuWindow.Get()->transform(),
              {.name = "MenuResume",
               .pos = {0, 10},
               .size = {260, 64},
               .depth = 202,
               .target = m->menuWindow.Get(),
               .method = "Close",
               .caption = "つづける"});
  StageButton(ui, &m->menuWindow.Get()->transform(),
              {.name = "MenuBack",
               .pos = {0, -80},
               .size = {260, 64},
               .depth = 202,
               .target = mo,
               .method = "StageBack",
               .caption = "マップへ"});
  m->menuWindow.Get()->GetComponent<MessageWindow>()->closeFinishMethodList.push_back(
      {mo, "StopFinishWindowClose"});
  StageButton(ui, &hud->transform(),
              {.name = "Menu",
               .pos = {232, 452},
               .size = {60, 48},
               .depth = 45,
               .target = mo,
               .method = "OpenMenuWindow",
               .caption = "II"});
  StageButton(ui, &hud->transform(),
              {.name = "Gear",
               .pos = {232, 396},
               .size = {60, 48},
               .depth = 45,
               .target = mo,
               .method = "OpenGearSetting",
               .caption = "設定"});
  m->gearSetting = &ui.Sprite(&hud->transform(), {.name = "GearMenu",
                                                  .sprite = "gear_menu",
                                                  .pos = {160, 300},
                                                  .size = {180, 120},
                                                  .depth = 150})
                        ->gameObject();
  m->gearSetting.Get()->SetActive(false);
}

void BuildItemButtons(const shell::UiBuilder& ui, Transform* root, StageModeManager* m,
                      GameObject* mo) {
  GameObject* bar = ui.Node(root, {.name = "ItemButtons", .pos = {0, -430}});
  GameObject* star = StageButton(ui, &bar->transform(),
                                 {.name = "StarBubble",
                                  .pos = {-190, 0},
                                  .size = {80, 64},
                                  .depth = 45,
                                  .target = mo,
                                  .method = "OnClickStarBubbleButton"});
  m->checkSprite =
      &ui.Sprite(
             &star->transform(),
             {.name = "Check", .sprite = "check", .pos = {26, 20}, .size = {28, 28}, .depth = 47})
           ->gameObject();
  m->checkSprite.Get()->SetActive(false);
  m->price = ui.Node(&star->transform(), {.name = "Price", .pos = {0, -40}});
  m->priceLabel = ui.Label(&m->price.Get()->transform(),
                           {.name = "PriceLabel", .fontSize = 18, .width = 80, .depth = 47});
  m->shopStarBubbleList.push_back(
      ui.Label(&star->transform(),
               {.name = "StarCount", .pos = {0, -40}, .fontSize = 18, .width = 80, .depth = 47}));
  GameObject* reflect = StageButton(ui, &bar->transform(),
                                    {.name = "Reflect",
                                     .pos = {-100, 0},
                                     .size = {80, 64},
                                     .depth = 45,
                                     .target = mo,
                                     .method = "OnClickReflectButton",
                                     .caption = "反射"});
  m->reflectSprite = reflect->GetComponent<engine::UISprite>();
  m->reflectcolider = reflect;  // pressed only while unused
  m->checkSpriteReflect = &ui.Sprite(&bar->transform(), {.name = "CheckReflect",
                                                         .sprite = "check",
                                                         .pos = {-74, 20},
                                                         .size = {28, 28},
                                                         .depth = 47})
                               ->gameObject();
  StageButton(ui, &bar->transform(),
              {.name = "PlusMoves",
               .pos = {190, 0},
               .size = {90, 64},
               .depth = 45,
               .target = mo,
               .method = "OnClickContinueButton",
               .caption = "+8"});
  m->shopDiamondList.push_back(
      ui.Label(&bar->transform(),
               {.name = "Diamonds", .pos = {100, 0}, .fontSize = 20, .width = 80, .depth = 46}));
}

void BuildBanners(const shell::UiBuilder& ui, Transform* root, StageModeManager* m) {
  m->continueFillter = ui.Sprite(
      root, {.name = "ContinueFillter", .sprite = "filter_black", .size = {540, 960}, .depth = 90});
  m->continueFillter.Get()->color = {0, 0, 0, 0.45f};
  m->continueFillter.Get()->gameObject().SetActive(false);
  m->turnEndSprite = ui.Sprite(
      root,
      {.name = "TurnEnd", .sprite = "efect_13", .pos = {0, 80}, .size = {400, 120}, .depth = 95});
  m->turnEndSprite.Get()->gameObject().SetActive(false);
  m->gameOverSprite = ui.Sprite(
      root,
      {.name = "GameOver", .sprite = "efect_15", .pos = {0, 80}, .size = {400, 120}, .depth = 95});
  m->gameOverSprite.Get()->gameObject().SetActive(false);
  m->plusScoreLabel = ui.Label(
      root, {.name = "PlusScore", .pos = {0, 120}, .fontSize = 48, .width = 400, .depth = 96});
  m->plusScoreLabel.Get()->gameObject().SetActive(false);
  m->bonusScoreLabel = ui.Label(
      root, {.name = "BonusScore", .pos = {0, 60}, .fontSize = 32, .width = 420, .depth = 96});
  m->bonusScoreLabel.Get()->gameObject().SetActive(false);
  m->catClearLogo = ui.Sprite(root, {.name = "CatClearLogo",
                                     .sprite = "logo_clear",
                                     .pos = {0, 120},
                                     .size = {300, 100},
                                     .depth = 96});
  m->catClearLogo.Get()->gameObject().SetActive(false);
}

void BuildPopups(const shell::UiBuilder& ui, Transform* root, StageModeManager* m, GameObject* mo) {
  MessageWindow* p = nullptr;
  p = ui.TextPopup(root, {.name = "ContinueWindow", .size = {460, 420}, .depth = 200});
  m->continueWindow = &p->gameObject();
  Transform* cw = &m->continueWindow.Get()->transform();
  m->restContinueSprite = ui.Sprite(cw, {.name = "RestContinue",
                                         .sprite = "continue",
                                         .pos = {-60, 40},
                                         .size = {60, 60},
                                         .depth = 202});
  m->restContinueLabel = ui.Label(
      cw,
      {.name = "RestContinueLabel", .pos = {20, 40}, .fontSize = 26, .width = 100, .depth = 202});
  m->continueDiamondNum = ui.Label(
      cw,
      {.name = "ContinueDiamond", .pos = {140, 40}, .fontSize = 22, .width = 100, .depth = 202});
  m->onceLabel =
      ui.Label(cw, {.name = "Once", .pos = {0, -10}, .fontSize = 20, .width = 400, .depth = 202});
  m->onceLabel.Get()->gameObject().SetActive(false);
  GameObject* yes = StageButton(ui, cw,
                                {.name = "ContinueYes",
                                 .pos = {0, -70},
                                 .size = {380, 64},
                                 .depth = 202,
                                 .target = mo,
                                 .method = "Continue"});
  m->continueYesLabel =
      yes->transform().children()[0]->gameObject().GetComponent<engine::UILabel>();
  GameObject* no = StageButton(ui, cw,
                               {.name = "ContinueNo",
                                .pos = {0, -150},
                                .size = {240, 56},
                                .depth = 202,
                                .target = mo,
                                .method = "OpenGameOver"});
  m->continueNoLabel = no->transform().children()[0]->gameObject().GetComponent<engine::UILabel>();
  p->closeFinishMethodList.push_back({mo, "GameOverAnimation"});

  p = ui.TextPopup(root, {.name = "DiamondShopWindow", .size = {440, 300}, .depth = 220});
  m->diamondShopWindow = &p->gameObject();
  p->setText(MainManager::GetLanguageIsJapanese(false) ? "ダイヤモンドが足りません"
                                                       : "Not enough diamonds");
  StageButton(ui, &m->diamondShopWindow.Get()->transform(),
              {.name = "DiamondShopClose",
               .pos = {0, -90},
               .size = {200, 56},
               .depth = 222,
               .target = m->diamondShopWindow.Get(),
               .method = "Close",
               .caption = "とじる"});
  p->closeFinishMethodList.push_back({mo, "BuyStopUse"});

  p = ui.TextPopup(root, {.name = "StarBubbleWindow", .size = {420, 300}, .depth = 220});
  m->starBubbleWindow = &p->gameObject();
  StageButton(ui, &m->starBubbleWindow.Get()->transform(),
              {.name = "StarBubbleClose",
               .pos = {0, -90},
               .size = {200, 56},
               .depth = 222,
               .target = mo,
               .method = "CloseStarBubbleWindow",
               .caption = "とじる"});

  p = ui.TextPopup(root, {.name = "ItemGetWindow", .size = {400, 320}, .depth = 240});
  m->itemGetWindow = &p->gameObject();
  Transform* iw = &m->itemGetWindow.Get()->transform();
  m->getItemSprite = ui.Sprite(
      iw, {.name = "GetItemSprite", .sprite = "", .pos = {0, 20}, .size = {80, 80}, .depth = 242});
  m->getItemName = ui.Label(
      iw, {.name = "GetItemName", .pos = {0, 110}, .fontSize = 26, .width = 360, .depth = 242});
  m->getPowerLabel = ui.Label(
      iw, {.name = "GetPower", .pos = {0, -50}, .fontSize = 22, .width = 360, .depth = 242});
  m->getItemNum = ui.Label(
      iw, {.name = "GetItemNum", .pos = {90, 20}, .fontSize = 24, .width = 80, .depth = 242});
  StageButton(ui, iw,
              {.name = "ItemGetClose",
               .pos = {0, -120},
               .size = {200, 56},
               .depth = 242,
               .target = m->itemGetWindow.Get(),
               .method = "Close",
               .caption = "OK"});

  for (auto [ref, name] : {std::pair{&m->specialCatWindow, "SpecialCatWindow"},
                           std::pair{&m->rewardWindow, "RewardWindow"}}) {
    p = ui.TextPopup(root, {.name = name, .size = {440, 360}, .depth = 230});
    *ref = &p->gameObject();
    StageButton(ui, &ref->Get()->transform(),
                {.name = std::string(name) + "Close",
                 .pos = {0, -120},
                 .size = {200, 56},
                 .depth = 232,
                 .target = ref->Get(),
                 .method = "Close",
                 .caption = "OK"});
    p->closeFinishMethodList.push_back({mo, "StopFinishWindowClose"});
  }
  m->specialCatTitle = ui.Label(
      &m->specialCatWindow.Get()->transform(),
      {.name = "SpecialCatTitle", .pos = {0, 130}, .fontSize = 28, .width = 400, .depth = 232});
  m->specialCatDes =
      ui.Label(&m->specialCatWindow.Get()->transform(),
               {.name = "SpecialCatDes", .fontSize = 20, .width = 400, .depth = 232});
  m->plusOneLabel = &ui.Label(root, {.name = "PlusOne",
                                     .text = "+1",
                                     .pos = {-190, 330},
                                     .fontSize = 32,
                                     .width = 100,
                                     .depth = 97})
                         ->gameObject();
  m->plusOneLabel.Get()->SetActive(false);

  p = ui.TextPopup(root, {.name = "LastStageClearWindow", .size = {460, 300}, .depth = 260});
  m->lastStageClearWindow = &p->gameObject();
  StageButton(ui, &m->lastStageClearWindow.Get()->transform(),
              {.name = "LastStageClose",
               .pos = {0, -100},
               .size = {200, 56},
               .depth = 262,
               .target = m->lastStageClearWindow.Get(),
               .method = "Close",
               .caption = "OK"});
  p = ui.TextPopup(root, {.name = "NewRecordWindow", .size = {420, 300}, .depth = 260});
  m->newRecordWindow = &p->gameObject();
  m->newRecordSprite = ui.Sprite(&m->newRecordWindow.Get()->transform(), {.name = "NewRecordSprite",
                                                                          .sprite = "new_record_tx",
                                                                          .pos = {0, 60},
                                                                          .size = {300, 60},
                                                                          .depth = 262});
  m->newRecordLabel =
      ui.Label(&m->newRecordWindow.Get()->transform(),
               {.name = "NewRecordLabel", .fontSize = 32, .width = 300, .depth = 262});
  StageButton(ui, &m->newRecordWindow.Get()->transform(),
              {.name = "NewRecordClose",
               .pos = {0, -100},
               .size = {200, 56},
               .depth = 262,
               .target = m->newRecordWindow.Get(),
               .method = "Close",
               .caption = "OK"});
}

void BuildResult(const shell::UiBuilder& ui, Transform* root, StageModeManager* m, GameObject* mo) {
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
  rw->scoreLabel = ui.Label(
      pt, {.name = "ResultScore", .pos = {0, 200}, .fontSize = 36, .width = 300, .depth = 112});
  m->recordLabel =
      ui.Label(pt, {.name = "Record", .pos = {0, 150}, .fontSize = 30, .width = 300, .depth = 112});
  m->recordLabel.Get()->gameObject().SetActive(false);
  m->bestRecordLabel = ui.Label(
      pt, {.name = "BestRecord", .pos = {0, 110}, .fontSize = 22, .width = 300, .depth = 112});
  m->bestRecordLabel.Get()->gameObject().SetActive(false);
  rw->retryLogo = ui.Sprite(pt, {.name = "RetryLogo",
                                 .sprite = "logo_20",
                                 .pos = {0, -240},
                                 .size = {200, 40},
                                 .depth = 113});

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
  rh->hartLabel = ui.Label(
      &header->transform(),
      {.name = "HeaderLives", .pos = {-160, 0}, .fontSize = 20, .width = 60, .depth = 114});
  rh->label =
      ui.Label(&header->transform(),
               {.name = "HeaderTimer", .pos = {-90, 0}, .fontSize = 20, .width = 90, .depth = 114});
  rh->diamondNum = ui.Label(
      &header->transform(),
      {.name = "HeaderDiamonds", .pos = {150, 0}, .fontSize = 20, .width = 90, .depth = 114});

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
  m->stageRetryButton = StageButton(ui, pt,
                                    {.name = "ResultReplay",
                                     .pos = {150, -240},
                                     .size = {120, 50},
                                     .depth = 115,
                                     .target = mo,
                                     .method = "StageRetry",
                                     .caption = "もう一度"});
  m->tweetButtonobj = StageButton(ui, pt,
                                  {.name = "ResultShare",
                                   .pos = {150, -170},
                                   .size = {80, 50},
                                   .depth = 115,
                                   .target = mo,
                                   .method = "HartPlus",
                                   .caption = "share"});
  m->appButton = StageButton(ui, pt,
                             {.name = "ResultApp",
                              .pos = {-150, -170},
                              .size = {80, 50},
                              .depth = 115,
                              .target = mo,
                              .method = "OpenResult",
                              .caption = "apps"});
  for (GameObject* b : {m->stageRetryButton.Get(), m->tweetButtonobj.Get(), m->appButton.Get()})
    b->SetActive(false);
  m->resultEndButtonList = {next, back2};
  m->backButtons.clear();

  // The level-up popup, then its unlock notice; their closes carry the result on.
  GameObject* upObject = ui.Node(root, {.name = "LevelUpManager"});
  auto* up = upObject->AddComponent<LevelUpManager>();
  m->levelUpManager = up;
  MessageWindow* p = nullptr;
  p = ui.TextPopup(root, {.name = "LevelUpWindow", .size = {440, 360}, .depth = 280});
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

SaveDataWallet& Wallet() {
  static SaveDataWallet wallet;
  return wallet;
}

}  // namespace

StageModeManager* BuildStagePlay(engine::Engine& e, Transform* root, GameObject* mo,
                                 BubbleManager* board, std::optional<int> moves) {
  const shell::UiBuilder ui{e, kStageStyle};
  auto* m = mo->AddComponent<StageModeManager>();
  m->bubbleManager = board;
  m->movesGiven = moves;
  BuildHud(ui, root, m, mo);
  BuildItemButtons(ui, root, m, mo);
  BuildBanners(ui, root, m);
  BuildPopups(ui, root, m, mo);
  BuildResult(ui, root, m, mo);
  if (SaveData::instance) board->SetWallet(&Wallet());
  board->shootSuccessCallMethodList.push_back({mo, "RestTouchDecrement", ""});
  // The clear test goes first: a shot that clears with its last move is a clear.
  board->diamondEndCallMethodList.push_back({mo, "CheckClear", ""});
  board->diamondEndCallMethodList.push_back({mo, "CheckGameOver", ""});
  return m;
}

}  // namespace scenes
