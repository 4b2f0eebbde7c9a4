#include "scenes/StageSelectScene.h"

#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "events/EventScenes.h"
#include "shell/Header.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/SceneChrome.h"
#include "shell/TouchMessage.h"
#include "shell/UiParts.h"
#include "shop/ItemShop.h"
#include "shopcore/BuyDiamondButton.h"
#include "stage/StageItem.h"
#include "stage/StageSelectManager.h"
#include "stage/StageSelectObjects.h"
#include "stage/UnlockManager.h"

namespace scenes {
namespace {

namespace ui = shell::ui;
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
  engine::GameObject* controller = ui::Node(e, parent, name);
  auto* popup = controller->AddComponent<MessageWindow>();
  engine::GameObject* blocker =
      ui::Blocker(e, &controller->transform(), name + " Filter", depth - 1, 0.45f);
  engine::GameObject* window = ui::Node(e, &controller->transform(), name + " Window", at);
  ui::Sprite(e, &window->transform(), "Frame", frame, {}, w, h, depth);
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
  engine::GameObject* b =
      ui::Button(e, parent, name, sprite, at, w, h, depth, nullptr, "", caption);
  b->GetComponent<engine::UIButton>()->onClick.emplace_back(target, method,
                                                            engine::MessageArg(arg));
  return b;
}

StageItem* MakeSlot(engine::Engine& e, engine::Transform* parent, StageSelectManager* m,
                    const std::string& itemName, const std::string& picture, ShopItemType type,
                    float x, int depth) {
  engine::GameObject* b =
      ButtonWithArg(e, parent, itemName + " Slot", "item_slot_frame", {x, 20, 0}, 100, 100, depth,
                    &m->gameObject(), "UseItem", itemName);
  engine::Transform* t = &b->transform();
  auto* slot = b->AddComponent<StageItem>();
  slot->itemType = type;
  slot->buyItemType = type;
  slot->itemSprite = ui::Sprite(e, t, "Item", picture, {}, 70, 70, depth + 1);
  slot->lockSprite = ui::Sprite(e, t, "Lock", "item_lock", {}, 50, 56, depth + 3);
  slot->checkSprite = ui::Sprite(e, t, "Check", "check_mark", {30, 30, 0}, 40, 40, depth + 4);
  slot->checkSprite->gameObject().SetActive(false);
  slot->numLabel = ui::Label(e, t, "Num", {28, -36, 0}, 22, kText, "x0", 60, depth + 2);
  engine::GameObject* price = ui::Node(e, t, "Price", {0, -70, 0});
  ui::Sprite(e, &price->transform(), "Diamond", "icon_diamond", {-22, 0, 0}, 24, 24, depth + 1);
  slot->price = price;
  slot->priceLabel =
      ui::Label(e, &price->transform(), "Price Label", {14, 0, 0}, 20, kText, "x5", 60, depth + 2);
  return slot;
}

void BuildReadyWindow(engine::Engine& e, engine::Transform* root, StageSelectManager* m) {
  Popup p = MakePopup(e, root, "Ready Window", {0, -30, 0}, 480, 680, 100, "ready_window_frame");
  m->readyWindow = p.controller;
  m->readyWindowList.push_back(p.window);
  engine::Transform* t = p.t;
  m->stageNumLabel = ui::Label(e, t, "Stage Num", {0, 290, 0}, 40, kText, "STAGE:1", 400, 102);
  for (int k = 0; k < 3; ++k)
    m->readyStars.push_back(ui::Sprite(e, t, "Star" + std::to_string(k + 1), "result_star_2",
                                       {-110.0f + 110 * k, 200, 0}, 100, 100, 102));
  m->itemSelectLabel = ui::Label(e, t, "Item Select", {0, 120, 0}, 26, kText, "", 400, 102);
  m->allColorBubble =
      MakeSlot(e, t, m, "AllColor", "block_19_1", ShopItemType::AllColorBubbleOne, -165, 103);
  m->bombBubble = MakeSlot(e, t, m, "Bomb", "block_18_1", ShopItemType::BombBubbleOne, -55, 103);
  m->sameColorBubble =
      MakeSlot(e, t, m, "SameColor", "block_22_1", ShopItemType::SameColorBubbleOne, 55, 103);
  m->reflection = MakeSlot(e, t, m, "Reflection", "reflect", ShopItemType::ReflectionOne, 165, 103);
  m->itemHelpLabel = ui::Label(e, t, "Item Help", {0, -90, 0}, 20, kText, "", 420, 102);

  engine::GameObject* description = ui::Node(e, t, "Description Window", {0, -170, 0});
  ui::Sprite(e, &description->transform(), "Frame", "description_panel", {}, 420, 90, 101);
  m->catSprite =
      ui::Sprite(e, &description->transform(), "Cat", "cat1_1", {-160, 0, 0}, 76, 76, 102);
  m->descriptionLabel =
      ui::Label(e, &description->transform(), "Text", {40, 0, 0}, 20, kText, "", 320, 102);
  description->SetActive(false);
  m->descriptionWindow = description;

  engine::GameObject* treasure = ui::Node(e, t, "Treasure Window", {0, -170, 0});
  ui::Sprite(e, &treasure->transform(), "Frame", "description_panel", {}, 420, 90, 101);
  m->treasureItem =
      ui::Sprite(e, &treasure->transform(), "Item", "diamond", {-60, 0, 0}, 70, 70, 102);
  m->treasureNum =
      ui::Label(e, &treasure->transform(), "Num", {30, 0, 0}, 26, kText, "x1", 120, 102);
  m->treasureCheck =
      ui::Sprite(e, &treasure->transform(), "Check", "check_mark", {-30, 24, 0}, 40, 40, 103);
  treasure->SetActive(false);
  m->treasureWindow = treasure;

  engine::GameObject* play = ui::Button(e, t, "Play Button", "button_play", {0, -275, 0}, 240, 86,
                                        103, &m->gameObject(), "Play", "Play");
  m->playButton = play;
  m->playButtonCollider = play->GetComponent<engine::UIBoxCollider>();
  engine::GameObject* close = ui::Button(e, t, "Close Button", "button_close", {205, 305, 0}, 64,
                                         64, 104, &m->gameObject(), "CloseReadyWindow", "×");
  (void)close;
  m->readyEndFilter = ui::Blocker(e, t, "Ready End Filter", 110, 0);

  // The lock over the Play button and its way into the lock window.
  engine::GameObject* lock = ui::Node(e, t, "Play Lock", {0, -275, 0});
  ui::Sprite(e, &lock->transform(), "Lock Cover", "play_lock_panel", {}, 250, 90, 105);
  engine::GameObject* lockButton =
      ui::Button(e, &lock->transform(), "Lock Button", "button_unlock", {}, 200, 70, 106,
                 m->playLockWindow.Get(), "Open",
                 MainManager::GetLanguageIsJapanese(true) ? "ロック" : "Locked");
  m->buyLockStageButton = lockButton->GetComponent<engine::UIBoxCollider>();
  lock->SetActive(false);
  m->playLock = lock;
}

void BuildPlayLockWindow(engine::Engine& e, engine::Transform* root, StageSelectManager* m) {
  Popup p = MakePopup(e, root, "Play Lock Window", {0, 0, 0}, 460, 640, 200);
  m->playLockWindow = p.controller;
  m->readyWindowList.push_back(p.window);
  engine::Transform* t = p.t;
  auto label = [&](const char* name, float y, int size) {
    return ui::Label(e, t, name, {0, y, 0}, size, kText, "", 420, 202);
  };
  m->unlockTitleLabel = label("Title", 270, 32);
  m->unlockTimeTitleLabel = label("Time Title", 200, 22);
  m->unlockTimeLabel = label("Time", 170, 22);
  m->unlockDiamondTitleLabel = label("Diamond Title", 90, 22);
  m->unlockDiamondLabel = label("Diamond", 60, 22);
  m->unlockStarTitleLabel = label("Star Title", -20, 22);
  m->unlockStarLabel = label("Star", -50, 22);
  m->unlockStrokeLabel = label("Stroke Title", -130, 22);
  m->unlockStrokeTargetLabel = label("Stroke", -165, 20);
  engine::GameObject* o = &m->gameObject();
  ui::Button(e, t, "Time Button", "button_small", {150, 185, 0}, 110, 50, 203, o,
             "StageUnlockTimeButton", "OK");
  ui::Button(e, t, "Diamond Button", "button_small", {150, 75, 0}, 110, 50, 203, o,
             "StageUnlockDiamondButton", "OK");
  ui::Button(e, t, "Star Button", "button_small", {150, -35, 0}, 110, 50, 203, o,
             "StageUnlockStarButton", "OK");
  ui::Button(e, t, "Stroke Button", "button_small", {150, -150, 0}, 110, 50, 203, o,
             "StageUnlockStrokeButton", "OK");
  ui::Button(e, t, "Close Button", "button_close", {195, 285, 0}, 60, 60, 204, p.controller,
             "Close", "×");

  Popup text = MakePopup(e, root, "Play Lock Text Window", {0, 0, 0}, 380, 220, 220);
  text.popup->textMesh = ui::Label(e, text.t, "Text", {0, 30, 0}, 26, kText, "", 340, 222);
  ui::Button(e, text.t, "OK", "button_small", {0, -60, 0}, 140, 56, 223, text.controller, "Close",
             "OK");
  m->playLockTextWindow = text.controller;
  m->readyWindowList.push_back(text.window);
}

void BuildSmallWindows(engine::Engine& e, engine::Transform* root, StageSelectManager* m) {
  Popup shop = MakePopup(e, root, "Diamond Shop Window", {0, 0, 0}, 400, 260, 240);
  shop.popup->textMesh = ui::Label(e, shop.t, "Text", {0, 40, 0}, 24, kText, "", 360, 242);
  shop.popup->titleLabel = shop.popup->textMesh;
  shop.popup->titleJp = "ダイヤモンドが足りないよ！";
  shop.popup->titleEn = "Not enough diamonds!";
  ui::Button(e, shop.t, "OK", "button_small", {0, -70, 0}, 140, 56, 243, shop.controller, "Close",
             "OK");
  m->diamondShopWindow = shop.controller;
  m->readyWindowList.push_back(shop.window);

  engine::GameObject* unlockObject = ui::Node(e, root, "UnlockManager");
  auto* unlock = unlockObject->AddComponent<UnlockManager>();
  Popup u = MakePopup(e, root, "Unlock Window", {0, 0, 0}, 440, 460, 260);
  unlock->unlockWindow = u.controller;
  unlock->unlockTitleSprite = ui::Sprite(e, u.t, "Title", "tx_unlock", {0, 180, 0}, 300, 60, 262);
  unlock->unlockItemSprite = ui::Sprite(e, u.t, "Picture", "cat_face", {0, 80, 0}, 110, 110, 262);
  unlock->unlockItemName = ui::Label(e, u.t, "Name", {0, -10, 0}, 30, kText, "", 400, 262);
  unlock->unlockPowerText = ui::Label(e, u.t, "Text", {0, -70, 0}, 22, kText, "", 395, 262);
  unlock->okButton = ui::Button(e, u.t, "OK", "button_small", {0, -170, 0}, 160, 60, 263,
                                u.controller, "Close", "OK");
  unlock->animalOpenobj =
      ui::Button(e, u.t, "Go House", "button_house", {0, -170, 0}, 200, 60, 263, unlockObject,
                 "GoCage", MainManager::GetLanguageIsJapanese(true) ? "おうちへ" : "To the house");
  unlock->animalOpenobj->SetActive(false);
  m->unlockManager = unlock;
  m->readyWindowList.push_back(u.window);
}

void BuildMapButtons(engine::Engine& e, engine::Transform* root, StageSelectManager* m) {
  for (int k = 0; k < 2; ++k) {
    const char* method = k == 0 ? "SetPrevWorld" : "SetNextWorld";
    engine::UISprite* s = ui::Sprite(e, root, k == 0 ? "Prev World" : "Next World",
                                     k == 0 ? "button_prev" : "button_next",
                                     {k == 0 ? -215.0f : 215.0f, -420, 0}, 90, 90, 30);
    engine::GameObject* b = &s->gameObject();
    b->AddComponent<engine::UIBoxCollider>()->FitToWidget();
    auto* message = b->AddComponent<TouchMessage>();
    message->sendObjects.emplace_back(&m->gameObject(), method);
    message->nextSceneSame = true;
    (k == 0 ? m->prevWorldButton : m->nextWorldButton) = b;
  }
  m->rankingStarSprite =
      ui::Sprite(e, root, "Star Total Icon", "star_total", {-220, 350, 0}, 40, 40, 30);
  m->stageStarNum =
      ui::Label(e, root, "Star Total", {-150, 350, 0}, 26, {1, 1, 1, 1}, "0", 100, 31);
  auto* clouds = ui::Node(e, root, "Clouds")->AddComponent<StageSelectObjects>();
  clouds->cloud1 = ui::Sprite(e, root, "Cloud1", "object_1", {-170, 280, 0}, 120, 60, 5);
  clouds->cloud2 = ui::Sprite(e, root, "Cloud2", "object_2", {180, -330, 0}, 140, 70, 5);
  m->animeFilter = ui::Blocker(e, root, "Anime Filter", 300, 0);
}

// The map's diamond shop and life pack are the screen's shop.
void UseShop(const shop::ItemShopParts& parts) {
  MapNeeds& h = MapNeeds::Get();
  engine::Handle<MessageWindow> shopWindow(parts.shopWindow);
  h.openDiamondShop = [shopWindow] {
    if (MessageWindow* w = shopWindow.Get()) w->Open();
  };
  engine::Handle<BuyDiamondButton> life;
  for (BuyDiamondButton* b : parts.buttons) {
    if (b && b->itemType == BuyDiamondButton::ItemType::LifeUp) life = b;
  }
  h.openLifeShop = [life] {
    BuyDiamondButton* b = life.Get();
    if (!b) return false;
    b->OpenBuyWindow();
    return true;
  };
}

}  // namespace

