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

struct Ui {
  engine::Engine& e;

  GameObject* Node(const std::string& name, Transform* parent, Vector2 pos) {
    GameObject* o = e.CreateObject(name, parent);
    o->layer = "UI";
    o->transform().localPosition = {pos.x, pos.y, 0};
    return o;
  }
  engine::UISprite* Sprite(const std::string& name, Transform* parent, Vector2 pos,
                           const std::string& sprite, int w, int h, int depth) {
    auto* s = Node(name, parent, pos)->AddComponent<engine::UISprite>();
    s->spriteName = sprite;
    s->SetDimensions(w, h);
    s->depth = depth;
    return s;
  }
  engine::UILabel* Label(const std::string& name, Transform* parent, Vector2 pos, int size,
                         int depth, const std::string& text = "", int w = 300) {
    auto* l = Node(name, parent, pos)->AddComponent<engine::UILabel>();
    l->fontSize = size;
    l->SetDimensions(w, size + 12);
    l->depth = depth;
    l->color = {0.22f, 0.18f, 0.32f, 1};
    l->setText(text);
    return l;
  }
  // A framed button with a caption that calls `method` on `target`.
  GameObject* Button(const std::string& name, Transform* parent, Vector2 pos, int w, int h,
                     const std::string& caption, GameObject* target, const std::string& method,
                     int depth) {
    engine::UISprite* s = Sprite(name, parent, pos, "button_" + name, w, h, depth);
    GameObject* o = &s->gameObject();
    auto* box = o->AddComponent<engine::UIBoxCollider>();
    box->size = {static_cast<float>(w), static_cast<float>(h), 0};
    o->AddComponent<engine::UIButton>()->onClick.push_back({target, method});
    // A little wider than the frame, so a short English word is not broken in two.
    engine::UILabel* l =
        Label(name + "Label", &o->transform(), {0, 0}, 24, depth + 1, caption, w + 24);
    if (const char* en = EnglishCaption(caption)) {
      auto* lang = o->AddComponent<shell::LanguageLabel>();
      lang->label = l;
      lang->jp = caption;
      lang->en = en;
      lang->buttonLanguage = true;
    }
    return o;
  }
  // A hidden popup with a text; its close calls go to the manager.
  GameObject* Popup(const std::string& name, Transform* parent, int w, int h, int depth,
                    MessageWindow** out = nullptr) {
    GameObject* o = Node(name, parent, {0, 40});
    auto* back = o->AddComponent<engine::UISprite>();
    back->spriteName = "window_frame";
    back->SetDimensions(w, h);
    back->depth = depth;
    // The popup swallows touches meant for the board behind it.
    o->AddComponent<engine::UIBoxCollider>()->size = {static_cast<float>(w), static_cast<float>(h),
                                                      0};
    auto* p = o->AddComponent<MessageWindow>();
    p->textMesh =
        Label(name + "Text", &o->transform(), {0, h / 2.0f - 70}, 26, depth + 1, "", w - 40);
    o->SetActive(false);
    if (out) *out = p;
    return o;
  }
};

