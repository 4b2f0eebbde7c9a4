/*
 * Assembles the cat house screen: BuildCage makes the screen root, the room and a CageManager, and
 * the helpers hang objects under them and store pointers in the manager's fields. One Built value
 * on BuildCage's stack carries the shared state from helper to helper. The toy comes before the
 * cats that ride it, the achievements before the buttons that open them, the item shop before the
 * furniture shop that borrows its dialog. The manager's object is inactive throughout and switched
 * on last. Clicks are wired as a target object plus a method name in a string, so renaming such a
 * method means editing the string too.
 */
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
#include "events/EventScenes.h"
#include "foundation/TouchEventCamera.h"
#include "foundation/WidgetText.h"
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
#include "scenes/CageFamilyBuilder.h"
#include "scenes/CageHelpBuilder.h"
#include "scenes/CageMenuBuilder.h"
#include "scenes/CageShelfBuilder.h"
#include "scenes/CageTutorialBuilder.h"
#include "shell/Header.h"
#include "shell/HelpManager.h"
#include "shell/LocalText.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/SceneChrome.h"
#include "shell/UiBuilder.h"
#include "shop/FurnitureShop.h"
#include "shop/ItemShop.h"
#include "stage/UnlockManager.h"

namespace scenes {
namespace {

using engine::Vector3;

// Shared text colour of the labels in this scene. The exceptions set their own colour where they
// are made: the red notice in the name popup, the green mark on a finished achievement and the
// white number on the badge.
const engine::Color kInk{0.3f, 0.2f, 0.15f, 1};
// Drawing order of the house: the background, then the room's furniture, then the cats, then
// the screen's own widgets (header, buttons, popups) in the root panel.
constexpr int kBackgroundPanel = -10, kRoomPanel = 1, kCatPanel = 2, kScreenPanel = 10;

// The flag goes straight through to GetLanguageIsJapanese: the captions in BuildButtons pass true,
// the other texts leave it false. The choice is made while the scene is built and only the chosen
// string is handed on, unlike LocalButton, which is given both words.
bool Jp(bool button = false) {
  return MainManager::GetLanguageIsJapanese(button);
}

// Context for the builders of one BuildCage call. It is filled by position there, so the order of
// the members must match that initialiser. It owns none of the scene objects it points to, and it
// dies when BuildCage returns, so a callback that outlives the build must not capture it.
struct Built {
  engine::Engine& e;
  shell::UiBuilder ui;
  engine::Transform* root;
  engine::Transform* room;
  engine::Camera* camera;
  CageManager* house;
};

// Makes a notice box with empty text for its owner to fill through textMesh. It stacks upwards
// from the given depth: at 200 the frame is 201 and the text 202, and OkButton adds its button at
// 203. Callers therefore have to leave a gap between the depths of two popups.
MessageWindow* TextPopup(engine::Engine& e, engine::Transform* parent, const std::string& name,
                         int depth, int height) {
  const shell::UiBuilder ui{e};
  MessageWindow* popup = ui.Popup(parent, {.name = name, .depth = depth});
  engine::Transform* t = shell::PopupContent(popup);
  ui.Sprite(t,
            {.name = "Frame", .sprite = "popup_frame", .size = {440, height}, .depth = depth + 1});
  popup->textMesh = ui.Label(t, {.name = "Text",
                                 .text = "",
                                 .pos = {0, 20, 0},
                                 .fontSize = 24,
                                 .width = 400,
                                 .depth = depth + 2,
                                 .color = kInk});
  // The notices run to several lines (the tired cat's to five in English): the box grows to
  // them around its middle, so the words keep their size.
  popup->textMesh.Get()->overflow = engine::UILabel::Overflow::ResizeHeight;
  return popup;
}

// Pass the same depth the popup was made with: the button goes 3 above it, over the frame (+1) and
// the text (+2). The click calls Close on the popup's own object, so no further wiring is needed.
void OkButton(engine::Engine& e, MessageWindow* popup, float y, int depth) {
  const shell::UiBuilder ui{e};
  shell::LocalButton(ui, shell::PopupContent(popup),
                     {.name = "OK",
                      .sprite = "button_small",
                      .pos = {0, y, 0},
                      .size = {150, 56},
                      .depth = depth + 3,
                      .target = &popup->gameObject(),
                      .method = "Close"},
                     "とじる", "OK");
}

// A piece of furniture the player can drag: the slot, its picture, its touch box.
FurnitureManager* Furniture(Built& b, const std::string& name, int category, Vector3 at, int depth,
                            bool draggable, bool always) {
  const shell::UiBuilder& ui = b.ui;
  engine::GameObject* node = ui.Node(b.room, {.name = name, .pos = at});
  auto* slot = node->AddComponent<FurnitureManager>();
  slot->itemType = category;
  slot->always = always;
  engine::UISprite* sprite = ui.Sprite(
      &node->transform(), {.name = "Picture", .sprite = "", .size = {10, 10}, .depth = depth});
  slot->itemSprite = sprite;
  // A fixed piece gets neither a mover nor a touch box, and its stationaryMove is not set here.
  // Code that reaches through stationaryMove, as BuildToy does, must have asked for a draggable
  // piece.
  if (draggable) {
    auto* move = node->AddComponent<StationaryMove>();
    move->cageManager = b.house;
    move->camera = b.camera;
    // The list names the sprites that belong to this piece. It starts with the picture alone; a
    // piece made of more parts has to append the others, as BuildToy does with the seat.
    move->stationarySpriteList.emplace_back(sprite);
    slot->stationaryMove = move;
    // The box sits on the slot's node, not on the picture, and stays 120 by 90 whatever size the
    // picture is later given.
    node->AddComponent<engine::UIBoxCollider>()->size = {120, 90, 0};
  }
  return slot;
}

// Depths inside the room's panel: walls and floor, what hangs on them, the curtain, the
// attraction, the standing furniture, the decorations and the food, then the swing's seat and
// its rider; the cats draw in a panel of their own above all of it.
constexpr int kWallDepth = 1, kFittingDepth = 2, kCurtainDepth = 3, kToyDepth = 4,
              kFurnitureDepth = 5, kDecorDepth = 6, kSeatDepth = 7, kRiderDepth = 8, kCatDepth = 0;

// Carries the two parts of the attraction that the cat template needs from BuildToy to BuildCats:
// the node that is animated and the seat's sprite.
struct Swing {
  engine::GameObject* ride;
  engine::UISprite* seat;
};

// Fills the manager's slots for the fixed pieces, the bare floor's touch area and the two pieces
// of standing furniture. The number after each name is the slot's itemType, and it has to agree
// with the field the slot is stored in. Only the wall and the floor pass true for always.
void BuildFurniture(Built& b) {
  const shell::UiBuilder& ui = b.ui;
  CageManager* h = b.house;
  // The floor reaches as high as the cats may walk (their walls let a grown cat's middle up to
  // 220, its feet some 45 lower), so a cat never stands on the wallpaper; the wall is the band
  // above it, under the bar.
  h->wall = Furniture(b, "Wall", 8, {0, 295, 0}, kWallDepth, false, true);
  // The window and its curtain share x -120 and nearly the same height, so their depths decide the
  // overlap: the curtain at 3 draws over the window at 2, and both over the wall at 1.
  h->window = Furniture(b, "Window", 9, {-120, 280, 0}, kFittingDepth, false, false);
  h->curtain = Furniture(b, "Curtain", 6, {-120, 290, 0}, kCurtainDepth, false, false);
  h->floor = Furniture(b, "Floor", 5, {0, -105, 0}, kWallDepth, false, true);
  h->mat = Furniture(b, "Mat", 10, {0, -200, 0}, kFittingDepth, false, false);

  // The empty floor: calling the cat by a double tap.
  engine::GameObject* floorTouch = ui.Node(b.room, {.name = "Empty Collision"});
  // The box spans -240 to 240 across and -400 to 400 up, so it overlaps the touch boxes of the
  // bed, board, toy, bowl and dangle. Moving or enlarging one of those keeps it over this area,
  // not beside it.
  floorTouch->AddComponent<engine::UIBoxCollider>()->size = {480, 800, 0};
  auto* empty = floorTouch->AddComponent<EmptyCollision>();
  empty->cageManager = h;
  empty->camera = b.camera;
  // The room is the panel a floor drag would pan; taps are measured from where it stands.
  empty->panelList.emplace_back(b.room->gameObject().GetComponent<engine::UIPanel>());
  h->emptyCollision = empty;

  // These two pass draggable, so each gets a StationaryMove tied to the same house and camera and
  // a touch box of its own.
  h->bed = Furniture(b, "Bed", 2, {-130, -60, 0}, kFurnitureDepth, true, false);
  h->board = Furniture(b, "Board", 4, {170, -20, 0}, kFurnitureDepth, true, false);
}

// The attraction: a swing (back and seat) or a slide, with the cat riding the swing.
Swing BuildToy(Built& b) {
  const shell::UiBuilder& ui = b.ui;
  CageManager* h = b.house;
  // Draggable must stay true here: the seat is added to toy->stationaryMove further down, and that
  // pointer is set only for draggable pieces.
  FurnitureManager* toy = Furniture(b, "Toy", 12, {120, 60, 0}, kToyDepth, true, false);
  h->toy = toy;
  // Keeps the two layers of the attraction together: the first is the slot's ordinary picture, the
  // second the seat made next. They are separate sprites so that other things can be drawn between
  // them.
  auto* layers = toy->gameObject().AddComponent<SwingSpriteChange>();
  layers->furnitureManager = toy;
  layers->swingSprite1 = toy->itemSprite;
  // The seat and the ride hang from the picture, so an attraction that is not placed shows none.
  engine::Transform* picture = &toy->itemSprite->transform();
  // With the back at depth 4 and the seat at 7, standing furniture (5) and decorations (6) draw in
  // front of the back but behind the seat, and the rider at 8 sits over the seat.
  engine::UISprite* seat = ui.Sprite(
      picture,
      {.name = "Seat", .sprite = "", .pos = {0, -30, 0}, .size = {90, 60}, .depth = kSeatDepth});
  layers->swingSprite2 = seat;
  // The seat joins the picture in the mover's list, so that the mover knows both layers as one
  // piece.
  toy->stationaryMove->stationarySpriteList.emplace_back(seat);
  // This node is the point the rider swings around. It stands 40 above the picture's middle and
  // the rider hangs 70 below it, so at rest the rider is at 40 - 70 = -30, the same height as the
  // seat. Changing one of the three numbers lifts the rider off the seat.
  engine::GameObject* ride = ui.Node(picture, {.name = "Swing Ride", .pos = {0, 40, 0}});
  ui.Sprite(
      &ride->transform(),
      {.name = "Rider", .sprite = "", .pos = {0, -70, 0}, .size = {96, 96}, .depth = kRiderDepth});
  auto* swing = ride->AddComponent<engine::Animation>();
  // The curve turns the ride node about z: 16 degrees one way at 0.6 s, upright at 1.2 s, 16 the
  // other way at 1.8 s, upright again at 2.4 s. It starts and ends on 0, so a repeat joins without
  // a jump. At 16 degrees the rider, 70 below the node, is about 19 units to the side. The seat is
  // not a child of this node and does not turn with it.
  swing->AddClip(
      {"Swing",
       0,
       true,
       {{"localEulerAngles.z", {{0, 0}, {0.6f, 16}, {1.2f, 0}, {1.8f, -16}, {2.4f, 0}}}}});
  // The ride starts hidden, rider included. The cat template receives this node as its
  // swingAnimation, so switching it on is left to the code that uses it.
  ride->SetActive(false);
  return {ride, seat};
}

// The dangle decoration hangs from the top of the room; a tap shakes it.
void BuildDangle(Built& b) {
  const shell::UiBuilder& ui = b.ui;
  CageManager* h = b.house;
  engine::GameObject* dangleNode = ui.Node(b.room, {.name = "Dangle", .pos = {-190, 330, 0}});
  auto* dangle = dangleNode->AddComponent<DangleToyManager>();
  dangle->cageManager = h;
  // The pivot stands at the hanging point and both pictures are its children, the decoration 40
  // below and the toy 100 below. Turning this one node therefore swings them together around the
  // top, not each around its own middle.
  engine::GameObject* pivot = ui.Node(&dangleNode->transform(), {.name = "Pivot"});
  dangle->rotCenterObject = pivot;
  dangle->dangleToyObject = dangleNode;
  dangle->dangleSprite = ui.Sprite(&pivot->transform(), {.name = "Decoration",
                                                         .sprite = "",
                                                         .pos = {0, -40, 0},
                                                         .size = {60, 90},
                                                         .depth = kDecorDepth});
  dangle->toySprite = ui.Sprite(&pivot->transform(), {.name = "Toy",
                                                      .sprite = "dangle_toy",
                                                      .pos = {0, -100, 0},
                                                      .size = {36, 36},
                                                      .depth = kDecorDepth});
  // The touch box is on the outer node, not on the pivot, so it keeps still while the pictures
  // swing.
  dangleNode->AddComponent<engine::UIBoxCollider>()->size = {70, 140, 0};
  // The furniture slot names the same picture: one decoration, which swings as a whole.
  auto* slot = ui.Node(b.room, {.name = "Dangle Slot"})->AddComponent<FurnitureManager>();
  // The slot is made by hand instead of through Furniture(), which would create a second picture.
  // It gets no mover and no touch box, so the decoration cannot be dragged; taps go to the node
  // above.
  slot->itemType = 11;
  slot->itemSprite = dangle->dangleSprite;
  h->dangle = slot;
}

// The bowl and its food.
void BuildBowl(Built& b) {
  const shell::UiBuilder& ui = b.ui;
  CageManager* h = b.house;
  engine::GameObject* bowlNode = ui.Node(b.room, {.name = "Bowl", .pos = {110, -200, 0}});
  // A panel of the room's own depth, so it sorts among the furniture as before, which the
  // tutorial's bowl highlight lifts over the filters.
  bowlNode->AddComponent<engine::UIPanel>()->depth = kRoomPanel;
  // The bowl is run by a BowlManager and not by a furniture slot, so the drag parts that
  // Furniture() would add (mover, camera, touch box) are repeated here by hand. A change to the
  // drag wiring has to be made in both places.
  auto* bowl = bowlNode->AddComponent<BowlManager>();
  bowl->cageManager = h;
  bowl->bowlObject = bowlNode;
  bowl->bowlSprite = ui.Sprite(
      &bowlNode->transform(),
      {.name = "Bowl Picture", .sprite = "bowl_1", .size = {90, 50}, .depth = kFurnitureDepth});
  bowl->foodSprite = ui.Sprite(&bowlNode->transform(), {.name = "Food",
                                                        .sprite = "food_1_1",
                                                        .pos = {0, 14, 0},
                                                        .size = {70, 30},
                                                        .depth = kDecorDepth});
  // The food starts fully transparent, so the bowl looks empty until something raises the alpha.
  // Its depth is one above the bowl's, so it shows on top of the rim once visible.
  bowl->foodSprite->setAlpha(0);
  auto* bowlMove = bowlNode->AddComponent<StationaryMove>();
  bowlMove->cageManager = h;
  bowlMove->camera = b.camera;
  // Bowl and food are both listed, like the back and seat of the toy, because they are separate
  // sprites that make up one draggable piece.
  bowlMove->stationarySpriteList = {bowl->bowlSprite, bowl->foodSprite};
  bowl->stationaryMove = bowlMove;
  bowlNode->AddComponent<engine::UIBoxCollider>()->size = {90, 60, 0};
  h->bowl = bowl;
}

// The cats, drawn above the furniture; the template is cloned once when the house starts.
void BuildCats(Built& b, const Swing& swing) {
  const shell::UiBuilder& ui = b.ui;
  CageManager* h = b.house;
  engine::GameObject* cats = ui.Node(b.room, {.name = "Cats"});
  // The cats' panel is one above the room's, so a cat's depth is compared only with depths inside
  // this panel. That is why kCatDepth can be 0 and still draw over furniture at 5 or a rider at 8.
  cats->AddComponent<engine::UIPanel>()->depth = kCatPanel;
  CatManager* base = CatManager::Create(b.e, &cats->transform(), "Cat Base", 110, kCatDepth);
  base->cageManager = h;
  base->camera = b.camera;
  // The template has to know the swing before it is cloned, so the toy must already exist when the
  // cats are built. The ride goes in as the animated object, the seat as the plain one.
  base->swingAnimation = swing.ride;
  base->swingobj = &swing.seat->gameObject();
  h->catBase = base;
}

// Only one dependency is passed between these calls: the Swing from BuildToy that BuildCats needs.
// The shelves are given the fitting depth, so they share a layer with the window and the mat, over
// the wall and under the curtain.
void BuildRoom(Built& b) {
  BuildFurniture(b);
  BuildWallShelves(b.ui, b.room, kFittingDepth);
  Swing swing = BuildToy(b);
  BuildDangle(b);
  BuildBowl(b);
  BuildCats(b, swing);
}

// The stroke total sits below the header's cat count, its caption beside the number, so a
// number never shows on its own.
void BuildStrokeTotal(Built& b) {
  const shell::UiBuilder& ui = b.ui;
  engine::UISprite* frame = ui.Sprite(b.root, {.name = "Stroke Num",
                                               .sprite = "stroke_num_frame",
                                               .pos = {-150, 280, 0},
                                               .size = {220, 56},
                                               .depth = 30});
  // The frame, the caption and the number are each made transparent on their own. The manager
  // keeps the frame and the number; the caption is stored nowhere and can be reached only as a
  // child of the frame.
  frame->setAlpha(0);
  b.house->strokeNumSprite = frame;
  // The caption takes -100 to 0 and the number 2 to 102, which just fits a frame reaching from
  // -110 to 110. Widening either one makes them run into each other or over the rim.
  engine::UILabel* caption = ui.Label(&frame->transform(), {.name = "Caption",
                                                            .text = Jp() ? "なで回数" : "Stroke",
                                                            .pos = {-50, 0, 0},
                                                            .fontSize = 20,
                                                            .width = 100,
                                                            .depth = 31,
                                                            .color = kInk});
  caption->setAlpha(0);
  b.house->strokeNumLabel = ui.Label(&frame->transform(), {.name = "Label",
                                                           .text = "0",
                                                           .pos = {52, 0, 0},
                                                           .fontSize = 26,
                                                           .width = 100,
                                                           .depth = 31,
                                                           .color = kInk});
  b.house->strokeNumLabel->setAlpha(0);
}

// The three notices are 20 apart in depth (200, 220, 240), and a notice with its button and label
// takes up to 4 above its base, so their layers never mix. The name popup follows at 260.
void BuildPopups(Built& b) {
  const shell::UiBuilder& ui = b.ui;
  CageManager* h = b.house;
  MessageWindow* notice = TextPopup(b.e, b.root, "Cat Over Window", 200, 240);
  OkButton(b.e, notice, -70, 200);
  h->catOverWindow = notice;

  MessageWindow* tired = TextPopup(b.e, b.root, "User Tired Window", 220, 240);
  OkButton(b.e, tired, -70, 220);
  h->userTiredWindow = tired;

  MessageWindow* tiredMax = TextPopup(b.e, b.root, "User Tired Max Window", 240, 320);
  engine::Transform* t = shell::PopupContent(tiredMax);
  // Five lines in English: their top stays under the ×, their bottom over the button.
  tiredMax->textMesh->transform().localPosition.y = 40;
  // This button calls the house itself, not the popup, so the click does not close the window by
  // this wiring; the close button below is the one aimed at the popup.
  engine::GameObject* buy = ui.Button(t, {.name = "Buy Life Button",
                                          .sprite = "button_small",
                                          .pos = {0, -100, 0},
                                          .size = {230, 60},
                                          .depth = 243,
                                          .target = &h->gameObject(),
                                          .method = "BuyLifeForStroke"});
  // The label is made separately, without a caption on the button, so that the house can hold it
  // and write its text later.
  h->buyLifeLabel = ui.Label(
      &buy->transform(),
      {.name = "Label", .text = "", .fontSize = 22, .width = 220, .depth = 244, .color = kInk});
  ui.Button(t, {.name = "Close Button",
                .sprite = "button_close",
                .pos = {190, 130, 0},
                .size = {48, 48},
                .depth = 243,
                .target = &tiredMax->gameObject(),
                .method = "Close",
                .caption = "×"});
  h->userTiredMaxWindow = tiredMax;
}

}  // namespace

// Kept out of the unnamed namespaces around it so that other screens can call it. The
// NameInputWindow component is added to the popup's own object, and both buttons address that
// object by method name. Nothing here ties the window to the cat house; the caller stores the
// returned pointer, as BuildCage does. Leave room above the depth passed in, since layers go up to
// at least depth + 3.
NameInputWindow* AddNameInputWindow(engine::Engine& e, engine::Transform* parent, int depth) {
  const shell::UiBuilder ui{e};
  MessageWindow* popup = ui.Popup(parent, {.name = "Name Input Window", .depth = depth});
  engine::Transform* t = shell::PopupContent(popup);
  ui.Sprite(t, {.name = "Frame", .sprite = "popup_frame", .size = {460, 300}, .depth = depth + 1});
  auto* window = popup->gameObject().AddComponent<NameInputWindow>();
  window->window = popup;
  // Clear of the × in the corner.
  window->titleText = ui.Label(t, {.name = "Title",
                                   .text = "",
                                   .pos = {0, 100, 0},
                                   .fontSize = 26,
                                   .width = 330,
                                   .depth = depth + 2,
                                   .color = kInk});
  engine::UISprite* frame = ui.Sprite(t, {.name = "Input",
                                          .sprite = "input_frame",
                                          .pos = {0, 20, 0},
                                          .size = {400, 56},
                                          .depth = depth + 2});
  // The box takes its size from the sprite on the same object, so it has to be added after the
  // sprite has been given its 400 by 56.
  frame->gameObject().AddComponent<engine::UIBoxCollider>()->FitToWidget();
  auto* input = frame->gameObject().AddComponent<engine::UIInput>();
  // "&" and "_" are cut as they are typed.
  frame->gameObject().AddComponent<UIInputCheckIllegal>();
  // Inserted at the front, not appended, so the check runs before handlers already in the list and
  // they see the text after the cut. The component added just above must be on this object,
  // because the handler finds it by name.
  input->onChange.insert(input->onChange.begin(), {&frame->gameObject(), "CheckIllegal"});
  // Wide enough for the hint ("10文字以内で入力してください") on one line.
  input->label = ui.Label(&frame->transform(), {.name = "Text",
                                                .text = "",
                                                .fontSize = 24,
                                                .width = 390,
                                                .depth = depth + 3,
                                                .color = kInk});
  window->inputName = input;
  // Kept as a label of its own, in red between the field and the button, so that a message can
  // appear without touching the title or the typed text.
  window->noticeText = ui.Label(t, {.name = "Notice",
                                    .text = "",
                                    .pos = {0, -35, 0},
                                    .fontSize = 20,
                                    .width = 420,
                                    .depth = depth + 2,
                                    .color = engine::Color{0.8f, 0.2f, 0.2f, 1}});
  shell::LocalButton(ui, t,
                     {.name = "OK",
                      .sprite = "button_small",
                      .pos = {0, -100, 0},
                      .size = {150, 56},
                      .depth = depth + 3,
                      .target = &popup->gameObject(),
                      .method = "SaveUserName"},
                     "決定", "OK");
  // In the corner, clear of the frame's rim.
  ui.Button(t, {.name = "Close Button",
                .sprite = "button_close",
                .pos = {190, 108, 0},
                .size = {48, 48},
                .depth = depth + 3,
                .target = &popup->gameObject(),
                .method = "Close",
                .caption = "×"});
  return window;
}

namespace {

// Makes one row of the achievement list. It serves both the template row and the rows made later
// through frameBuilder, so a layout change here reaches both. The achieveManager field is not set
// here; whoever calls it must do that, as BuildAchievements does for the template.
AchieveBase* AchieveFrame(engine::Engine& e, engine::Transform* parent, const std::string& name) {
  const shell::UiBuilder ui{e};
  // The row uses depths 302 to 305: frame, then picture and condition, then count, button and
  // clear mark, then the button's text.
  constexpr int d = 302;
  engine::GameObject* node = ui.Node(parent, {.name = name});
  auto* f = node->AddComponent<AchieveBase>();
  engine::Transform* t = &node->transform();
  ui.Sprite(t, {.name = "Frame", .sprite = "achieve_frame", .size = {420, 86}, .depth = d});
  f->itemSprite = ui.Sprite(t, {.name = "Item",
                                .sprite = "diamond",
                                .pos = {-170, 10, 0},
                                .size = {50, 50},
                                .depth = d + 1});
  // The count stands under the reward, clear of the frame's rim.
  f->itemLabel = ui.Label(t, {.name = "Item Num",
                              .text = "",
                              .pos = {-170, -25, 0},
                              .fontSize = 18,
                              .width = 70,
                              .depth = d + 2,
                              .color = kInk});
  // The condition and its count keep between the reward and the Get button; a long one shrinks.
  f->conditionLabel = ui.Label(t, {.name = "Condition",
                                   .text = "",
                                   .pos = {-25, 16, 0},
                                   .fontSize = 20,
                                   .width = 230,
                                   .depth = d + 1,
                                   .color = kInk});
  // Same centre and width as the condition above: 230 around -25 runs from -140 to 90, between the
  // picture, which ends at -145, and the button, which begins at 100.
  f->conditionNumLabel = ui.Label(t, {.name = "Condition Num",
                                      .text = "",
                                      .pos = {-25, -18, 0},
                                      .fontSize = 20,
                                      .width = 230,
                                      .depth = d + 1,
                                      .color = kInk});
  // The target is this row's own node, where its AchieveBase sits, so a click claims that row's
  // reward and no other.
  engine::GameObject* get = ui.Button(t, {.name = "Get Button",
                                          .sprite = "button_small",
                                          .pos = {150, 0, 0},
                                          .size = {100, 50},
                                          .depth = d + 2,
                                          .target = node,
                                          .method = "GetItem"});
  f->getButtonLabel = ui.Label(
      &get->transform(),
      {.name = "Label", .text = "", .fontSize = 20, .width = 96, .depth = d + 3, .color = kInk});
  f->getButton = get;
  // The mark stands exactly where the Get button does, so the two would overlap if both were
  // visible. Neither is hidden here; both are kept as game objects so that the row can switch
  // them.
  f->clearLabel = &ui.Label(t, {.name = "Clear",
                                .text = Jp() ? "達成済み" : "Cleared",
                                .pos = {150, 0, 0},
                                .fontSize = 20,
                                .width = 100,
                                .depth = d + 2,
                                .color = engine::Color{0.2f, 0.55f, 0.25f, 1}})
                       ->gameObject();
  return f;
}

// Must run before BuildButtons, which dereferences the manager stored in the house here. The
// manager lives on a node of its own under the root and not inside the popup it opens.
void BuildAchievements(Built& b) {
  const shell::UiBuilder& ui = b.ui;
  engine::GameObject* node = ui.Node(b.root, {.name = "AchieveManager"});
  auto* m = node->AddComponent<AchieveManager>();
  b.house->achieveManager = m;
  MessageWindow* popup = ui.Popup(b.root, {.name = "Achieve Window", .depth = 290});
  engine::Transform* t = shell::PopupContent(popup);
  ui.Sprite(t, {.name = "Frame", .sprite = "popup_frame", .size = {480, 720}, .depth = 291});
  ui.Label(t, {.name = "Title",
               .text = Jp() ? "実績" : "Achievements",
               .pos = {0, 320, 0},
               .fontSize = 30,
               .width = 400,
               .depth = 292,
               .color = kInk});
  ui.Button(t, {.name = "Close Button",
                .sprite = "button_close",
                .pos = {205, 320, 0},
                .size = {48, 48},
                .depth = 293,
                .target = &popup->gameObject(),
                .method = "Close",
                .caption = "×"});
  m->achieveWindow = popup;
  engine::GameObject* clip = ui.Node(t, {.name = "Scroll Panel", .pos = {0, 0, -100}});
  auto* panel = clip->AddComponent<engine::UIPanel>();
  // One above the root panel, because the rows need a clipped panel of their own. The 440 by 600
  // window lies inside the 480 by 720 frame and is wide enough for a row of 420.
  panel->depth = kScreenPanel + 1;
  panel->clipping = true;
  panel->clipSize = {440, 600};
  clip->AddComponent<engine::UIScrollView>();
  m->panel = panel;
  // The limits hang from the popup, not from the scrolled panel, so they stay put while the rows
  // move. They stand at 340 and -340, 40 beyond the clipped edges at 300 and -300.
  m->limitTop = ui.Node(t, {.name = "Limit Top", .pos = {0, 340, 0}});
  m->limitBottom = ui.Node(t, {.name = "Limit Bottom", .pos = {0, -340, 0}});
  engine::Transform* rows = &clip->transform();
  // AchieveFrame is private to this file, so the manager gets it as a function. The capture refers
  // to the engine itself and not to b, which is gone once BuildCage returns; the function may
  // therefore be called for as long as the engine lives.
  m->frameBuilder = [&e = b.e](engine::Transform* parent, const std::string& name) {
    return AchieveFrame(e, parent, name);
  };
  AchieveBase* base = AchieveFrame(b.e, rows, "Achieve Base");
  // A row is 86 high, so at 250 the first one covers 207 to 293 and sits just under the clipped
  // top edge at 300.
  base->transform().localPosition = {0, 250, 0};
  base->achieveManager = m;
  m->achieveBase = base;
  MessageWindow* got = TextPopup(b.e, b.root, "Get Item Window", 320, 260);
  m->getItemSprite = ui.Sprite(
      shell::PopupContent(got),
      {.name = "Item", .sprite = "diamond", .pos = {0, 40, 0}, .size = {80, 80}, .depth = 323});
  // TextPopup puts the text at 20, where the picture now covers 0 to 80. Moving its middle to -20
  // keeps a short line clear of the picture and above the button at -80.
  got->textMesh->transform().localPosition.y = -20;
  OkButton(b.e, got, -80, 320);
  m->getItemWindow = got;
}

// Fills an UnlockManager on its own node and hands it to the house. The window's base depth of 340
// is above the other popups made in this file, so an announcement also covers the achievement list
// (290) and its reward notice (320).
void BuildAnnouncement(Built& b) {
  const shell::UiBuilder& ui = b.ui;
  engine::GameObject* node = ui.Node(b.root, {.name = "UnlockManager"});
  auto* unlock = node->AddComponent<UnlockManager>();
  MessageWindow* popup = ui.Popup(b.root, {.name = "Unlock Window", .depth = 340});
  engine::Transform* t = shell::PopupContent(popup);
  ui.Sprite(t, {.name = "Frame", .sprite = "popup_frame", .size = {440, 420}, .depth = 341});
  unlock->unlockWindow = &popup->gameObject();
  unlock->unlockTitleSprite = ui.Sprite(t, {.name = "Title",
                                            .sprite = "tx_achieve",
                                            .pos = {0, 160, 0},
                                            .size = {300, 60},
                                            .depth = 342});
  unlock->unlockItemSprite = ui.Sprite(t, {.name = "Picture",
                                           .sprite = "diamond",
                                           .pos = {0, 70, 0},
                                           .size = {100, 100},
                                           .depth = 342});
  unlock->unlockItemName = ui.Label(t, {.name = "Name",
                                        .text = "",
                                        .pos = {0, -20, 0},
                                        .fontSize = 30,
                                        .width = 400,
                                        .depth = 342,
                                        .color = kInk});
  unlock->unlockPowerText = ui.Label(t, {.name = "Text",
                                         .text = "",
                                         .pos = {0, -75, 0},
                                         .fontSize = 22,
                                         .width = 395,
                                         .depth = 342,
                                         .color = kInk});
  // The button is kept as well as wired, so the manager can reach it directly; the click by itself
  // only closes the popup.
  unlock->okButton = shell::LocalButton(ui, t,
                                        {.name = "OK",
                                         .sprite = "button_small",
                                         .pos = {0, -160, 0},
                                         .size = {160, 60},
                                         .depth = 343,
                                         .target = &popup->gameObject(),
                                         .method = "Close"},
                                        "とじる", "OK");
  b.house->unlockManager = unlock;
}

// The count of achievements to claim rides on their button's corner, so it comes and goes with
// the button (hidden until the house tutorial is over).
void BuildAchieveBadge(Built& b, engine::GameObject* button) {
  const shell::UiBuilder& ui = b.ui;
  // Reads the manager that BuildAchievements stored in the house, so that step must come first.
  AchieveManager* m = b.house->achieveManager.Get();
  // The button is 160 by 60, so its upper right corner is at (80, 30). A disc of 34 centred on
  // (65, 25) covers 48 to 82 and 8 to 42, and so sticks out slightly over that corner.
  engine::GameObject* badge =
      ui.Node(&button->transform(), {.name = "Achieve Badge", .pos = {65, 25, 0}});
  ui.Sprite(&badge->transform(),
            {.name = "Badge", .sprite = "badge_disc", .size = {34, 34}, .depth = 32});
  // The number and its badge go into two separate lists, one entry each, so equal positions belong
  // together. Another badge has to be added to both lists in the same order.
  m->achieveNumLabelList.emplace_back(
      ui.Label(&badge->transform(), {.name = "Num",
                                     .text = "0",
                                     .fontSize = 20,
                                     .width = 34,
                                     .depth = 33,
                                     .color = engine::Color{1, 1, 1, 1}}));
  m->achieveNumObjectList.emplace_back(badge);
  badge->SetActive(false);
}

void BuildButtons(Built& b) {
  const shell::UiBuilder& ui = b.ui;
  engine::GameObject* achieve = &b.house->achieveManager->gameObject();
  // BuildCage looks this button up by the name "Achieve Button" to give it to the header. If the
  // name changes here alone, that lookup finds nothing and the header is silently left without the
  // button.
  engine::GameObject* achieveButton =
      ui.Button(b.root, {.name = "Achieve Button",
                         .sprite = "button_achieve",
                         .pos = {-170, -440, 0},
                         .size = {160, 60},
                         .depth = 30,
                         .target = achieve,
                         .method = "Open",
                         .caption = Jp(true) ? "実績" : "Achievements"});
  BuildAchieveBadge(b, achieveButton);
  // The footer's three buttons cover -250 to -90, -75 to 75 and 90 to 250, which leaves gaps of
  // 15. A wider button or a fourth one means placing the whole row again.
  ui.Button(b.root, {.name = "Cat Select Button",
                     .sprite = "button_animal",
                     .pos = {0, -440, 0},
                     .size = {150, 60},
                     .depth = 30,
                     .target = &b.house->gameObject(),
                     .method = "OpenCatSelectWindow",
                     .caption = Jp(true) ? "どうぶつ" : "Animals"});
  // The menu holds the mixing's word and the house name.
  ui.Button(b.root, {.name = "Menu Button",
                     .sprite = "button_menu",
                     .pos = {170, -440, 0},
                     .size = {160, 60},
                     .depth = 30,
                     .target = &b.house->gameObject(),
                     .method = "OpenMenuWindow",
                     .caption = Jp(true) ? "メニュー" : "Menu"});
}

}  // namespace

void BuildCage(engine::Engine& e) {
  const shell::UiBuilder ui{e};
  // Seeded before the first house object exists, so a random draw made during the build already
  // follows the seed from the engine's options.
  HouseRandom::Seed(e.options().seed);
  engine::UIRoot* root = shell::AddScreen(e, {0.98f, 0.93f, 0.86f, 1});
  // The panel is used without a check, so AddScreen has to supply one on the root. Its depth of 10
  // puts the header, buttons and popups over the room (1) and the cats (2).
  root->gameObject().GetComponent<engine::UIPanel>()->depth = kScreenPanel;
  // Without a panel of its own the background would be drawn with the root's panel at 10, over the
  // room. It is found by name, and a screen that has none simply skips this step.
  if (engine::Transform* bg = root->transform().Find("Background"))
    bg->gameObject().AddComponent<engine::UIPanel>()->depth = kBackgroundPanel;
  engine::Camera* camera = root->camera();
  camera->gameObject().AddComponent<Velmora::SceneScript::Touch::TouchEventCamera>();

  engine::GameObject* manager = e.CreateObject("CageManager");
  // Inactive while its fields are being filled, so it does not run with half of them unset.
  manager->SetActive(false);
  auto* house = manager->AddComponent<CageManager>();
  house->catCamera = camera;
  engine::GameObject* roomNode = ui.Node(&root->transform(), {.name = "Room"});
  // The panel has to be on the room before BuildRoom runs, because BuildFurniture fetches it from
  // there for the floor's touch handler.
  roomNode->AddComponent<engine::UIPanel>()->depth = kRoomPanel;
  Built b{e, shell::UiBuilder{e}, &root->transform(), &roomNode->transform(), camera, house};
  BuildRoom(b);
  BuildStrokeTotal(b);
  BuildAchievements(b);
  BuildButtons(b);
  Header* header = shell::AddHeader(e, *root);
  // The achievements wait until the house tutorial is over.
  if (engine::Transform* achieve = root->transform().Find("Achieve Button"))
    header->achieveButton = &achieve->gameObject();
  // Comes after the header, which it is given, and before the furniture shop and the cat windows,
  // which both take the dialog it returns.
  shop::ItemShopParts shop = shop::AddItemShop(e, *root, header);
  // The furniture shop's button stands in the room's corner, over the footer's row of buttons.
  shop::FurnitureShopParts furniture =
      shop::AddFurnitureShop(e, &root->transform(), shop.dialog, house, {205, -365, 0});
  header->furnitureShopWindow = furniture.popup;
  header->furnitureShopTapJoyObject = furniture.tapJoyObject;
  BuildPopups(b);
  // Depth 260 places the name popup over the tired notices (up to 240) and under the achievement
  // window (290).
  house->nameInputWindow = AddNameInputWindow(e, &root->transform(), 260);
  BuildCatWindows(e, &root->transform(), house, header, shop.dialog);
  BuildCageMenu(e, &root->transform(), house);
  BuildAnnouncement(b);
  // The house's own bonus, once a run after the day's login bonus was granted.
  events::AddLoginBonus(e, *root, true);
  BuildCageTutorial(e, &root->transform(), house);
  // Has to come before the help button below, which dereferences house->catHelpManager for its
  // target; this function does not set that field itself.
  BuildCageHelp(e, &root->transform(), house);
  // The help's own button on the bar, which the header keeps hidden: the first visit opens the
  // help by itself.
  header->catHelpButton =
      b.ui.Button(&header->transform(), {.name = "Cat Help Button",
                                         .sprite = "gimmick_help_button",
                                         .pos = {-200, -70, 0},
                                         .size = {48, 48},
                                         .depth = 20,
                                         .target = &house->catHelpManager->gameObject(),
                                         .method = "OpenHelp"});
  // The icon advert: an empty slot on the desktop, switched on by the house as it starts.
  house->adIcon = ui.Node(&root->transform(), {.name = "Cage Ad Icon", .pos = {-220, -365, 0}});
  house->adIcon->SetActive(false);
  shell::AddBackKey(e);
  // Keep this last. Anything the manager reads when it becomes active must be assigned by now, so
  // new parts of the scene belong above this line.
  manager->SetActive(true);
}

}  // namespace scenes
