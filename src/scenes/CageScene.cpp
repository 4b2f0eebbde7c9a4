#include "scenes/CageScene.h"

#include <string>

#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIButton.h"
#include "engine/UIInput.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"
#include "foundation/TouchEventCamera.h"
#include "house/AchieveBase.h"
#include "house/AchieveManager.h"
#include "house/BowlManager.h"
#include "house/CageManager.h"
#include "house/CatManager.h"
#include "house/DangleToyManager.h"
#include "house/EmptyCollision.h"
#include "house/FurnitureManager.h"
#include "house/HouseRandom.h"
#include "house/NameInputWindow.h"
#include "house/StationaryMove.h"
#include "shell/Header.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/SceneChrome.h"
#include "shell/UiParts.h"
#include "shop/ItemShop.h"
#include "stage/UnlockManager.h"

namespace scenes {
namespace {

namespace ui = shell::ui;
using engine::Vector3;

const engine::Color kInk{0.3f, 0.2f, 0.15f, 1};
// Drawing order of the house: the background, then the room's furniture, then the cats, then
// the screen's own widgets (header, buttons, popups) in the root panel.
constexpr int kBackgroundPanel = -10, kRoomPanel = 1, kCatPanel = 2, kScreenPanel = 10;

bool Jp(bool button = false) {
  return MainManager::GetLanguageIsJapanese(button);
}

struct Built {
  engine::Engine& e;
  engine::Transform* root;
  engine::Transform* room;
  engine::Camera* camera;
  CageManager* house;
};

MessageWindow* TextPopup(engine::Engine& e, engine::Transform* parent, const std::string& name,
                         int depth, int height) {
  MessageWindow* popup = ui::Popup(e, parent, name, depth);
  engine::Transform* t = ui::PopupContent(popup);
  ui::Sprite(e, t, "Frame", "popup_frame", {}, 440, height, depth + 1);
  popup->textMesh = ui::Label(e, t, "Text", {0, 20, 0}, 24, kInk, "", 400, depth + 2);
  return popup;
}

void OkButton(engine::Engine& e, MessageWindow* popup, float y, int depth) {
  ui::Button(e, ui::PopupContent(popup), "OK", "button_small", {0, y, 0}, 150, 56, depth + 3,
             &popup->gameObject(), "Close", "OK");
}

// A piece of furniture the player can drag: the slot, its picture, its touch box.
FurnitureManager* Furniture(Built& b, const std::string& name, int category, Vector3 at, int depth,
                            bool draggable, bool always) {
  engine::GameObject* node = ui::Node(b.e, b.room, name, at);
  auto* slot = node->AddComponent<FurnitureManager>();
  slot->itemType = category;
  slot->always = always;
  engine::UISprite* sprite = ui::Sprite(b.e, &node->transform(), "Picture", "", {}, 10, 10, depth);
  slot->itemSprite = sprite;
  if (draggable) {
    auto* move = node->AddComponent<StationaryMove>();
    move->cageManager = b.house;
    move->camera = b.camera;
    move->stationarySpriteList.emplace_back(sprite);
    slot->stationaryMove = move;
    node->AddComponent<engine::UIBoxCollider>()->size = {120, 90, 0};
  }
  return slot;
}

void BuildRoom(Built& b) {
  CageManager* h = b.house;
  h->wall = Furniture(b, "Wall", 8, {0, 250, 0}, 1, false, true);
  h->window = Furniture(b, "Window", 9, {-120, 280, 0}, 2, false, false);
  h->curtain = Furniture(b, "Curtain", 6, {-120, 290, 0}, 3, false, false);
  h->floor = Furniture(b, "Floor", 5, {0, -150, 0}, 1, false, true);
  h->mat = Furniture(b, "Mat", 10, {0, -200, 0}, 2, false, false);

  // The empty floor: calling the cat by a double tap.
  engine::GameObject* floorTouch = ui::Node(b.e, b.room, "Empty Collision");
  floorTouch->AddComponent<engine::UIBoxCollider>()->size = {480, 800, 0};
  auto* empty = floorTouch->AddComponent<EmptyCollision>();
  empty->cageManager = h;
  empty->camera = b.camera;
  h->emptyCollision = empty;

  h->bed = Furniture(b, "Bed", 2, {-130, -60, 0}, 5, true, false);
  h->board = Furniture(b, "Board", 4, {170, -20, 0}, 5, true, false);

  // The attraction: a swing (back and seat) or a slide, with the cat riding the swing.
  FurnitureManager* toy = Furniture(b, "Toy", 12, {120, 60, 0}, 4, true, false);
  h->toy = toy;
  auto* layers = toy->gameObject().AddComponent<SwingSpriteChange>();
  layers->furnitureManager = toy;
  layers->swingSprite1 = toy->itemSprite;
  // The seat and the ride hang from the picture, so an attraction that is not placed shows none.
  engine::Transform* picture = &toy->itemSprite->transform();
  engine::UISprite* seat = ui::Sprite(b.e, picture, "Seat", "", {0, -30, 0}, 90, 60, 7);
  layers->swingSprite2 = seat;
  toy->stationaryMove->stationarySpriteList.emplace_back(seat);
  engine::GameObject* ride = ui::Node(b.e, picture, "Swing Ride", {0, 40, 0});
  ui::Sprite(b.e, &ride->transform(), "Rider", "", {0, -70, 0}, 96, 96, 8);
  auto* swing = ride->AddComponent<engine::Animation>();
  swing->AddClip(
      {"Swing",
       0,
       true,
       {{"localEulerAngles.z", {{0, 0}, {0.6f, 16}, {1.2f, 0}, {1.8f, -16}, {2.4f, 0}}}}});
  ride->SetActive(false);

  // The dangle decoration hangs from the top of the room; a tap shakes it.
  engine::GameObject* dangleNode = ui::Node(b.e, b.room, "Dangle", {-190, 330, 0});
  auto* dangle = dangleNode->AddComponent<DangleToyManager>();
  dangle->cageManager = h;
  engine::GameObject* pivot = ui::Node(b.e, &dangleNode->transform(), "Pivot");
  dangle->rotCenterObject = pivot;
  dangle->dangleToyObject = dangleNode;
  dangle->dangleSprite =
      ui::Sprite(b.e, &pivot->transform(), "Decoration", "", {0, -40, 0}, 60, 90, 6);
  dangle->toySprite =
      ui::Sprite(b.e, &pivot->transform(), "Toy", "dangle_toy", {0, -100, 0}, 36, 36, 6);
  dangleNode->AddComponent<engine::UIBoxCollider>()->size = {70, 140, 0};
  h->dangle = Furniture(b, "Dangle Slot", 11, {-190, 290, 0}, 6, false, false);

  // The bowl and its food.
  engine::GameObject* bowlNode = ui::Node(b.e, b.room, "Bowl", {110, -200, 0});
  auto* bowl = bowlNode->AddComponent<BowlManager>();
  bowl->cageManager = h;
  bowl->bowlObject = bowlNode;
  bowl->bowlSprite =
      ui::Sprite(b.e, &bowlNode->transform(), "Bowl Picture", "bowl_1", {}, 90, 50, 5);
  bowl->foodSprite =
      ui::Sprite(b.e, &bowlNode->transform(), "Food", "food_1_1", {0, 14, 0}, 70, 30, 6);
  bowl->foodSprite->setAlpha(0);
  auto* bowlMove = bowlNode->AddComponent<StationaryMove>();
  bowlMove->cageManager = h;
  bowlMove->camera = b.camera;
  bowlMove->stationarySpriteList = {bowl->bowlSprite, bowl->foodSprite};
  bowl->stationaryMove = bowlMove;
  bowlNode->AddComponent<engine::UIBoxCollider>()->size = {90, 60, 0};
  h->bowl = bowl;

  // The cats, drawn above the furniture; the template is cloned once when the house starts.
  engine::GameObject* cats = ui::Node(b.e, b.room, "Cats");
  cats->AddComponent<engine::UIPanel>()->depth = kCatPanel;
  CatManager* base = CatManager::Create(b.e, &cats->transform(), "Cat Base", 110, 0);
  base->cageManager = h;
  base->camera = b.camera;
  base->swingAnimation = ride;
  base->swingobj = &seat->gameObject();
  h->catBase = base;
}

void BuildStrokeTotal(Built& b) {
  engine::UISprite* frame =
      ui::Sprite(b.e, b.root, "Stroke Num", "stroke_num_frame", {-160, 340, 0}, 190, 56, 30);
  frame->setAlpha(0);
  b.house->strokeNumSprite = frame;
  b.house->strokeNumLabel =
      ui::Label(b.e, &frame->transform(), "Label", {20, 0, 0}, 26, kInk, "0", 120, 31);
}

void BuildPopups(Built& b) {
  CageManager* h = b.house;
  MessageWindow* notice = TextPopup(b.e, b.root, "Cat Over Window", 200, 240);
  OkButton(b.e, notice, -70, 200);
  h->catOverWindow = notice;

  MessageWindow* tired = TextPopup(b.e, b.root, "User Tired Window", 220, 240);
  OkButton(b.e, tired, -70, 220);
  h->userTiredWindow = tired;

  MessageWindow* tiredMax = TextPopup(b.e, b.root, "User Tired Max Window", 240, 320);
  engine::Transform* t = ui::PopupContent(tiredMax);
  tiredMax->textMesh->transform().localPosition.y = 50;
  engine::GameObject* buy = ui::Button(b.e, t, "Buy Life Button", "button_small", {0, -100, 0}, 230,
                                       60, 243, &h->gameObject(), "BuyLifeForStroke");
  h->buyLifeLabel = ui::Label(b.e, &buy->transform(), "Label", {}, 22, kInk, "", 220, 244);
  ui::Button(b.e, t, "Close Button", "button_close", {190, 130, 0}, 48, 48, 243,
             &tiredMax->gameObject(), "Close", "×");
  h->userTiredMaxWindow = tiredMax;
}

void BuildNameInput(Built& b) {
  MessageWindow* popup = ui::Popup(b.e, b.root, "Name Input Window", 260);
  engine::Transform* t = ui::PopupContent(popup);
  ui::Sprite(b.e, t, "Frame", "popup_frame", {}, 460, 300, 261);
  auto* window = popup->gameObject().AddComponent<NameInputWindow>();
  window->window = popup;
  window->titleText = ui::Label(b.e, t, "Title", {0, 100, 0}, 26, kInk, "", 420, 262);
  engine::UISprite* frame = ui::Sprite(b.e, t, "Input", "input_frame", {0, 20, 0}, 340, 56, 262);
  frame->gameObject().AddComponent<engine::UIBoxCollider>()->FitToWidget();
  auto* input = frame->gameObject().AddComponent<engine::UIInput>();
  input->label = ui::Label(b.e, &frame->transform(), "Text", {}, 26, kInk, "", 330, 263);
  window->inputName = input;
  window->noticeText =
      ui::Label(b.e, t, "Notice", {0, -35, 0}, 20, {0.8f, 0.2f, 0.2f, 1}, "", 420, 262);
  ui::Button(b.e, t, "OK", "button_small", {0, -100, 0}, 150, 56, 263, &popup->gameObject(),
             "SaveUserName", "OK");
  ui::Button(b.e, t, "Close Button", "button_close", {195, 120, 0}, 48, 48, 263,
             &popup->gameObject(), "Close", "×");
  b.house->nameInputWindow = window;
}

AchieveBase* AchieveFrame(engine::Engine& e, engine::Transform* parent, const std::string& name) {
  constexpr int d = 302;
  engine::GameObject* node = ui::Node(e, parent, name);
  auto* f = node->AddComponent<AchieveBase>();
  engine::Transform* t = &node->transform();
  ui::Sprite(e, t, "Frame", "achieve_frame", {}, 420, 86, d);
  f->itemSprite = ui::Sprite(e, t, "Item", "diamond", {-170, 0, 0}, 56, 56, d + 1);
  f->itemLabel = ui::Label(e, t, "Item Num", {-170, -32, 0}, 18, kInk, "", 70, d + 2);
  f->conditionLabel = ui::Label(e, t, "Condition", {-10, 16, 0}, 20, kInk, "", 250, d + 1);
  f->conditionNumLabel = ui::Label(e, t, "Condition Num", {-10, -18, 0}, 20, kInk, "", 250, d + 1);
  engine::GameObject* get =
      ui::Button(e, t, "Get Button", "button_small", {150, 0, 0}, 100, 50, d + 2, node, "GetItem");
  f->getButtonLabel = ui::Label(e, &get->transform(), "Label", {}, 20, kInk, "", 96, d + 3);
  f->getButton = get;
  f->clearLabel = &ui::Label(e, t, "Clear", {150, 0, 0}, 20, {0.2f, 0.55f, 0.25f, 1},
                             Jp() ? "達成済み" : "Cleared", 100, d + 2)
                       ->gameObject();
  return f;
}

void BuildAchievements(Built& b) {
  engine::GameObject* node = ui::Node(b.e, b.root, "AchieveManager");
  auto* m = node->AddComponent<AchieveManager>();
  b.house->achieveManager = m;
  MessageWindow* popup = ui::Popup(b.e, b.root, "Achieve Window", 290);
  engine::Transform* t = ui::PopupContent(popup);
  ui::Sprite(b.e, t, "Frame", "popup_frame", {}, 480, 720, 291);
  ui::Label(b.e, t, "Title", {0, 320, 0}, 30, kInk, Jp() ? "実績" : "Achievements", 400, 292);
  ui::Button(b.e, t, "Close Button", "button_close", {205, 320, 0}, 48, 48, 293,
             &popup->gameObject(), "Close", "×");
  m->achieveWindow = popup;
  engine::GameObject* clip = ui::Node(b.e, t, "Scroll Panel", {0, 0, -100});
  auto* panel = clip->AddComponent<engine::UIPanel>();
  panel->depth = kScreenPanel + 1;
  panel->clipping = true;
  panel->clipSize = {440, 600};
  clip->AddComponent<engine::UIScrollView>();
  m->panel = panel;
  m->limitTop = ui::Node(b.e, t, "Limit Top", {0, 340, 0});
  m->limitBottom = ui::Node(b.e, t, "Limit Bottom", {0, -340, 0});
  engine::Transform* rows = &clip->transform();
  m->frameBuilder = [&e = b.e](engine::Transform* parent, const std::string& name) {
    return AchieveFrame(e, parent, name);
  };
  AchieveBase* base = AchieveFrame(b.e, rows, "Achieve Base");
  base->transform().localPosition = {0, 250, 0};
  base->achieveManager = m;
  m->achieveBase = base;
  engine::GameObject* badge = ui::Node(b.e, b.root, "Achieve Badge", {-105, -415, 0});
  ui::Sprite(b.e, &badge->transform(), "Badge", "badge_disc", {}, 34, 34, 32);
  m->achieveNumLabelList.emplace_back(
      ui::Label(b.e, &badge->transform(), "Num", {}, 20, {1, 1, 1, 1}, "0", 34, 33));
  m->achieveNumObjectList.emplace_back(badge);
  badge->SetActive(false);

  MessageWindow* got = TextPopup(b.e, b.root, "Get Item Window", 320, 260);
  m->getItemSprite =
      ui::Sprite(b.e, ui::PopupContent(got), "Item", "diamond", {0, 40, 0}, 80, 80, 323);
  got->textMesh->transform().localPosition.y = -20;
  OkButton(b.e, got, -80, 320);
  m->getItemWindow = got;
}

void BuildAnnouncement(Built& b) {
  engine::GameObject* node = ui::Node(b.e, b.root, "UnlockManager");
  auto* unlock = node->AddComponent<UnlockManager>();
  MessageWindow* popup = ui::Popup(b.e, b.root, "Unlock Window", 340);
  engine::Transform* t = ui::PopupContent(popup);
  ui::Sprite(b.e, t, "Frame", "popup_frame", {}, 440, 420, 341);
  unlock->unlockWindow = &popup->gameObject();
  unlock->unlockTitleSprite = ui::Sprite(b.e, t, "Title", "tx_achieve", {0, 160, 0}, 300, 60, 342);
  unlock->unlockItemSprite = ui::Sprite(b.e, t, "Picture", "diamond", {0, 70, 0}, 100, 100, 342);
  unlock->unlockItemName = ui::Label(b.e, t, "Name", {0, -20, 0}, 30, kInk, "", 400, 342);
  unlock->unlockPowerText = ui::Label(b.e, t, "Text", {0, -75, 0}, 22, kInk, "", 395, 342);
  unlock->okButton = ui::Button(b.e, t, "OK", "button_small", {0, -160, 0}, 160, 60, 343,
                                &popup->gameObject(), "Close", "OK");
  b.house->unlockManager = unlock;
}

void BuildButtons(Built& b) {
  engine::GameObject* achieve = &b.house->achieveManager->gameObject();
  ui::Button(b.e, b.root, "Achieve Button", "button_achieve", {-150, -440, 0}, 200, 64, 30, achieve,
             "Open", Jp(true) ? "実績" : "Achievements");
  ui::Button(b.e, b.root, "Name Button", "button_name", {150, -440, 0}, 200, 64, 30,
             &b.house->gameObject(), "OpenNameInputWindow",
             Jp(true) ? "おうちの名前" : "House name");
}

}  // namespace

void BuildCage(engine::Engine& e) {
  HouseRandom::Seed(e.options().seed);
  engine::UIRoot* root = shell::AddScreen(e, {0.98f, 0.93f, 0.86f, 1});
  root->gameObject().GetComponent<engine::UIPanel>()->depth = kScreenPanel;
  if (engine::Transform* bg = root->transform().Find("Background"))
    bg->gameObject().AddComponent<engine::UIPanel>()->depth = kBackgroundPanel;
  engine::Camera* camera = root->camera();
  camera->gameObject().AddComponent<Velmora::SceneScript::Touch::TouchEventCamera>();

  engine::GameObject* manager = e.CreateObject("CageManager");
  manager->SetActive(false);
  auto* house = manager->AddComponent<CageManager>();
  house->catCamera = camera;
  engine::GameObject* roomNode = ui::Node(e, &root->transform(), "Room");
  roomNode->AddComponent<engine::UIPanel>()->depth = kRoomPanel;
  Built b{e, &root->transform(), &roomNode->transform(), camera, house};
  BuildRoom(b);
  BuildStrokeTotal(b);
  BuildAchievements(b);
  BuildButtons(b);
  shop::AddItemShop(e, *root, shell::AddHeader(e, *root));
  BuildPopups(b);
  BuildNameInput(b);
  BuildAnnouncement(b);
  shell::AddBackKey(e);
  manager->SetActive(true);
}

}  // namespace scenes