void BuildHud(Ui& ui, Transform* root, StageModeManager* m, GameObject* mo) {
  GameObject* hud = ui.Node("Hud", root, {0, 0});
  m->stageNumberText = ui.Label("StageNumber", &hud->transform(), {-190, 452}, 24, 40, "", 140);
  m->stageNoLabel = ui.Label("StageNoLabel", &hud->transform(), {-190, 420}, 18, 40, "", 140);
  m->restTouchLabel = ui.Label("RestTouch", &hud->transform(), {-190, 360}, 44, 40, "", 140);
  ui.Label("RestTouchCaption", &hud->transform(), {-190, 396}, 18, 40, "MOVES", 140);
  auto* scoreLabel = ui.Label("ScoreNumber", &hud->transform(), {0, 440}, 30, 40, "0", 220);
  auto* score = scoreLabel->gameObject().AddComponent<Score>();
  score->numberLabel = scoreLabel;
  m->score = score;
  m->clearBubbleA =
      &ui.Sprite("ClearBubbleA", &hud->transform(), {150, 376}, "bubble_target", 36, 36, 40)
           ->gameObject();
  m->clearBubbleARestLabel =
      ui.Label("ClearBubbleARest", &hud->transform(), {188, 376}, 24, 41, "", 80);
  m->restLifeLabel = ui.Label("RestLife", &hud->transform(), {120, 452}, 20, 40, "", 80);
  // Three bars against the star thresholds 5 and 8.
  const int widths[] = {100, 60, 140};
  float x = -150;
  engine::Handle<StarGauge>* gauges[] = {&m->starGauge1, &m->starGauge2, &m->starGauge3};
  for (int i = 0; i < 3; ++i) {
    float w = static_cast<float>(widths[i]);
    ui.Sprite("StarGaugeBack" + std::to_string(i + 1), &hud->transform(), {x + w / 2, 318},
              "gauge_back", widths[i], 14, 40);
    GameObject* bar = ui.Node("StarGauge" + std::to_string(i + 1), &hud->transform(), {x, 318});
    auto* fill = ui.Sprite("Fill", &bar->transform(), {w / 2, 0}, "gauge_star", widths[i], 12, 41);
    (void)fill;
    auto* g = bar->AddComponent<StarGauge>();
    g->starGaugeTemplate = bar;
    g->starGaugeDefScl = bar->transform().localScale;
    *gauges[i] = g;
    ui.Sprite("StarMark" + std::to_string(i + 1), &hud->transform(), {x + w, 318}, "star_small", 22,
              22, 42);
    x += w + 8;
  }
  GameObject* tg = ui.Node("TimeGauge", &hud->transform(), {0, 300});
  auto* time = tg->AddComponent<TimeGauge>();
  m->timeGauge = time;
  m->menuWindow = ui.Popup("MenuWindow", root, 420, 360, 200);
  ui.Button("MenuResume", &m->menuWindow.Get()->transform(), {0, 10}, 260, 64, "つづける",
            m->menuWindow.Get(), "Close", 202);
  ui.Button("MenuBack", &m->menuWindow.Get()->transform(), {0, -80}, 260, 64, "マップへ", mo,
            "StageBack", 202);
  m->menuWindow.Get()->GetComponent<MessageWindow>()->closeFinishMethodList.push_back(
      {mo, "StopFinishWindowClose"});
  ui.Button("Menu", &hud->transform(), {232, 452}, 60, 48, "II", mo, "OpenMenuWindow", 45);
  ui.Button("Gear", &hud->transform(), {232, 396}, 60, 48, "設定", mo, "OpenGearSetting", 45);
  m->gearSetting = &ui.Sprite("GearMenu", &hud->transform(), {160, 300}, "gear_menu", 180, 120, 150)
                        ->gameObject();
  m->gearSetting.Get()->SetActive(false);
}

void BuildItemButtons(Ui& ui, Transform* root, StageModeManager* m, GameObject* mo) {
  GameObject* bar = ui.Node("ItemButtons", root, {0, -430});
  GameObject* star = ui.Button("StarBubble", &bar->transform(), {-190, 0}, 80, 64, "", mo,
                               "OnClickStarBubbleButton", 45);
  m->checkSprite =
      &ui.Sprite("Check", &star->transform(), {26, 20}, "check", 28, 28, 47)->gameObject();
  m->checkSprite.Get()->SetActive(false);
  m->price = ui.Node("Price", &star->transform(), {0, -40});
  m->priceLabel = ui.Label("PriceLabel", &m->price.Get()->transform(), {0, 0}, 18, 47, "", 80);
  m->shopStarBubbleList.push_back(
      ui.Label("StarCount", &star->transform(), {0, -40}, 18, 47, "", 80));
  GameObject* reflect = ui.Button("Reflect", &bar->transform(), {-100, 0}, 80, 64, "反射", mo,
                                  "OnClickReflectButton", 45);
  m->reflectSprite = reflect->GetComponent<engine::UISprite>();
  m->reflectcolider = reflect;  // pressed only while unused
  m->checkSpriteReflect =
      &ui.Sprite("CheckReflect", &bar->transform(), {-74, 20}, "check", 28, 28, 47)->gameObject();
  ui.Button("PlusMoves", &bar->transform(), {190, 0}, 90, 64, "+8", mo, "OnClickContinueButton",
            45);
  m->shopDiamondList.push_back(ui.Label("Diamonds", &bar->transform(), {100, 0}, 20, 46, "", 80));
}

