/*
 * Builds the play side of a stage: widgets, windows and board hooks around one StageModeManager.
 * BuildStagePlay adds the manager to the given object, then hands it down a chain of builders,
 * each of which makes widgets under the root and stores handles to them in the manager's fields.
 * Control comes back through method names kept as strings beside a target object: button presses,
 * a window's finished closing and the board's events all call that way. The compiler can't check
 * those names, so renaming a manager method means changing its string here as well.
 */
#include "scenes/StagePlayBuilder.h"

#include <string>
#include <utility>

#include "bubble/BubbleManager.h"
#include "data/SaveData.h"
#include "engine/Engine.h"
#include "engine/ParticleEmitter.h"
#include "engine/Tweener.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "scenes/StagePlayParts.h"
#include "shell/LanguageLabel.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shopcore/ShareButtons.h"
#include "stage/HudWidgets.h"
#include "stage/SaveDataWallet.h"
#include "stage/StageModeManager.h"

namespace scenes {

namespace {

// The English face of the stage's Japanese button captions; the label follows the button language.
const char* EnglishCaption(const std::string& jp) {
  // The key is the whole Japanese caption, compared by content, so rewording a button's caption
  // means rewording its key here too. With "設定" the loop stops at the third pair and gives "Gear";
  // "+8" and "II" match nothing.
  static const std::pair<const char*, const char*> kCaptions[] = {
      {"つづける", "Resume"}, {"マップへ", "To the map"}, {"設定", "Gear"},
      {"反射", "Reflect"},    {"とじる", "Close"},        {"つぎへ", "Next"},
      {"マップ", "Map"},      {"もう一度", "Retry"},      {"遊び方", "How to play"},
      {"図鑑", "Gimmicks"},   {"シェア", "Share"},        {"アプリ", "Apps"}};
  for (const auto& [j, en] : kCaptions) {
    if (jp == j) return en;
  }
  // Null is an ordinary answer: StageButton then leaves the label with its text as given and
  // doesn't tie it to the language.
  return nullptr;
}

using engine::GameObject;
using engine::Transform;

// Depths of the stage's widgets: the bar and its buttons under the banners over the board, the
// popups above everything (a later popup above an earlier one), a popup's content over its frame.
constexpr int kHudDepth = 40;         // the bar's captions, numbers and gauge backs
// One above the bar's own depth because the goal mark lies on its bubble and each fill on its
// gauge back, at the same place.
constexpr int kHudMarkDepth = 41;     // the goal mark and count, the gauge fills
constexpr int kHudStarDepth = 42;     // the stars at the gauges' ends
constexpr int kButtonDepth = 45;      // the menu, gear and item buttons
// Also the depth of the captions on the buttons at 45, since StageButton puts a label one above
// its button.
constexpr int kButtonIconDepth = 46;  // the diamonds beside the +8 button
// Has to stay at least two above kButtonDepth: the button is at 45, its caption at 46, so a check
// at 47 covers both.
constexpr int kButtonMarkDepth = 47;  // checks and prices on the item buttons
constexpr int kMovesLeftDepth = 60;
// Lies over the bar, the buttons and the moves-left banner at 60, but under the banners from 95
// up, which stay bright while the board is dimmed.
constexpr int kFilterDepth = 90;
constexpr int kBannerDepth = 95;
constexpr int kBannerTextDepth = 96;
constexpr int kPlusOneDepth = 97;
constexpr int kMenuDepth = 200;     // the pause menu and the continue offer
// The steps between popup depths must stay larger than what one popup uses. A notice has its frame
// at 220, its button at 222 and that button's caption at 223, all below the next frame at 230.
constexpr int kNoticeDepth = 220;   // the diamond shortage and the star bubble notices
constexpr int kRewardDepth = 230;   // the special cat and reward windows
constexpr int kItemGetDepth = 240;  // an item got mid-stage
constexpr int kClearDepth = 260;    // the last stage's clear and the new record
// A button placed at frame + 2 carries its caption at frame + 3, so each popup takes up four
// depths counted from its frame.
constexpr int kOnFrame = 2;         // a popup's content over its frame

// Fills the left and middle columns of the bar. The captions are finished here, while the labels
// for the stage number, the moves and the score are kept in the manager or in the Score component,
// through which their text can be changed later.
void BuildHudCounts(const shell::UiBuilder& ui, Transform* hud, StageModeManager* m) {
  // Every number of the bar says what it counts: a caption or an icon beside it.
  shell::FollowLanguage(ui.Label(hud, {.name = "StageCaption",
                                       .text = "ステージ",
                                       .pos = {-190, 456},
                                       .fontSize = 18,
                                       .width = 140,
                                       .depth = kHudDepth}),
                        "ステージ", "STAGE");
  m->stageNumberText = ui.Label(hud, {.name = "StageNumber",
                                      .pos = {-190, 428},
                                      .fontSize = 26,
                                      .width = 140,
                                      .depth = kHudDepth});
  m->restTouchLabel = ui.Label(
      hud,
      {.name = "RestTouch", .pos = {-190, 360}, .fontSize = 44, .width = 140, .depth = kHudDepth});
  auto* movesCaption = ui.Label(hud, {.name = "RestTouchCaption",
                                      .text = "MOVES",
                                      .pos = {-190, 396},
                                      .fontSize = 18,
                                      .width = 140,
                                      .depth = kHudDepth});
  // The caption is the game's own: it follows the text language like the screen around it.
  shell::FollowLanguage(movesCaption, "のこり手数", "MOVES");
  shell::FollowLanguage(ui.Label(hud, {.name = "ScoreCaption",
                                       .text = "スコア",
                                       .pos = {0, 456},
                                       .fontSize = 18,
                                       .width = 140,
                                       .depth = kHudDepth}),
                        "スコア", "SCORE");
  auto* scoreLabel = ui.Label(hud, {.name = "ScoreNumber",
                                    .text = "0",
                                    .pos = {0, 426},
                                    .fontSize = 30,
                                    .width = 220,
                                    .depth = kHudDepth});
  // The Score component sits on the very object that shows the number, and still needs numberLabel
  // set by hand. The manager keeps the component, not the label.
  auto* score = scoreLabel->gameObject().AddComponent<Score>();
  score->numberLabel = scoreLabel;
  m->score = score;
}

// Fills the right of the bar: the goal bubble with its count, the lives and the share button under
// them. The bubble and the two labels are stored in the manager because they change with the
// stage; the heart icon is fixed, so no handle to it is kept.
void BuildHudGoal(const shell::UiBuilder& ui, Transform* hud, StageModeManager* m) {
  // The handle must be set before the goal mark is made, since the mark takes this object's
  // transform as its parent. Being a child without a position of its own, the mark sits in the
  // middle of the bubble.
  m->clearBubbleA = &ui.Sprite(hud, {.name = "ClearBubbleA",
                                     .sprite = "block_1_1",
                                     .pos = {150, 376},
                                     .size = {36, 36},
                                     .depth = kHudDepth})
                         ->gameObject();
  // The goal mark the goal bubbles carry; the bubble under it takes their colour.
  ui.Sprite(
      &m->clearBubbleA.Get()->transform(),
      {.name = "GoalMark", .sprite = "mark_target", .size = {24, 24}, .depth = kHudMarkDepth});
  // A child of the bar and not of the bubble, so its position is in the bar's units: 188 is 38 to
  // the right of the bubble's 150.
  m->clearBubbleARestLabel = ui.Label(hud, {.name = "ClearBubbleARest",
                                            .pos = {188, 376},
                                            .fontSize = 24,
                                            .width = 80,
                                            .depth = kHudMarkDepth});
  ui.Sprite(hud, {.name = "LifeIcon",
                  .sprite = "icon_heart",
                  .pos = {96, 452},
                  .size = {26, 26},
                  .depth = kHudDepth});
  m->restLifeLabel = ui.Label(
      hud,
      {.name = "RestLife", .pos = {134, 452}, .fontSize = 20, .width = 50, .depth = kHudDepth});
  // A life for a share, under the lives; its sheet opens over the board's windows.
  GameObject* mo = &m->gameObject();
  // The button takes the bar's button depth and the sheet the clear windows' depth, 260, which is
  // the highest in use here, so the sheet isn't hidden by a popup.
  NormalTweetButton* share = share::AddShareSheet(mo->engine(), hud, {115, 420}, {96, 34},
                                                  kButtonDepth, kClearDepth, mo, "HartPlus");
  share->gameObject().name = "HeartShare";
  share->text = share::InvitationText();
  m->tweetButtonOnHart = share;
}

// Lays the three star bars out from left to right, each with a back, a scalable fill and a star at
// its right end, then adds the time gauge 18 units below. The bars go into three separate manager
// fields, so their number is fixed by those fields as well as by the widths.
void BuildStarGauges(const shell::UiBuilder& ui, Transform* hud, StageModeManager* m) {
  // Three bars against the star thresholds 5 and 8.
  const int widths[] = {100, 60, 140};
  // The left edge of the current bar, not its middle. Sprites are placed by their centre, which is
  // why w / 2 is added wherever one should start at x.
  float x = -150;
  // Pointers to the manager's own fields, so the loop can assign each gauge in turn; their order
  // must match the widths.
  engine::Handle<StarGauge>* gauges[] = {&m->starGauge1, &m->starGauge2, &m->starGauge3};
  for (int i = 0; i < 3; ++i) {
    float w = static_cast<float>(widths[i]);
    ui.Sprite(hud, {.name = "StarGaugeBack" + std::to_string(i + 1),
                    .sprite = "gauge_back",
                    .pos = {x + w / 2, 318},
                    .size = {widths[i], 14},
                    .depth = kHudDepth});
    // The node stands on the bar's left edge and the fill is shifted right by half its width, so
    // scaling the node along x keeps the left end in place. For the third bar, with its edge at 26
    // and a width of 140, the full fill runs from 26 to 166 and at half scale from 26 to 96.
    GameObject* bar = ui.Node(hud, {.name = "StarGauge" + std::to_string(i + 1), .pos = {x, 318}});
    ui.Sprite(&bar->transform(), {.name = "Fill",
                                  .sprite = "gauge_star",
                                  .pos = {w / 2, 0},
                                  .size = {widths[i], 12},
                                  .depth = kHudMarkDepth});
    auto* g = bar->AddComponent<StarGauge>();
    g->starGaugeTemplate = bar;
    // The full-size scale, to be read before anything scales the bar; taken later it would record
    // a partly filled gauge as full.
    g->starGaugeDefScl = bar->transform().localScale;
    *gauges[i] = g;
    ui.Sprite(hud, {.name = "StarMark" + std::to_string(i + 1),
                    .sprite = "star_small",
                    .pos = {x + w, 318},
                    .size = {22, 22},
                    .depth = kHudStarDepth});
    // Moves past the bar and leaves a gap of 8. The edges come out as -150, -42 and 26, and the
    // stars at the right ends as -50, 18 and 166.
    x += w + 8;
  }
  GameObject* tg = ui.Node(hud, {.name = "TimeGauge", .pos = {0, 300}});
  auto* time = tg->AddComponent<TimeGauge>();
  // A timed stage's bar, shrinking from the right, and its seconds. No bubble stage has a time
  // limit, so the manager keeps the gauge hidden with them.
  engine::UISprite* bar = ui.Sprite(&tg->transform(), {.name = "TimeGaugeBar",
                                                       .sprite = "gauge_time",
                                                       .pos = {-150, 0},
                                                       .size = {280, 14},
                                                       .depth = kHudMarkDepth});
  // With the pivot on the left, the position names the bar's left end: it runs from -150 to 130,
  // and a smaller width takes away from the right only. With a centred pivot it would shrink from
  // both ends.
  bar->pivot = engine::Pivot::Left;
  time->timeGaugeTemplate = &bar->gameObject();
  time->restTimeLabel = ui.Label(&tg->transform(), {.name = "TimeGaugeSeconds",
                                                    .pos = {170, 0},
                                                    .fontSize = 18,
                                                    .width = 50,
                                                    .depth = kHudMarkDepth});
  m->timeGauge = time;
}

// Makes the pause menu under the root, beside the bar. Its two buttons end it differently: one
// closes the window itself, the other goes to the manager to leave the stage.
void BuildMenuWindow(const shell::UiBuilder& ui, Transform* root, StageModeManager* m,
                     GameObject* mo) {
  MessageWindow* menu =
      ui.TextPopup(root, {.name = "MenuWindow", .size = {420, 360}, .depth = kMenuDepth});
  // The pause dims the play under it, the tutorial's hint with the board: the dim is the
  // window's, so it comes and goes with it and lies over all that was open before.
  menu->fillter = ui.Blocker(root, {.name = "MenuFilter", .depth = kMenuDepth - 1, .alpha = 0.45f});
  m->menuWindow = &menu->gameObject();
  // The target is the window, so resuming needs no manager method; the manager hears of it through
  // the closing hook added below.
  StageButton(ui, &m->menuWindow.Get()->transform(),
              {.name = "MenuResume",
               .pos = {0, 50},
               .size = {260, 64},
               .depth = kMenuDepth + kOnFrame,
               .target = m->menuWindow.Get(),
               .method = "Close",
               .caption = "つづける"});
  StageButton(ui, &m->menuWindow.Get()->transform(),
              {.name = "MenuBack",
               .pos = {0, -35},
               .size = {260, 64},
               .depth = kMenuDepth + kOnFrame,
               .target = mo,
               .method = "StageBack",
               .caption = "マップへ"});
  // Runs when the closing has finished, not when the button is pressed. The special cat and reward
  // windows end in the same manager method, so a change to it affects all three.
  m->menuWindow.Get()->GetComponent<MessageWindow>()->closeFinishMethodList.push_back(
      {mo, "StopFinishWindowClose"});
}

// Builds the top bar and the two menus opened from it. The bar's widgets hang on the Hud node, but
// the menus get the root as parent, so moving or hiding the bar leaves an open menu alone.
void BuildHud(const shell::UiBuilder& ui, Transform* root, StageModeManager* m, GameObject* mo) {
  GameObject* hud = ui.Node(root, {.name = "Hud"});
  BuildHudCounts(ui, &hud->transform(), m);
  BuildHudGoal(ui, &hud->transform(), m);
  // The icon advert's slot, shown from the remotely set stage count; the desktop has no icon
  // network to fill it.
  m->adIcon = ui.Node(&hud->transform(), {.name = "AdIcon", .pos = {200, 376}});
  m->adIcon.Get()->SetActive(false);
  BuildStarGauges(ui, &hud->transform(), m);
  BuildMenuWindow(ui, root, m, mo);
  StageButton(ui, &hud->transform(),
              {.name = "Menu",
               .pos = {232, 452},
               .size = {60, 48},
               .depth = kButtonDepth,
               .target = mo,
               .method = "OpenMenuWindow",
               .caption = "II"});
  GameObject* gear = StageButton(ui, &hud->transform(),
                                 {.name = "Gear",
                                  .pos = {232, 396},
                                  .size = {60, 48},
                                  .depth = kButtonDepth,
                                  .target = mo,
                                  .method = "OpenGearSetting",
                                  .caption = "設定"});
  // Comes after the gear button because the gear menu is built around that button and takes it as
  // an argument.
  BuildGearMenu(ui, root, m, mo, gear);
}

// Builds the row of item buttons at the bottom. Presses go to the manager, and whatever shows an
// item's state, such as checks, price and counts, is kept there by handle so that the row can be
// updated without being rebuilt.
void BuildItemButtons(const shell::UiBuilder& ui, Transform* root, StageModeManager* m,
                      GameObject* mo) {
  GameObject* bar = ui.Node(root, {.name = "ItemButtons", .pos = {0, -430}});
  GameObject* star = StageButton(ui, &bar->transform(),
                                 {.name = "StarBubble",
                                  .pos = {-190, 0},
                                  .size = {80, 64},
                                  .depth = kButtonDepth,
                                  .target = mo,
                                  .method = "OnClickStarBubbleButton"});
  // A child of the star button, so its position counts from the button's middle and it moves along
  // with it. It starts hidden, as nothing has been chosen yet.
  m->checkSprite = &ui.Sprite(&star->transform(), {.name = "Check",
                                                   .sprite = "check",
                                                   .pos = {26, 20},
                                                   .size = {28, 28},
                                                   .depth = kButtonMarkDepth})
                        ->gameObject();
  m->checkSprite.Get()->SetActive(false);
  // A price shows its diamond; the count of star bubbles owned shows none, so the two read apart.
  m->price = ui.Node(&star->transform(), {.name = "Price", .pos = {0, -40}});
  ui.Sprite(&m->price.Get()->transform(), {.name = "PriceDiamond",
                                           .sprite = "icon_diamond",
                                           .pos = {-20, 0},
                                           .size = {20, 20},
                                           .depth = kButtonMarkDepth});
  m->priceLabel = ui.Label(&m->price.Get()->transform(), {.name = "PriceLabel",
                                                          .pos = {10, 0},
                                                          .fontSize = 18,
                                                          .width = 44,
                                                          .depth = kButtonMarkDepth});
  // Takes the same spot under the button as the price node, so only one of the two can be readable
  // at a time. It goes into a list, which lets several labels show the same count.
  m->shopStarBubbleList.push_back(ui.Label(&star->transform(), {.name = "StarCount",
                                                                .pos = {0, -40},
                                                                .fontSize = 18,
                                                                .width = 80,
                                                                .depth = kButtonMarkDepth}));
  GameObject* reflect = StageButton(ui, &bar->transform(),
                                    {.name = "Reflect",
                                     .pos = {-92, 0},
                                     .size = {100, 64},
                                     .depth = kButtonDepth,
                                     .target = mo,
                                     .method = "OnClickReflectButton",
                                     .caption = "反射"});
  m->reflectSprite = reflect->GetComponent<engine::UISprite>();
  m->reflectcolider = reflect;  // pressed only while unused
  // Unlike the star bubble's check, this one hangs on the row and not on its button, so its place
  // is in the row's units: -52 is 40 to the right of the button at -92. If the button moves, this
  // must be moved too.
  m->checkSpriteReflect = &ui.Sprite(&bar->transform(), {.name = "CheckReflect",
                                                         .sprite = "check",
                                                         .pos = {-52, 20},
                                                         .size = {28, 28},
                                                         .depth = kButtonMarkDepth})
                               ->gameObject();
  // The caption has no entry in the caption table and so reads the same in both languages. The 8
  // is only text here; changing it doesn't change what the press gives.
  StageButton(ui, &bar->transform(),
              {.name = "PlusMoves",
               .pos = {190, 0},
               .size = {90, 64},
               .depth = kButtonDepth,
               .target = mo,
               .method = "OnClickContinueButton",
               .caption = "+8"});
  ui.Sprite(&bar->transform(), {.name = "DiamondIcon",
                                .sprite = "icon_diamond",
                                .pos = {70, 0},
                                .size = {26, 26},
                                .depth = kButtonIconDepth});
  m->shopDiamondList.push_back(ui.Label(&bar->transform(), {.name = "Diamonds",
                                                            .pos = {112, 0},
                                                            .fontSize = 20,
                                                            .width = 50,
                                                            .depth = kButtonIconDepth}));
}

// Makes what appears over the board at the end of a turn or a stage. All of it is built up front
// and starts inactive; the handles in the manager are the way to switch it on when needed.
void BuildBanners(const shell::UiBuilder& ui, Transform* root, StageModeManager* m) {
  m->continueFillter = ui.Sprite(root, {.name = "ContinueFillter",
                                        .sprite = "filter_black",
                                        .size = {540, 960},
                                        .depth = kFilterDepth});
  // Black at 0.45, the same strength as the dim behind the pause menu, so both pauses look alike.
  m->continueFillter.Get()->color = {0, 0, 0, 0.45f};
  m->continueFillter.Get()->gameObject().SetActive(false);
  m->turnEndSprite = ui.Sprite(root, {.name = "TurnEnd",
                                      .sprite = "efect_13",
                                      .pos = {0, 80},
                                      .size = {400, 120},
                                      .depth = kBannerDepth});
  m->turnEndSprite.Get()->gameObject().SetActive(false);
  m->gameOverSprite = ui.Sprite(root, {.name = "GameOver",
                                       .sprite = "efect_15",
                                       .pos = {0, 80},
                                       .size = {400, 120},
                                       .depth = kBannerDepth});
  m->gameOverSprite.Get()->gameObject().SetActive(false);
  m->plusScoreLabel = ui.Label(root, {.name = "PlusScore",
                                      .pos = {0, 120},
                                      .fontSize = 48,
                                      .width = 400,
                                      .depth = kBannerTextDepth});
  m->plusScoreLabel.Get()->gameObject().SetActive(false);
  m->bonusScoreLabel = ui.Label(root, {.name = "BonusScore",
                                       .pos = {0, 60},
                                       .fontSize = 32,
                                       .width = 420,
                                       .depth = kBannerTextDepth});
  m->bonusScoreLabel.Get()->gameObject().SetActive(false);
  // Each spark burst stands at the position of its score label, so the two pairs must be moved
  // together. Sparks returns its object already inactive, which is why there is no SetActive here.
  m->scoreParticle = Sparks(ui, root, "PlusScoreSparks", {0, 120}, false);
  m->bonusScoreParticle = Sparks(ui, root, "BonusScoreSparks", {0, 60}, false);
  m->catClearLogo = ui.Sprite(root, {.name = "CatClearLogo",
                                     .sprite = "logo_clear",
                                     .pos = {0, 120},
                                     .size = {300, 100},
                                     .depth = kBannerTextDepth});
  m->catClearLogo.Get()->gameObject().SetActive(false);
}

// Builds the offer to go on after the moves have run out: the continues left, the price, and a yes
// and a no button. Neither button is given a caption; their labels are stored in the manager,
// which can word the offer to suit the case.
void BuildContinueWindow(const shell::UiBuilder& ui, Transform* root, StageModeManager* m,
                         GameObject* mo) {
  constexpr int kOn = kMenuDepth + kOnFrame;
  MessageWindow* p =
      ui.TextPopup(root, {.name = "ContinueWindow", .size = {460, 420}, .depth = kMenuDepth});
  m->continueWindow = &p->gameObject();
  Transform* cw = &m->continueWindow.Get()->transform();
  m->restContinueSprite = ui.Sprite(cw, {.name = "RestContinue",
                                         .sprite = "continue",
                                         .pos = {-60, 40},
                                         .size = {60, 60},
                                         .depth = kOn});
  m->restContinueLabel = ui.Label(
      cw,
      {.name = "RestContinueLabel", .pos = {20, 40}, .fontSize = 26, .width = 100, .depth = kOn});
  // The price is in diamonds: the diamond stands before it, as on the item buttons.
  ui.Sprite(cw, {.name = "ContinueDiamondIcon",
                 .sprite = "icon_diamond",
                 .pos = {100, 40},
                 .size = {26, 26},
                 .depth = kOn});
  m->continueDiamondNum = ui.Label(
      cw,
      {.name = "ContinueDiamond", .pos = {140, 40}, .fontSize = 22, .width = 100, .depth = kOn});
  m->onceLabel =
      ui.Label(cw, {.name = "Once", .pos = {0, -10}, .fontSize = 20, .width = 400, .depth = kOn});
  m->onceLabel.Get()->gameObject().SetActive(false);
  GameObject* yes = StageButton(ui, cw,
                                {.name = "ContinueYes",
                                 .pos = {0, -66},
                                 .size = {400, 80},
                                 .depth = kOn,
                                 .target = mo,
                                 .method = "Continue"});
  // StageButton returns the button, not its label, so the label is fetched as the button's first
  // child. This holds only while nothing is added to a button before its label; the no button
  // below depends on it as well.
  m->continueYesLabel =
      yes->transform().children()[0]->gameObject().GetComponent<engine::UILabel>();
  // The question is a sentence: two lines at about the captions' size rather than one squeezed.
  m->continueYesLabel.Get()->fontSize = 26;
  // The width keeps the margin StageButton uses, and the height of 64 fits inside the 80 of the
  // button. Two lines at size 26 take 52 before line spacing, so a larger font soon needs a taller
  // button.
  m->continueYesLabel.Get()->SetDimensions(400 - shell::kCaptionMargin, 64);
  GameObject* no = StageButton(ui, cw,
                               {.name = "ContinueNo",
                                .pos = {0, -150},
                                .size = {240, 56},
                                .depth = kOn,
                                .target = mo,
                                .method = "OpenGameOver"});
  m->continueNoLabel = no->transform().children()[0]->gameObject().GetComponent<engine::UILabel>();
  p->backButton = no;  // the back key declines the offer
  // Hung on the window and not on the no button, so it starts once the window has finished closing
  // and the animation doesn't play behind it.
  p->closeFinishMethodList.push_back({mo, "GameOverAnimation"});
}

// Builds two notices, one for too few diamonds and one for the star bubble. They share a depth,
// but differ in how closing reaches the manager: the first through a closing hook, the second
// directly from its button.
void BuildNoticeWindows(const shell::UiBuilder& ui, Transform* root, StageModeManager* m,
                        GameObject* mo) {
  MessageWindow* p =
      ui.TextPopup(root, {.name = "DiamondShopWindow", .size = {440, 300}, .depth = kNoticeDepth});
  m->diamondShopWindow = &p->gameObject();
  // The language is read once, as the window is built; the text isn't tied to it the way the
  // button captions are.
  p->setText(MainManager::GetLanguageIsJapanese(false) ? "ダイヤモンドが足りません"
                                                       : "Not enough diamonds");
  StageButton(ui, &m->diamondShopWindow.Get()->transform(),
              {.name = "DiamondShopClose",
               .pos = {0, -90},
               .size = {200, 56},
               .depth = kNoticeDepth + kOnFrame,
               .target = m->diamondShopWindow.Get(),
               .method = "Close",
               .caption = "とじる"});
  p->closeFinishMethodList.push_back({mo, "BuyStopUse"});

  // The same pointer now names the second window, so anything meant for the diamond window has to
  // be set above this line.
  p = ui.TextPopup(root, {.name = "StarBubbleWindow", .size = {420, 300}, .depth = kNoticeDepth});
  m->starBubbleWindow = &p->gameObject();
  // The press goes to the manager and not to the window's own Close, so the manager can do its
  // part of the closing first-hand; no closing hook is added for this window.
  StageButton(ui, &m->starBubbleWindow.Get()->transform(),
              {.name = "StarBubbleClose",
               .pos = {0, -90},
               .size = {200, 56},
               .depth = kNoticeDepth + kOnFrame,
               .target = mo,
               .method = "CloseStarBubbleWindow",
               .caption = "とじる"});
}

// Builds the window for an item received during play. It needs no manager object because its
// button closes the window itself and nothing is hooked to the closing. Picture, name, power and
// count are kept by handle, so one window serves every item.
void BuildItemGetWindow(const shell::UiBuilder& ui, Transform* root, StageModeManager* m) {
  constexpr int kOn = kItemGetDepth + kOnFrame;
  MessageWindow* p =
      ui.TextPopup(root, {.name = "ItemGetWindow", .size = {400, 320}, .depth = kItemGetDepth});
  m->itemGetWindow = &p->gameObject();
  Transform* iw = &m->itemGetWindow.Get()->transform();
  m->getItemSprite = ui.Sprite(
      iw, {.name = "GetItemSprite", .sprite = "", .pos = {0, 20}, .size = {80, 80}, .depth = kOn});
  m->getItemName = ui.Label(
      iw, {.name = "GetItemName", .pos = {0, 110}, .fontSize = 26, .width = 360, .depth = kOn});
  m->getPowerLabel = ui.Label(
      iw, {.name = "GetPower", .pos = {0, -50}, .fontSize = 22, .width = 360, .depth = kOn});
  m->getItemNum = ui.Label(
      iw, {.name = "GetItemNum", .pos = {90, 20}, .fontSize = 24, .width = 80, .depth = kOn});
  StageButton(ui, iw,
              {.name = "ItemGetClose",
               .pos = {0, -120},
               .size = {200, 56},
               .depth = kOn,
               .target = m->itemGetWindow.Get(),
               .method = "Close",
               .caption = "とじる"});
}

// Builds two windows with the same frame, close button and closing hook, then adds a title and a
// description to the special cat window only.
void BuildRewardWindows(const shell::UiBuilder& ui, Transform* root, StageModeManager* m,
                        GameObject* mo) {
  constexpr int kOn = kRewardDepth + kOnFrame;
  // Each pair holds the address of a manager field and the window's name, so the loop body can
  // fill the field through the pointer. The name also makes the button's name, as in
  // "RewardWindowClose", and through it the button's sprite.
  for (auto [ref, name] : {std::pair{&m->specialCatWindow, "SpecialCatWindow"},
                           std::pair{&m->rewardWindow, "RewardWindow"}}) {
    MessageWindow* p =
        ui.TextPopup(root, {.name = name, .size = {440, 360}, .depth = kRewardDepth});
    *ref = &p->gameObject();
    StageButton(ui, &ref->Get()->transform(),
                {.name = std::string(name) + "Close",
                 .pos = {0, -120},
                 .size = {200, 56},
                 .depth = kOn,
                 .target = ref->Get(),
                 .method = "Close",
                 .caption = "とじる"});
    p->closeFinishMethodList.push_back({mo, "StopFinishWindowClose"});
  }
  // Has to follow the loop, which is what sets the window handle used here as the parent.
  m->specialCatTitle = ui.Label(
      &m->specialCatWindow.Get()->transform(),
      {.name = "SpecialCatTitle", .pos = {0, 130}, .fontSize = 28, .width = 400, .depth = kOn});
  m->specialCatDes =
      ui.Label(&m->specialCatWindow.Get()->transform(),
               {.name = "SpecialCatDes", .fontSize = 20, .width = 400, .depth = kOn});
}

// Builds the windows for clearing the last stage and for a new record. Both close themselves
// without telling the manager, and both have the frame depth 260, above every other popup built
// here.
void BuildClearWindows(const shell::UiBuilder& ui, Transform* root, StageModeManager* m) {
  constexpr int kOn = kClearDepth + kOnFrame;
  MessageWindow* p = ui.TextPopup(
      root, {.name = "LastStageClearWindow", .size = {460, 300}, .depth = kClearDepth});
  m->lastStageClearWindow = &p->gameObject();
  StageButton(ui, &m->lastStageClearWindow.Get()->transform(),
              {.name = "LastStageClose",
               .pos = {0, -100},
               .size = {200, 56},
               .depth = kOn,
               .target = m->lastStageClearWindow.Get(),
               .method = "Close",
               .caption = "とじる"});
  p = ui.TextPopup(root, {.name = "NewRecordWindow", .size = {420, 300}, .depth = kClearDepth});
  m->newRecordWindow = &p->gameObject();
  // The words are part of the picture, so the language picks a sprite instead of a text. The
  // choice is made once, while building.
  m->newRecordSprite = ui.Sprite(
      &m->newRecordWindow.Get()->transform(),
      {.name = "NewRecordSprite",
       .sprite = MainManager::GetLanguageIsJapanese(false) ? "new_record_tx_jp" : "new_record_tx",
       .pos = {0, 60},
       .size = {300, 60},
       .depth = kOn});
  m->newRecordLabel =
      ui.Label(&m->newRecordWindow.Get()->transform(),
               {.name = "NewRecordLabel", .fontSize = 32, .width = 300, .depth = kOn});
  StageButton(ui, &m->newRecordWindow.Get()->transform(),
              {.name = "NewRecordClose",
               .pos = {0, -100},
               .size = {200, 56},
               .depth = kOn,
               .target = m->newRecordWindow.Get(),
               .method = "Close",
               .caption = "とじる"});
}

// Builds the popups in groups, plus the small "+1" label. The groups don't use each other's
// widgets; which popup covers which is set by their depth constants.
void BuildPopups(const shell::UiBuilder& ui, Transform* root, StageModeManager* m, GameObject* mo) {
  BuildContinueWindow(ui, root, m, mo);
  BuildNoticeWindows(ui, root, m, mo);
  BuildItemGetWindow(ui, root, m);
  BuildRewardWindows(ui, root, m, mo);
  // Stands 30 below the number of moves left, in the same column at x -190. It belongs to the
  // root, so its place doesn't follow the bar if that is moved.
  m->plusOneLabel = &ui.Label(root, {.name = "PlusOne",
                                     .text = "+1",
                                     .pos = {-190, 330},
                                     .fontSize = 32,
                                     .width = 100,
                                     .depth = kPlusOneDepth})
                         ->gameObject();
  m->plusOneLabel.Get()->SetActive(false);
  BuildClearWindows(ui, root, m);
}

// Made on the first call and kept until the program ends, so the pointer given to a board stays
// valid however many stages come and go. All boards given it share this one object.
SaveDataWallet& Wallet() {
  static SaveDataWallet wallet;
  return wallet;
}

}  // namespace

// Builds the warning that few moves are left and returns it inactive, for the caller to show. The
// text drops in from double size, stays readable for a moment, then fades; the end of the fade
// calls the method named by `finish` on the board object.
GameObject* BuildMovesLeftBanner(const shell::UiBuilder& ui, Transform* root,
                                 const std::string& name, GameObject* board, const char* finish) {
  engine::UILabel* label = ui.Label(
      root, {.name = name,
             .text = MainManager::GetLanguageIsJapanese(false) ? "あと5手！" : "5 moves left!",
             .pos = {0, 40, 0},
             .fontSize = 64,
             .width = 440,
             .depth = kMovesLeftDepth,
             .color = engine::Color{1, 0.45f, 0.3f, 1}});
  GameObject* o = &label->gameObject();
  auto* scale = o->AddComponent<engine::TweenScale>();
  scale->from = {2, 2, 1};
  scale->duration = 0.6f;
  scale->ease = engine::EaseType::easeOutBounce;
  auto* fade = o->AddComponent<engine::TweenAlpha>();
  fade->from = 1;
  fade->to = 0;
  // Counted together with the scaling, which takes 0.6 s: the text rests at full strength from 0.6
  // to 1.2 s, then fades until 1.6 s. A longer scaling would eat into the time left for reading.
  fade->startDelay = 1.2f;
  fade->duration = 0.4f;
  // Here the method name comes first and the target second, the other way round from the window
  // and board hooks.
  fade->onFinished = {finish, board, {}};
  o->SetActive(false);
  return o;
}

// Makes a sparkle emitter in one of two forms: a looping trail, slow and short-lived, or a single
// fast burst. It comes back inactive, so the caller decides when it is seen.
GameObject* Sparks(const shell::UiBuilder& ui, Transform* parent, const std::string& name,
                   engine::Vector3 pos, bool trail) {
  GameObject* o = ui.Node(parent, {.name = name, .pos = pos});
  auto* p = o->AddComponent<engine::ParticleEmitter>();
  p->material = "sparkle";
  p->loop = trail;
  // The burst form emits nothing over time; with a rate of 0 its 24 particles all come from
  // burstCount. The trail starts with 4 and keeps adding 40 a second.
  p->rate = trail ? 40.0f : 0.0f;
  p->burstCount = trail ? 4 : 24;
  p->duration = trail ? 0.5f : 0.1f;
  p->lifetime = trail ? 0.4f : 0.6f;
  p->speed = trail ? 40.0f : 180.0f;
  p->speedJitter = trail ? 20.0f : 80.0f;
  p->size = 10;
  p->color = {1, 0.9f, 0.4f, 1};
  o->SetActive(false);
  return o;
}

// Makes a stage button with a label of its own in place of the builder's, so the caption can be
// fitted to the frame and tied to the button language. The options are taken by value because they
// are changed on the way.
GameObject* StageButton(const shell::UiBuilder& ui, Transform* parent, shell::ButtonOptions o) {
  // The caption is taken out before ui.Button sees the options, or it would be drawn twice. A
  // moved-from string may still hold something, hence the clear that follows.
  std::string caption = std::move(o.caption);
  o.caption.clear();
  // The name also picks the picture: "Gear" gives "button_Gear". Renaming a button therefore needs
  // a sprite of the new name.
  o.sprite = "button_" + o.name;
  GameObject* button = ui.Button(parent, o);
  // Inside the frame: a caption too long for it wraps between words or shrinks.
  engine::UILabel* l =
      ui.Label(&button->transform(), {.name = o.name + "Label",
                                      .text = caption,
                                      .width = o.size.width - shell::kCaptionMargin,
                                      .depth = o.depth + 1});
  // Only captions found in the table follow the language. Buttons without a caption, such as the
  // continue offer's, and signs such as "+8" keep the label free for whoever holds it.
  if (const char* en = EnglishCaption(caption)) shell::FollowLanguage(l, caption, en, true);
  return button;
}

// Entry point: creates the manager on `mo`, gives it the board and the move count, has every part
// built, then hooks the manager to the board. The manager returned is a component of `mo`, not a
// separate object for the caller to delete. The UI builder lives only for this call, so no part
// may keep a reference to it.
StageModeManager* BuildStagePlay(engine::Engine& e, Transform* root, GameObject* mo,
                                 BubbleManager* board, std::optional<int> moves) {
  const shell::UiBuilder ui{e, kStageStyle};
  auto* m = mo->AddComponent<StageModeManager>();
  m->bubbleManager = board;
  // Stored as an optional, so a given count of 0 remains different from no count at all.
  m->movesGiven = moves;
  BuildHud(ui, root, m, mo);
  BuildItemButtons(ui, root, m, mo);
  BuildBanners(ui, root, m);
  BuildPopups(ui, root, m, mo);
  BuildStageResult(ui, root, m, mo);
  BuildStageCats(e, ui, root, m, mo);
  // The wallet is only attached when save data exists; without it the board keeps whatever wallet
  // setting it already has.
  if (SaveData::instance) board->SetWallet(&Wallet());
  // Moves are counted on a successful shot, while clear and game over are tested on a later list.
  // By the time those tests run, the shot has already been taken off the count.
  board->shootSuccessCallMethodList.push_back({mo, "RestTouchDecrement", ""});
  // The clear test goes first: a shot that clears with its last move is a clear.
  board->diamondEndCallMethodList.push_back({mo, "CheckClear", ""});
  board->diamondEndCallMethodList.push_back({mo, "CheckGameOver", ""});
  return m;
}

}  // namespace scenes
