#include "scenes/StageSelectScene.h"

#include <string>
#include <utility>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ParticleEmitter.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "events/EventRankingManager.h"
#include "events/EventScenes.h"
#include "events/LoginBonus.h"
#include "events/WeeklyEventRankingManager.h"
#include "scenes/MapRewardButtons.h"
#include "scenes/StagePlayParts.h"
#include "shell/Header.h"
#include "shell/LocalText.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/SceneChrome.h"
#include "shell/ShellNeeds.h"
#include "shell/TouchMessage.h"
#include "shell/UiBuilder.h"
#include "shop/DiamondShopWindow.h"
#include "shop/ItemShop.h"
#include "shop/services/PromotionViews.h"
#include "shopcore/ShareButtons.h"
#include "stage/ResultHeader.h"
#include "stage/StageItem.h"
#include "stage/StageSelectManager.h"
#include "stage/StageSelectObjects.h"
#include "stage/UnlockManager.h"

namespace scenes {
namespace {

using engine::Vector3;

const engine::Color kText{0.3f, 0.2f, 0.15f, 1};

struct Popup {
  engine::GameObject* controller;  // carries the popup component, always active
  engine::GameObject* window;      // the part that opens and closes
  MessageWindow* popup;
  engine::Transform* t;
};

Popup MakePopup(engine::Engine& e, engine::Transform* parent, const std::string& name, Vector3 at,
                int w, int h, int depth, const std::string& frame = "popup_frame") {
  const shell::UiBuilder ui{e};
  engine::GameObject* controller = ui.Node(parent, {.name = name});
  auto* popup = controller->AddComponent<MessageWindow>();
  engine::GameObject* blocker = ui.Blocker(
      &controller->transform(), {.name = name + " Filter", .depth = depth - 1, .alpha = 0.45f});
  engine::GameObject* window =
      ui.Node(&controller->transform(), {.name = name + " Window", .pos = at});
  ui.Sprite(&window->transform(),
            {.name = "Frame", .sprite = frame, .size = {w, h}, .depth = depth});
  popup->window = window;
  popup->fillter = blocker;
  popup->openTweenType = MessageWindow::TweenType::Scale;
  popup->closeTweenType = MessageWindow::TweenType::Scale;
  popup->tweenTime = 0.25f;
  window->SetActive(false);
  return {controller, window, popup, &window->transform()};
}

engine::GameObject* ButtonWithArg(engine::Engine& e, engine::Transform* parent,
                                  const std::string& name, const std::string& sprite, Vector3 at,
                                  int w, int h, int depth, engine::GameObject* target,
                                  const std::string& method, const std::string& arg,
                                  const std::string& caption = "") {
  const shell::UiBuilder ui{e};
  engine::GameObject* b = ui.Button(parent, {.name = name,
                                             .sprite = sprite,
                                             .pos = at,
                                             .size = {w, h},
                                             .depth = depth,
                                             .caption = caption});
  b->GetComponent<engine::UIButton>()->onClick.emplace_back(target, method,
                                                            engine::MessageArg(arg));
  return b;
}

StageItem* MakeSlot(engine::Engine& e, engine::Transform* parent, StageSelectManager* m,
                    const std::string& itemName, const std::string& picture, ShopItemType type,
                    float x, int depth) {
  const shell::UiBuilder ui{e};
  engine::GameObject* b =
      ButtonWithArg(e, parent, itemName + " Slot", "item_slot_frame", {x, 20, 0}, 100, 100, depth,
                    &m->gameObject(), "UseItem", itemName);
  engine::Transform* t = &b->transform();
  auto* slot = b->AddComponent<StageItem>();
  slot->itemType = type;
  slot->buyItemType = type;
  slot->itemSprite =
      ui.Sprite(t, {.name = "Item", .sprite = picture, .size = {70, 70}, .depth = depth + 1});
  slot->lockSprite =
      ui.Sprite(t, {.name = "Lock", .sprite = "item_lock", .size = {50, 56}, .depth = depth + 3});
  slot->checkSprite = ui.Sprite(t, {.name = "Check",
                                    .sprite = "check_mark",
                                    .pos = {30, 30, 0},
                                    .size = {40, 40},
                                    .depth = depth + 4});
  slot->checkSprite->gameObject().SetActive(false);
  slot->numLabel = ui.Label(t, {.name = "Num",
                                .text = "x0",
                                .pos = {28, -36, 0},
                                .fontSize = 22,
                                .width = 60,
                                .depth = depth + 2,
                                .color = kText});
  engine::GameObject* price = ui.Node(t, {.name = "Price", .pos = {0, -70, 0}});
  ui.Sprite(&price->transform(), {.name = "Diamond",
                                  .sprite = "icon_diamond",
                                  .pos = {-22, 0, 0},
                                  .size = {24, 24},
                                  .depth = depth + 1});
  slot->price = price;
  slot->priceLabel = ui.Label(&price->transform(), {.name = "Price Label",
                                                    .text = "x5",
                                                    .pos = {14, 0, 0},
                                                    .fontSize = 20,
                                                    .width = 60,
                                                    .depth = depth + 2,
                                                    .color = kText});
  return slot;
}

// Depths of the ready window: its frame, the panels on it, their words and pictures, the item
// slots and Play, the close button, the lock over Play, and the filter that ends all touches.
constexpr int kReadyDepth = 100;
constexpr int kReadyPanelDepth = 101;
constexpr int kReadyTextDepth = 102;
constexpr int kReadyItemDepth = 103;
constexpr int kReadyCloseDepth = 104;
constexpr int kReadyLockDepth = 105;
constexpr int kReadyEndFilterDepth = 110;

void BuildReadyHeader(const shell::UiBuilder& ui, engine::Transform* t, StageSelectManager* m) {
  m->stageNumLabel = ui.Label(t, {.name = "Stage Num",
                                  .text = "STAGE:1",
                                  .pos = {0, 290, 0},
                                  .fontSize = 40,
                                  .width = 400,
                                  .depth = kReadyTextDepth,
                                  .color = kText});
  for (int k = 0; k < 3; ++k)
    m->readyStars.push_back(ui.Sprite(t, {.name = "Star" + std::to_string(k + 1),
                                          .sprite = "result_star_2",
                                          .pos = {-110.0f + 110 * k, 200, 0},
                                          .size = {100, 100},
                                          .depth = kReadyTextDepth}));
  m->itemSelectLabel = ui.Label(t, {.name = "Item Select",
                                    .pos = {0, 120, 0},
                                    .fontSize = 26,
                                    .width = 400,
                                    .depth = kReadyTextDepth,
                                    .color = kText});
}

void BuildReadySlots(engine::Engine& e, engine::Transform* t, StageSelectManager* m) {
  const shell::UiBuilder ui{e};
  m->allColorBubble = MakeSlot(e, t, m, "AllColor", "block_19_1", ShopItemType::AllColorBubbleOne,
                               -165, kReadyItemDepth);
  m->bombBubble =
      MakeSlot(e, t, m, "Bomb", "block_18_1", ShopItemType::BombBubbleOne, -55, kReadyItemDepth);
  m->sameColorBubble = MakeSlot(e, t, m, "SameColor", "block_22_1",
                                ShopItemType::SameColorBubbleOne, 55, kReadyItemDepth);
  m->reflection =
      MakeSlot(e, t, m, "Reflection", "reflect", ShopItemType::ReflectionOne, 165, kReadyItemDepth);
  m->itemHelpLabel = ui.Label(t, {.name = "Item Help",
                                  .pos = {0, -90, 0},
                                  .fontSize = 20,
                                  .width = 420,
                                  .depth = kReadyTextDepth,
                                  .color = kText});
}

void BuildReadyDescription(const shell::UiBuilder& ui, engine::Transform* t,
                           StageSelectManager* m) {
  engine::GameObject* description = ui.Node(t, {.name = "Description Window", .pos = {0, -170, 0}});
  ui.Sprite(&description->transform(), {.name = "Frame",
                                        .sprite = "description_panel",
                                        .size = {420, 90},
                                        .depth = kReadyPanelDepth});
  m->catSprite = ui.Sprite(&description->transform(), {.name = "Cat",
                                                       .sprite = "cat1_1",
                                                       .pos = {-160, 0, 0},
                                                       .size = {76, 76},
                                                       .depth = kReadyTextDepth});
  m->descriptionLabel = ui.Label(&description->transform(), {.name = "Text",
                                                             .pos = {40, 0, 0},
                                                             .fontSize = 20,
                                                             .width = 320,
                                                             .depth = kReadyTextDepth,
                                                             .color = kText});
  description->SetActive(false);
  m->descriptionWindow = description;
}

void BuildReadyTreasure(const shell::UiBuilder& ui, engine::Transform* t, StageSelectManager* m) {
  engine::GameObject* treasure = ui.Node(t, {.name = "Treasure Window", .pos = {0, -170, 0}});
  ui.Sprite(&treasure->transform(), {.name = "Frame",
                                     .sprite = "description_panel",
                                     .size = {420, 90},
                                     .depth = kReadyPanelDepth});
  m->treasureItem = ui.Sprite(&treasure->transform(), {.name = "Item",
                                                       .sprite = "diamond",
                                                       .pos = {-60, 0, 0},
                                                       .size = {70, 70},
                                                       .depth = kReadyTextDepth});
  m->treasureNum = ui.Label(&treasure->transform(), {.name = "Num",
                                                     .text = "x1",
                                                     .pos = {30, 0, 0},
                                                     .fontSize = 26,
                                                     .width = 120,
                                                     .depth = kReadyTextDepth,
                                                     .color = kText});
  m->treasureCheck = ui.Sprite(&treasure->transform(), {.name = "Check",
                                                        .sprite = "check_mark",
                                                        .pos = {-30, 24, 0},
                                                        .size = {40, 40},
                                                        .depth = kReadyItemDepth});
  treasure->SetActive(false);
  m->treasureWindow = treasure;
}

void BuildReadyButtons(const shell::UiBuilder& ui, engine::Transform* t, StageSelectManager* m) {
  engine::GameObject* play = shell::LocalButton(ui, t,
                                                {.name = "Play Button",
                                                 .sprite = "button_play",
                                                 .pos = {0, -275, 0},
                                                 .size = {240, 86},
                                                 .depth = kReadyItemDepth,
                                                 .target = &m->gameObject(),
                                                 .method = "Play"},
                                                "プレイ", "Play");
  m->playButton = play;
  m->playButtonCollider = play->GetComponent<engine::UIBoxCollider>();
  ui.Button(t, {.name = "Close Button",
                .sprite = "button_close",
                .pos = {205, 305, 0},
                .size = {64, 64},
                .depth = kReadyCloseDepth,
                .target = &m->gameObject(),
                .method = "CloseReadyWindow",
                .caption = "×"});
  m->readyEndFilter =
      ui.Blocker(t, {.name = "Ready End Filter", .depth = kReadyEndFilterDepth, .alpha = 0});
}

void BuildReadyPlayLock(const shell::UiBuilder& ui, engine::Transform* t, StageSelectManager* m) {
  // The lock over the Play button and its way into the lock window.
  engine::GameObject* lock = ui.Node(t, {.name = "Play Lock", .pos = {0, -275, 0}});
  ui.Sprite(&lock->transform(), {.name = "Lock Cover",
                                 .sprite = "play_lock_panel",
                                 .size = {250, 90},
                                 .depth = kReadyLockDepth});
  engine::GameObject* lockButton =
      ui.Button(&lock->transform(),
                {.name = "Lock Button",
                 .sprite = "button_unlock",
                 .size = {200, 70},
                 .depth = kReadyLockDepth + 1,
                 .target = m->playLockWindow.Get(),
                 .method = "Open",
                 .caption = MainManager::GetLanguageIsJapanese(true) ? "ロック" : "Locked"});
  m->buyLockStageButton = lockButton->GetComponent<engine::UIBoxCollider>();
  lock->SetActive(false);
  m->playLock = lock;
}

void BuildReadyWindow(engine::Engine& e, engine::Transform* root, StageSelectManager* m) {
  const shell::UiBuilder ui{e};
  Popup p =
      MakePopup(e, root, "Ready Window", {0, -30, 0}, 480, 680, kReadyDepth, "ready_window_frame");
  m->readyWindow = p.controller;
  m->readyWindowList.push_back(p.window);
  BuildReadyHeader(ui, p.t, m);
  BuildReadySlots(e, p.t, m);
  BuildReadyDescription(ui, p.t, m);
  BuildReadyTreasure(ui, p.t, m);
  BuildReadyButtons(ui, p.t, m);
  BuildReadyPlayLock(ui, p.t, m);
}

void BuildPlayLockWindow(engine::Engine& e, engine::Transform* root, StageSelectManager* m) {
  const shell::UiBuilder ui{e};
  Popup p = MakePopup(e, root, "Play Lock Window", {0, 0, 0}, 460, 640, 200);
  m->playLockWindow = p.controller;
  m->readyWindowList.push_back(p.window);
  engine::Transform* t = p.t;
  // Each way's words stand in a column left of its button; a long one shrinks there.
  auto label = [&](const char* name, float y, int size) {
    return ui.Label(t, {.name = name,
                        .pos = {-60, y, 0},
                        .fontSize = size,
                        .width = 290,
                        .depth = 202,
                        .color = kText});
  };
  // The title across the top, clear of the ×.
  m->unlockTitleLabel = ui.Label(t, {.name = "Title",
                                     .pos = {0, 270, 0},
                                     .fontSize = 28,
                                     .width = 320,
                                     .depth = 202,
                                     .color = kText});
  m->unlockTimeTitleLabel = label("Time Title", 200, 22);
  m->unlockTimeLabel = label("Time", 170, 22);
  m->unlockDiamondTitleLabel = label("Diamond Title", 90, 22);
  m->unlockDiamondLabel = label("Diamond", 60, 22);
  m->unlockStarTitleLabel = label("Star Title", -20, 22);
  m->unlockStarLabel = label("Star", -50, 22);
  m->unlockStrokeLabel = label("Stroke Title", -130, 22);
  m->unlockStrokeTargetLabel = label("Stroke", -165, 20);
  engine::GameObject* o = &m->gameObject();
  // One way to unlock per row: the waiting time, diamonds, stars, the stroke target.
  const std::pair<const char*, float> kWays[] = {
      {"Time", 185}, {"Diamond", 75}, {"Star", -35}, {"Stroke", -150}};
  for (auto [way, y] : kWays) {
    ui.Button(t, {.name = std::string(way) + " Button",
                  .sprite = "button_small",
                  .pos = {150, y, 0},
                  .size = {110, 50},
                  .depth = 203,
                  .target = o,
                  .method = std::string("StageUnlock") + way + "Button",
                  .caption = "OK",
                  .captionJp = shell::kOkJp});
  }
  ui.Button(t, {.name = "Close Button",
                .sprite = "button_close",
                .pos = {195, 285, 0},
                .size = {60, 60},
                .depth = 204,
                .target = p.controller,
                .method = "Close",
                .caption = "×"});

  Popup text = MakePopup(e, root, "Play Lock Text Window", {0, 0, 0}, 380, 220, 220);
  text.popup->textMesh = ui.Label(text.t, {.name = "Text",
                                           .pos = {0, 30, 0},
                                           .fontSize = 26,
                                           .width = 340,
                                           .depth = 222,
                                           .color = kText});
  ui.Button(text.t, {.name = "OK",
                     .sprite = "button_small",
                     .pos = {0, -60, 0},
                     .size = {140, 56},
                     .depth = 223,
                     .target = text.controller,
                     .method = "Close",
                     .caption = "OK",
                     .captionJp = shell::kOkJp});
  m->playLockTextWindow = text.controller;
  m->readyWindowList.push_back(text.window);
}

void BuildSmallWindows(engine::Engine& e, engine::Transform* root, StageSelectManager* m,
                       RewardWindow* rewards) {
  const shell::UiBuilder ui{e};
  Popup shop = MakePopup(e, root, "Diamond Shop Window", {0, 0, 0}, 400, 320, 240);
  shop.popup->textMesh = ui.Label(shop.t, {.name = "Text",
                                           .pos = {0, 60, 0},
                                           .fontSize = 24,
                                           .width = 360,
                                           .depth = 242,
                                           .color = kText});
  shop.popup->titleLabel = shop.popup->textMesh;
  shop.popup->titleJp = "ダイヤモンドが足りないよ！";
  shop.popup->titleEn = "Not enough diamonds!";
  ui.Button(shop.t, {.name = "OK",
                     .sprite = "button_small",
                     .pos = {0, -110, 0},
                     .size = {140, 56},
                     .depth = 243,
                     .target = shop.controller,
                     .method = "Close",
                     .caption = "OK",
                     .captionJp = shell::kOkJp});
  // Where diamonds come from, by the remote switches: the install rewards and the offer wall.
  shop::AddDiamondShopRows(e, shop.window, {&shop.popup->textMesh.Get()->gameObject()}, rewards,
                           243);
  m->diamondShopWindow = shop.controller;
  m->readyWindowList.push_back(shop.window);

  engine::GameObject* unlockObject = ui.Node(root, {.name = "UnlockManager"});
  auto* unlock = unlockObject->AddComponent<UnlockManager>();
  // A little below the middle: its top stays under the map's buttons below the bar ("Once a
  // day" among them), which it would otherwise half cover.
  Popup u = MakePopup(e, root, "Unlock Window", {0, -45, 0}, 440, 460, 260);
  unlock->unlockWindow = u.controller;
  unlock->unlockTitleSprite = ui.Sprite(u.t, {.name = "Title",
                                              .sprite = "tx_unlock",
                                              .pos = {0, 180, 0},
                                              .size = {300, 60},
                                              .depth = 262});
  unlock->unlockItemSprite = ui.Sprite(u.t, {.name = "Picture",
                                             .sprite = "cat_face",
                                             .pos = {0, 80, 0},
                                             .size = {110, 110},
                                             .depth = 262});
  unlock->unlockItemName = ui.Label(u.t, {.name = "Name",
                                          .pos = {0, -10, 0},
                                          .fontSize = 30,
                                          .width = 400,
                                          .depth = 262,
                                          .color = kText});
  unlock->unlockPowerText = ui.Label(u.t, {.name = "Text",
                                           .pos = {0, -70, 0},
                                           .fontSize = 22,
                                           .width = 395,
                                           .depth = 262,
                                           .color = kText});
  unlock->okButton = ui.Button(u.t, {.name = "OK",
                                     .sprite = "button_small",
                                     .pos = {0, -170, 0},
                                     .size = {160, 60},
                                     .depth = 263,
                                     .target = u.controller,
                                     .method = "Close",
                                     .caption = "OK",
                                     .captionJp = shell::kOkJp});
  unlock->animalOpenobj = ui.Button(
      u.t, {.name = "Go House",
            .sprite = "button_house",
            .pos = {0, -170, 0},
            .size = {200, 60},
            .depth = 263,
            .target = unlockObject,
            .method = "GoCage",
            .caption = MainManager::GetLanguageIsJapanese(true) ? "おうちへ" : "To the house"});
  unlock->animalOpenobj->SetActive(false);
  m->unlockManager = unlock;
  m->readyWindowList.push_back(u.window);
}

void BuildMapButtons(engine::Engine& e, engine::Transform* root, StageSelectManager* m) {
  const shell::UiBuilder ui{e};
  for (int k = 0; k < 2; ++k) {
    const char* method = k == 0 ? "SetPrevWorld" : "SetNextWorld";
    engine::UISprite* s = ui.Sprite(root, {.name = k == 0 ? "Prev World" : "Next World",
                                           .sprite = k == 0 ? "button_prev" : "button_next",
                                           .pos = {k == 0 ? -215.0f : 215.0f, -420, 0},
                                           .size = {90, 90},
                                           .depth = 30});
    engine::GameObject* b = &s->gameObject();
    b->AddComponent<engine::UIBoxCollider>()->FitToWidget();
    auto* message = b->AddComponent<TouchMessage>();
    message->sendObjects.emplace_back(&m->gameObject(), method);
    message->nextSceneSame = true;
    (k == 0 ? m->prevWorldButton : m->nextWorldButton) = b;
  }
  m->rankingStarSprite = ui.Sprite(root, {.name = "Star Total Icon",
                                          .sprite = "star_total",
                                          .pos = {-235, 290, 0},
                                          .size = {40, 40},
                                          .depth = 30});
  m->stageStarNum = ui.Label(root, {.name = "Star Total",
                                    .text = "0",
                                    .pos = {-170, 290, 0},
                                    .fontSize = 26,
                                    .width = 90,
                                    .depth = 31,
                                    .color = engine::Color{1, 1, 1, 1}});
  auto* clouds = ui.Node(root, {.name = "Clouds"})->AddComponent<StageSelectObjects>();
  clouds->cloud1 = ui.Sprite(root, {.name = "Cloud1",
                                    .sprite = "object_1",
                                    .pos = {160, 170, 0},
                                    .size = {120, 60},
                                    .depth = 5});
  clouds->cloud2 = ui.Sprite(root, {.name = "Cloud2",
                                    .sprite = "object_2",
                                    .pos = {180, -330, 0},
                                    .size = {140, 70},
                                    .depth = 5});
  m->animeFilter = ui.Blocker(root, {.name = "Anime Filter", .depth = 300, .alpha = 0});
}

// The no-life window's rows below the refill: the shares for a life, then the other apps.
constexpr float kNoLifeShareY = -55;
constexpr float kNoLifeAppY = -135;

// A life for a counted share, a tweet and (in Japanese) a LINE message, under the refill.
void AddShareForLife(engine::Engine& e, engine::Transform* t) {
  constexpr int kShareLimit = 3;
  const bool jp = MainManager::GetLanguageIsJapanese(false);
  const std::string text = "いっしょにあそびませんか？\n\nAndroid\n" +
                           TweetButtonCustom::StoreShortLink + "\n\n#drimmoss_game";
  TweetButtonCustom* tweet =
      share::AddTweetButtonCustom(e, t, {jp ? -70.0f : 0.0f, kNoLifeShareY, 0}, 240, kShareLimit);
  tweet->text = text;
  LineSendMessageButtonCustom* line =
      share::AddLineSendMessageButtonCustom(e, t, {70, kNoLifeShareY, 0}, 240, kShareLimit);
  line->text = text;
  share::AddShareErrorWindow(e, t, 270, tweet->reward, &line->reward);
}

// No life left: the window that offers the refill and a life for a share.
void BuildNoLifeWindow(engine::Engine& e, engine::Transform* root, StageSelectManager* m) {
  const shell::UiBuilder ui{e};
  Popup p = MakePopup(e, root, "No Life Window", {0, 0, 0}, 420, 370, 230);
  auto* window = p.controller->AddComponent<NoLifeWindow>();
  window->noLifeWindow = p.controller;
  p.popup->textMesh = ui.Label(p.t, {.name = "Text",
                                     .pos = {0, 105, 0},
                                     .fontSize = 26,
                                     .width = 380,
                                     .depth = 232,
                                     .color = kText});
  p.popup->titleLabel = p.popup->textMesh;
  p.popup->titleJp = "ライフがありません";
  p.popup->titleEn = "No lives left";
  ui.Button(
      p.t, {.name = "Life Refill",
            .sprite = "button_small",
            .pos = {0, 25, 0},
            .size = {240, 64},
            .depth = 233,
            .target = p.controller,
            .method = "Life",
            .caption = MainManager::GetLanguageIsJapanese(true) ? "ライフを回復" : "Refill lives"});
  ui.Button(p.t, {.name = "Close Button",
                  .sprite = "button_close",
                  .pos = {180, 155, 0},
                  .size = {56, 56},
                  .depth = 234,
                  .target = p.controller,
                  .method = "Close",
                  .caption = "×"});
  AddShareForLife(e, p.t);
  // The offer wall's entry and the icon advert have no network on the desktop: empty slots that
  // the switches show or hide.
  window->tapJoyObject = ui.Node(p.t, {.name = "TapJoy Offer", .pos = {-150, kNoLifeShareY, 0}});
  window->adIcon = ui.Node(p.t, {.name = "No Life Ad Icon", .pos = {150, kNoLifeShareY, 0}});
  // The promotion entry: the page of the other apps, over this window while it is up.
  window->appButton =
      ui.Button(p.t, {.name = "No Life App",
                      .sprite = "button_small",
                      .pos = {0, kNoLifeAppY, 0},
                      .size = {160, 52},
                      .depth = 233,
                      .caption = MainManager::GetLanguageIsJapanese(true) ? "アプリ" : "Apps"});
  auto* page = window->appButton->AddComponent<shop::PromotionPageButton>();
  page->ignoreSceneNodes.emplace_back(p.controller);
  window->appButton->SetActive(false);
  m->noLifeWindow = p.controller;
  m->readyWindowList.push_back(p.window);
}

// A burst of sparks for the flying heart, in the heart's pink: its trail (looping while it flies)
// or its landing.
engine::GameObject* HeartSparks(const shell::UiBuilder& ui, engine::Transform* parent,
                                const std::string& name, bool trail) {
  engine::GameObject* o = scenes::Sparks(ui, parent, name, {}, trail);
  o->GetComponent<engine::ParticleEmitter>()->color = {1, 0.45f, 0.55f, 1};
  return o;
}

// The map's hearts sit on the header's heart; one of them flies to Play. The hearts write
// their own lives and timer (the timer reads "FREE" where plays cost no life), in place of the
// header's, and the share for a life sits on the same bar.
void AddHearts(engine::Engine& e, Header* header, StageSelectManager* m) {
  const shell::UiBuilder ui{e};
  engine::Transform* bar = &header->gameObject().transform();
  engine::Transform* icon = bar->Find("Life Icon");
  engine::Vector3 at = icon ? icon->localPosition : Vector3{-235, 8, 0};
  if (icon) icon->gameObject().SetActive(false);
  auto* heart = ui.Node(bar, {.name = "Hearts"})->AddComponent<Heart>();
  // The empty heart under the lives: with none left the bar still shows where they go.
  heart->heartFrame = ui.Sprite(
      bar,
      {.name = "Heart Frame", .sprite = "heart_frame", .pos = at, .size = {40, 40}, .depth = 40});
  heart->heartBase = ui.Sprite(
      bar,
      {.name = "Heart Base", .sprite = "icon_heart", .pos = at, .size = {40, 40}, .depth = 41});
  heart->moveHeartDepth = 320;
  // The heart flies into the ready window's Play button: it belongs to that window on its way.
  heart->flightLayer = m->readyWindow;
  // While it flies the map takes no touches: the map's own filter.
  heart->animeFilter = m->animeFilter;
  for (engine::UILabel* l : {header->lifeNum.Get(), header->lifeTimer.Get()})
    if (l) l->gameObject().SetActive(false);
  heart->HartLabel = ui.Label(bar, {.name = "Heart Lives",
                                    .pos = {-175, 8, 0},
                                    .fontSize = 24,
                                    .width = 70,
                                    .depth = 42,
                                    .color = engine::Color{0.35f, 0.22f, 0.12f, 1}});
  // The timer's words are white: a dark plate keeps them readable on the light bar.
  ui.Sprite(bar, {.name = "Heart Timer Plate",
                  .sprite = "timer_plate",
                  .pos = {-175, -22, 0},
                  .size = {84, 26},
                  .depth = 41});
  heart->timerLabel = ui.Label(
      bar,
      {.name = "Heart Timer", .pos = {-175, -22, 0}, .fontSize = 20, .width = 80, .depth = 42});
  heart->heartLoopParticle = HeartSparks(ui, bar, "Heart Trail", true);
  heart->heartParticle = HeartSparks(ui, bar, "Heart Burst", false);
  NormalTweetButton* share = share::AddShareSheet(e, &header->gameObject().transform(), {100, 2, 0},
                                                  {80, 34}, 45, 290, &m->gameObject(), "HartPlus");
  share->gameObject().name = "Heart Share";
  share->text = share::InvitationText();
  m->tweetButtonOnHart = share;
}

}  // namespace

void BuildStageSelect(engine::Engine& e) {
  const shell::UiBuilder ui{e};
  engine::UIRoot* root = shell::AddScreen(e, {0.8f, 1, 0.85f, 1});
  // The page camera draws the map below this screen: the screen's own background gives way.
  if (engine::Transform* bg = root->transform().Find("Background"))
    bg->gameObject().SetActive(false);
  if (engine::Camera* cam = root->camera()) cam->clearColor = false;
  Header* header = shell::AddHeader(e, *root);
  shop::AddItemShop(e, *root, header);
  EventWindowBase* eventWindows[] = {events::AddEventWindow(e, *root, header),
                                     events::AddWeeklyEventWindow(e, *root, header)};
  events::AddRankingButton(e, header);
  events::AddGiftBox(e, *root, header);
  LoginBonus* loginBonus = events::AddLoginBonus(e, *root, false);
  events::OpenRouletteAfterLoginBonus(loginBonus, events::AddRoulette(e, *root));
  RewardWindow* rewards = AddMapRewardButtons(e, *root);
  engine::Transform* bar = &header->gameObject().transform();
  header->diamondNumDummy = ui.Label(bar, {.name = "Diamond Num Dummy",
                                           .pos = {-35, 0, 0},
                                           .fontSize = 24,
                                           .width = 80,
                                           .depth = 42,
                                           .color = engine::Color{1, 0.9f, 0.5f, 1}});
  header->diamondNumDummy->gameObject().SetActive(false);
  shell::AddBackKey(e);

  engine::GameObject* managerObject = e.CreateObject("StageSelectManager");
  managerObject->SetActive(false);
  auto* manager = managerObject->AddComponent<StageSelectManager>();
  engine::Transform* t = &root->transform();
  BuildMapButtons(e, t, manager);
  BuildPlayLockWindow(e, t, manager);
  BuildReadyWindow(e, t, manager);
  BuildSmallWindows(e, t, manager, rewards);
  BuildNoLifeWindow(e, t, manager);
  // An event window holds the map's window lock while it shows, as the ready window does.
  for (EventWindowBase* w : eventWindows)
    if (MessageWindow* popup = w ? w->eventWindow.Get() : nullptr)
      manager->readyWindowList.push_back(popup->window);
  AddHearts(e, header, manager);
  shell::AddEventMapBackButton(e, *header, managerObject);
  // The icon advert and the offer wall's entry: empty slots on the desktop, switched by the
  // manager as the remote switches say.
  manager->adIcon = ui.Node(t, {.name = "Map Ad Icon", .pos = {220, -380, 0}});
  manager->adIcon->SetActive(false);
  manager->tapJoyObject = ui.Node(t, {.name = "Map TapJoy Offer", .pos = {-220, -380, 0}});
  manager->tapJoyObject->SetActive(false);
  managerObject->SetActive(true);
}

}  // namespace scenes