void BuildBanners(Ui& ui, Transform* root, StageModeManager* m) {
  m->continueFillter = ui.Sprite("ContinueFillter", root, {0, 0}, "filter_black", 540, 960, 90);
  m->continueFillter.Get()->color = {0, 0, 0, 0.45f};
  m->continueFillter.Get()->gameObject().SetActive(false);
  m->turnEndSprite = ui.Sprite("TurnEnd", root, {0, 80}, "efect_13", 400, 120, 95);
  m->turnEndSprite.Get()->gameObject().SetActive(false);
  m->gameOverSprite = ui.Sprite("GameOver", root, {0, 80}, "efect_15", 400, 120, 95);
  m->gameOverSprite.Get()->gameObject().SetActive(false);
  m->plusScoreLabel = ui.Label("PlusScore", root, {0, 120}, 48, 96, "", 400);
  m->plusScoreLabel.Get()->gameObject().SetActive(false);
  m->bonusScoreLabel = ui.Label("BonusScore", root, {0, 60}, 32, 96, "", 420);
  m->bonusScoreLabel.Get()->gameObject().SetActive(false);
  m->catClearLogo = ui.Sprite("CatClearLogo", root, {0, 120}, "logo_clear", 300, 100, 96);
  m->catClearLogo.Get()->gameObject().SetActive(false);
}

void BuildPopups(Ui& ui, Transform* root, StageModeManager* m, GameObject* mo) {
  MessageWindow* p = nullptr;
  m->continueWindow = ui.Popup("ContinueWindow", root, 460, 420, 200, &p);
  Transform* cw = &m->continueWindow.Get()->transform();
  m->restContinueSprite = ui.Sprite("RestContinue", cw, {-60, 40}, "continue", 60, 60, 202);
  m->restContinueLabel = ui.Label("RestContinueLabel", cw, {20, 40}, 26, 202, "", 100);
  m->continueDiamondNum = ui.Label("ContinueDiamond", cw, {140, 40}, 22, 202, "", 100);
  m->onceLabel = ui.Label("Once", cw, {0, -10}, 20, 202, "", 400);
  m->onceLabel.Get()->gameObject().SetActive(false);
  GameObject* yes = ui.Button("ContinueYes", cw, {0, -70}, 380, 64, "", mo, "Continue", 202);
  m->continueYesLabel =
      yes->transform().children()[0]->gameObject().GetComponent<engine::UILabel>();
  GameObject* no = ui.Button("ContinueNo", cw, {0, -150}, 240, 56, "", mo, "OpenGameOver", 202);
  m->continueNoLabel = no->transform().children()[0]->gameObject().GetComponent<engine::UILabel>();
  p->closeFinishMethodList.push_back({mo, "GameOverAnimation"});

  m->diamondShopWindow = ui.Popup("DiamondShopWindow", root, 440, 300, 220, &p);
  p->setText(MainManager::GetLanguageIsJapanese(false) ? "ダイヤモンドが足りません"
                                                       : "Not enough diamonds");
  ui.Button("DiamondShopClose", &m->diamondShopWindow.Get()->transform(), {0, -90}, 200, 56,
            "とじる", m->diamondShopWindow.Get(), "Close", 222);
  p->closeFinishMethodList.push_back({mo, "BuyStopUse"});

  m->starBubbleWindow = ui.Popup("StarBubbleWindow", root, 420, 300, 220, &p);
  ui.Button("StarBubbleClose", &m->starBubbleWindow.Get()->transform(), {0, -90}, 200, 56, "とじる",
            mo, "CloseStarBubbleWindow", 222);

  m->itemGetWindow = ui.Popup("ItemGetWindow", root, 400, 320, 240, &p);
  Transform* iw = &m->itemGetWindow.Get()->transform();
  m->getItemSprite = ui.Sprite("GetItemSprite", iw, {0, 20}, "", 80, 80, 242);
  m->getItemName = ui.Label("GetItemName", iw, {0, 110}, 26, 242, "", 360);
  m->getPowerLabel = ui.Label("GetPower", iw, {0, -50}, 22, 242, "", 360);
  m->getItemNum = ui.Label("GetItemNum", iw, {90, 20}, 24, 242, "", 80);
  ui.Button("ItemGetClose", iw, {0, -120}, 200, 56, "OK", m->itemGetWindow.Get(), "Close", 242);

  for (auto [ref, name] : {std::pair{&m->specialCatWindow, "SpecialCatWindow"},
                           std::pair{&m->rewardWindow, "RewardWindow"}}) {
    *ref = ui.Popup(name, root, 440, 360, 230, &p);
    ui.Button(std::string(name) + "Close", &ref->Get()->transform(), {0, -120}, 200, 56, "OK",
              ref->Get(), "Close", 232);
    p->closeFinishMethodList.push_back({mo, "StopFinishWindowClose"});
  }
  m->specialCatTitle = ui.Label("SpecialCatTitle", &m->specialCatWindow.Get()->transform(),
                                {0, 130}, 28, 232, "", 400);
  m->specialCatDes =
      ui.Label("SpecialCatDes", &m->specialCatWindow.Get()->transform(), {0, 0}, 20, 232, "", 400);
  m->plusOneLabel = &ui.Label("PlusOne", root, {-190, 330}, 32, 97, "+1", 100)->gameObject();
  m->plusOneLabel.Get()->SetActive(false);

  m->lastStageClearWindow = ui.Popup("LastStageClearWindow", root, 460, 300, 260, &p);
  ui.Button("LastStageClose", &m->lastStageClearWindow.Get()->transform(), {0, -100}, 200, 56, "OK",
            m->lastStageClearWindow.Get(), "Close", 262);
  m->newRecordWindow = ui.Popup("NewRecordWindow", root, 420, 300, 260, &p);
  m->newRecordSprite = ui.Sprite("NewRecordSprite", &m->newRecordWindow.Get()->transform(), {0, 60},
                                 "new_record_tx", 300, 60, 262);
  m->newRecordLabel =
      ui.Label("NewRecordLabel", &m->newRecordWindow.Get()->transform(), {0, 0}, 32, 262, "", 300);
  ui.Button("NewRecordClose", &m->newRecordWindow.Get()->transform(), {0, -100}, 200, 56, "OK",
            m->newRecordWindow.Get(), "Close", 262);
}