void BuildStageSelect(engine::Engine& e) {
  engine::UIRoot* root = shell::AddScreen(e, {0.8f, 1, 0.85f, 1});
  // The page camera draws the map below this screen: the screen's own background gives way.
  if (engine::Transform* bg = root->transform().Find("Background"))
    bg->gameObject().SetActive(false);
  if (engine::Camera* cam = root->camera()) cam->clearColor = false;
  Header* header = shell::AddHeader(e, *root);
  shop::ItemShopParts shopParts = shop::AddItemShop(e, *root, header);
  UseShop(shopParts);
  events::AddEventWindow(e, *root, header);
  events::AddLoginBonus(e, *root, false);
  engine::Transform* bar = &header->gameObject().transform();
  header->diamondNumDummy =
      ui::Label(e, bar, "Diamond Num Dummy", {-35, 0, 0}, 24, {1, 0.9f, 0.5f, 1}, "", 80, 42);
  header->diamondNumDummy->gameObject().SetActive(false);
  shell::AddBackKey(e);

  engine::GameObject* managerObject = e.CreateObject("StageSelectManager");
  managerObject->SetActive(false);
  auto* manager = managerObject->AddComponent<StageSelectManager>();
  engine::Transform* t = &root->transform();
  BuildMapButtons(e, t, manager);
  BuildPlayLockWindow(e, t, manager);
  BuildReadyWindow(e, t, manager);
  BuildSmallWindows(e, t, manager);
  managerObject->SetActive(true);
}

}  // namespace scenes