void BuildResult(Ui& ui, Transform* root, StageModeManager* m, GameObject* mo) {
  GameObject* ro = ui.Node("ResultWindow", root, {0, 0});
  auto* rw = ro->AddComponent<ResultWindow>();
  m->resultWindow = rw;
  rw->score = m->score;
  GameObject* filter =
      &ui.Sprite("ResultFilter", root, {0, 0}, "filter_black", 540, 960, 100)->gameObject();
  filter->GetComponent<engine::UISprite>()->color = {0, 0, 0, 0.5f};
  filter->SetActive(false);
  rw->Filter = filter;
  rw->resultLogo = ui.Sprite("ResultLogo", &ro->transform(), {0, 330}, "efect_6", 360, 100, 112);
  m->resultLogo = rw->resultLogo;
  GameObject* panelObject = ui.Node("Panel", &ro->transform(), {0, -20});
  auto* back = panelObject->AddComponent<engine::UISprite>();
  back->spriteName = "window_frame";
  back->SetDimensions(480, 560);
  back->depth = 110;
  auto* panel = panelObject->AddComponent<Window>();
  rw->window = panel;
  Transform* pt = &panelObject->transform();
  rw->scoreLabel = ui.Label("ResultScore", pt, {0, 200}, 36, 112, "", 300);
  m->recordLabel = ui.Label("Record", pt, {0, 150}, 30, 112, "", 300);
  m->recordLabel.Get()->gameObject().SetActive(false);
  m->bestRecordLabel = ui.Label("BestRecord", pt, {0, 110}, 22, 112, "", 300);
  m->bestRecordLabel.Get()->gameObject().SetActive(false);
  rw->retryLogo = ui.Sprite("RetryLogo", pt, {0, -240}, "logo_20", 200, 40, 113);

  // The star row: an earned-star template, a new-star template and a frame template.
  GameObject* row = ui.Node("StarManager", pt, {0, 60});
  auto* sm = row->AddComponent<StarManager>();
  m->starManager = sm;
  GameObject* meterObject = ui.Node("LevelMeter", pt, {0, -60});
  auto* starTmpl = ui.Sprite("StarBase", &row->transform(), {-110, -8}, "star_big", 80, 80, 114);
  starTmpl->gameObject().transform().localEulerAngles = {0, 0, 12};
  starTmpl->gameObject().transform().localScale = {0.1f, 0.1f, 1};
  auto* sb = starTmpl->gameObject().AddComponent<StarBase>();
  sb->star = starTmpl;
  sb->onCompleteTarget = mo;
  sb->onComplete = "StartLevelUpAnime";
  auto* newTmpl = ui.Sprite("NewStarBase", &row->transform(), {-110, -8}, "star_big", 36, 36, 116);
  newTmpl->gameObject().SetActive(false);
  auto* nb = newTmpl->gameObject().AddComponent<StarBase>();
  nb->star = newTmpl;
  nb->moveTarget = meterObject;
  nb->onCompleteTarget = mo;
  nb->onComplete = "EndLevelUpAnime";
  sm->starBase = sb;
  sm->newStarBase = nb;
  sm->starFrameBase =
      ui.Sprite("StarFrameBase", &row->transform(), {-110, -8}, "star_frame", 84, 84, 113);
  GameObject* frame = ui.Node("StarFrame", &row->transform(), {0, 0});
  frame->transform().localScale = {0.2f, 0.2f, 1};
  sm->starFrame = frame;

  auto* meter = meterObject->AddComponent<LevelMeter>();
  m->levelMeter = meter;
  ui.Label("LevelCaption", &meterObject->transform(), {-170, 0}, 20, 114, "Lv", 60);
  meter->levelNumLabel =
      ui.Label("LevelNum", &meterObject->transform(), {-130, 0}, 26, 114, "", 60);
  meter->levelMaxLabel = ui.Label("LevelMax", &meterObject->transform(), {170, 0}, 22, 114, "", 80);
  auto* fill =
      ui.Sprite("LevelFill", &meterObject->transform(), {20, 0}, "gauge_level", 240, 20, 114);
  fill->type = engine::UISprite::Type::Filled;
  meter->levelMeter = fill;
  meter->notStart = true;
  meterObject->SetActive(false);

  GameObject* header = ui.Node("ResultHeader", pt, {0, 250});
  auto* rh = header->AddComponent<ResultHeader>();
  rh->hartLabel = ui.Label("HeaderLives", &header->transform(), {-160, 0}, 20, 114, "", 60);
  rh->label = ui.Label("HeaderTimer", &header->transform(), {-90, 0}, 20, 114, "", 90);
  rh->diamondNum = ui.Label("HeaderDiamonds", &header->transform(), {150, 0}, 20, 114, "", 90);

  GameObject* next = ui.Button("ResultNext", pt, {0, -170}, 220, 60, "つぎへ", mo, "Retry", 115);
  GameObject* back2 =
      ui.Button("ResultBack", pt, {-150, -240}, 120, 50, "マップ", mo, "StageBack", 115);
  m->stageRetryButton =
      ui.Button("ResultReplay", pt, {150, -240}, 120, 50, "もう一度", mo, "StageRetry", 115);
  m->tweetButtonobj =
      ui.Button("ResultShare", pt, {150, -170}, 80, 50, "share", mo, "HartPlus", 115);
  m->appButton = ui.Button("ResultApp", pt, {-150, -170}, 80, 50, "apps", mo, "OpenResult", 115);
  for (GameObject* b : {m->stageRetryButton.Get(), m->tweetButtonobj.Get(), m->appButton.Get()})
    b->SetActive(false);
  m->resultEndButtonList = {next, back2};
  m->backButtons.clear();

  // The level-up popup, then its unlock notice; their closes carry the result on.
  GameObject* upObject = ui.Node("LevelUpManager", root, {0, 0});
  auto* up = upObject->AddComponent<LevelUpManager>();
  m->levelUpManager = up;
  MessageWindow* p = nullptr;
  up->levelUpWindow = ui.Popup("LevelUpWindow", root, 440, 360, 280, &p);
  Transform* lw = &up->levelUpWindow.Get()->transform();
  p->setText("LEVEL UP!");
  up->levelText = ui.Label("LevelText", lw, {0, 60}, 30, 282, "", 400);
  up->itemSprite = ui.Sprite("LevelItem", lw, {-40, -10}, "diamond", 60, 60, 282);
  up->itemNumText = ui.Label("LevelItemNum", lw, {40, -10}, 26, 282, "", 120);
  ui.Button("LevelUpClose", lw, {0, -120}, 200, 56, "OK", upObject, "Close", 282);
  p->closeFinishMethodList.push_back({upObject, "CheckUnlock"});
  p->closeFinishMethodList.push_back({mo, "CloseLevelUpAnime"});
  up->levelUpUnlockWindow = ui.Popup("LevelUpUnlockWindow", root, 440, 360, 290, &p);
  up->unlockItemSprite = ui.Sprite("UnlockItem", &up->levelUpUnlockWindow.Get()->transform(),
                                   {0, 0}, "", 100, 100, 292);
  ui.Button("UnlockClose", &up->levelUpUnlockWindow.Get()->transform(), {0, -120}, 200, 56, "OK",
            up->levelUpUnlockWindow.Get(), "Close", 292);
  p->closeFinishMethodList.push_back({mo, "CloseLevelUpAnime"});
  up->activeFalsePanel =
      &ui.Sprite("LevelUpPanel", root, {0, 0}, "filter_black", 540, 960, 270)->gameObject();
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
  Ui ui{e};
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
