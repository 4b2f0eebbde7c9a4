// The map's bonus roulette: the "once a day" button, the wheel panel with its pointer and start
// button, the prize popup, and the offer that trades a prize for the share wheel's spin.
#include "engine/Engine.h"
#include "engine/UIRoot.h"
#include "events/EventScenes.h"
#include "events/LoginBonus.h"
#include "events/RouletteManager.h"
#include "house/CatManager.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/UiBuilder.h"
#include "shopcore/ShareButtons.h"

namespace events {
namespace {
// Shared by the dark texts of the roulette's popups, button and balloon.
constexpr engine::Color kInk{0.15f, 0.15f, 0.15f, 1};
// The once-a-day button sits with the map's buttons; the wheel, the prize and the login popup
// are over the whole map, each popup's content over its frame.
constexpr int kButtonDepth = 60;
// The other depths count from here, so the whole roulette can be moved above or below other
// screens by this one number. The wedges and icons made in RouletteManager.cpp use fixed depths of
// their own (below 540, 560 and 561) and have to be moved along with it.
constexpr int kDepth = 500;  // the filter under the wheel
constexpr int kWheelDepth = kDepth + 1;
// The cat at 525 is above the board at 501 and below the buttons at 530.
constexpr int kCatDepth = kDepth + 25;
constexpr int kWheelButtonDepth = kDepth + 30;  // start, 3D/2D and the balloon
// 570, above the icons and counts at 560 and 561, so the pointer is not hidden by a prize passing
// under it.
constexpr int kPointerDepth = kDepth + 70;
// The prize popup and the offer share this depth; EnterItem closes the offer before it opens the
// prize.
constexpr int kPrizeDepth = kDepth + 100;
constexpr int kLoginDepth = kDepth + 120;
// Above the offer at 600, since the share sheet opens from a button inside it.
constexpr int kShareSheetDepth = kDepth + 140;

// The popup after the login bonus: its button opens the wheel.
void AddLoginWindow(engine::Engine& e, engine::Transform* t, engine::GameObject* node,
                    RouletteManager* r) {
  const shell::UiBuilder ui{e};
  MessageWindow* login = ui.Popup(t, {.name = "Roulette Login", .depth = kLoginDepth});
  // OpenLoginWindow opens the popup through this handle and LoginWindowStart closes it.
  r->loginWindow = login;
  engine::Transform* w = shell::PopupContent(login);
  ui.Sprite(w, {.name = "Login Frame",
                .sprite = "dialog_frame",
                .size = {440, 280},
                .depth = kLoginDepth + 1});
  // Built without text: RouletteManager::Update writes it on each frame in the current language.
  r->loginWindowLabel = ui.Label(w, {.name = "Login Text",
                                     .pos = {0, 50, 0},
                                     .fontSize = 24,
                                     .width = 400,
                                     .depth = kLoginDepth + 2,
                                     .color = kInk});
  // The captions are picked once, while building, unlike the label above, which Update rewrites.
  const bool jp = MainManager::GetLanguageIsJapanese(true);
  // LoginWindowStart closes this popup and goes on to TouchStart, the same entry the map button
  // uses.
  ui.Button(w, {.name = "Login Start",
                .sprite = "button_ok",
                .pos = {-95, -80, 0},
                .size = {170, 56},
                .depth = kLoginDepth + 2,
                .target = node,
                .method = "LoginWindowStart",
                .caption = jp ? "ルーレットへ" : "Roulette"});
  // The target is the popup itself, not the roulette, so putting it off changes no roulette state:
  // the day's turn stays owed and the map button can still open the wheel.
  ui.Button(w, {.name = "Login Later",
                .sprite = "button_small",
                .pos = {95, -80, 0},
                .size = {170, 56},
                .depth = kLoginDepth + 2,
                .target = &login->gameObject(),
                .method = "Close",
                .caption = jp ? "あとで" : "Later"});
}

// The map's "once a day" button; it shows while a turn is owed.
void AddRouletteButton(engine::Engine& e, engine::Transform* t, engine::GameObject* node,
                       RouletteManager* r) {
  const shell::UiBuilder ui{e};
  // Lies under the roulette's node rather than in the wheel panel, because it has to show while
  // the panel is hidden.
  engine::GameObject* open = ui.Button(t, {.name = "Roulette Button",
                                           .sprite = "button_small",
                                           .pos = {-200, 220, 0},
                                           .size = {120, 56},
                                           .depth = kButtonDepth,
                                           .target = node,
                                           .method = "TouchStart"});
  r->rouletteButtonObject = open;
  // A child of the button, so it is hidden and shown with it. Its text comes from Update.
  r->rouletteButtonLabel = ui.Label(&open->transform(), {.name = "Roulette Button Text",
                                                         .fontSize = 18,
                                                         .width = 120,
                                                         .depth = kButtonDepth + 1,
                                                         .color = kInk});
  // Hidden until Update finds a turn owed, no unpaid prize and a wheel that has sectors.
  open->SetActive(false);
}

// The wheel with its prizes, the pointer over it, and the buttons under it.
void AddWheel(engine::Engine& e, engine::Transform* p, engine::GameObject* node,
              RouletteManager* r) {
  const shell::UiBuilder ui{e};
  // The 300 by 300 size is read back by Start as the flat size, from which the tilted size is
  // worked out.
  engine::GameObject* board = &ui.Sprite(p, {.name = "Board",
                                             .sprite = "roulette_board",
                                             .size = {300, 300},
                                             .depth = kWheelDepth})
                                   ->gameObject();
  r->board = board;
  // A child of the board, so turning the flat board carries the wedges and icons with it.
  // CreateTarget fills it later.
  r->targetBase = ui.Node(&board->transform(), {.name = "Targets"});
  // This place holds until Start, where ApplyPresentation moves the pointer to its 2D or 3D place;
  // the pointer's angle at Start becomes the one it returns to after a flick.
  r->finger = &ui.Sprite(p, {.name = "Finger",
                             .sprite = "roulette_finger",
                             .pos = {-6, 170, 0},
                             .size = {40, 56},
                             .depth = kPointerDepth})
                   ->gameObject();
  // Update shows this button only once the pieces have landed and while the wheel is still. Its y
  // of -220 is the balloon's -270 plus 50, the same offset ApplyPresentation keeps when it moves
  // the two.
  engine::GameObject* start = ui.Button(p, {.name = "Start Button",
                                            .sprite = "button_ok",
                                            .pos = {0, -220, 0},
                                            .size = {160, 60},
                                            .depth = kWheelButtonDepth,
                                            .target = node,
                                            .method = "CatStart",
                                            .caption = "START"});
  r->startButton = start;
  // The wheel can be seen tilted or flat.
  ui.Button(p, {.name = "Change 3D",
                .sprite = "button_small",
                .pos = {200, 250, 0},
                .size = {100, 50},
                .depth = kWheelButtonDepth,
                .target = node,
                .method = "Change3D",
                .caption = "3D/2D"});
}

// The balloon is a bare node holding a frame and a label, so placing, dropping or hiding that node
// moves both together. It follows the start button's visibility, and Update writes its text.
void AddBaloon(engine::Engine& e, engine::Transform* p, RouletteManager* r) {
  const shell::UiBuilder ui{e};
  engine::GameObject* baloon = ui.Node(p, {.name = "Baloon", .pos = {0, -270, 0}});
  r->baloon = baloon;
  ui.Sprite(
      &baloon->transform(),
      {.name = "Baloon Frame", .sprite = "baloon", .size = {110, 40}, .depth = kWheelButtonDepth});
  r->baloonLabel = ui.Label(&baloon->transform(), {.name = "Baloon Label",
                                                   .fontSize = 20,
                                                   .width = 120,
                                                   .depth = kWheelButtonDepth + 1,
                                                   .color = kInk});
}

// A cat of the house sleeps beside the wheel, runs while it turns.
void AddRouletteCat(engine::Engine& e, engine::Transform* p, RouletteManager* r) {
  const shell::UiBuilder ui{e};
  // The cat gets a base node of its own because placing and dropping act on this parent; the cat's
  // own transform is left to CatManager.
  engine::GameObject* catBase = ui.Node(p, {.name = "Cat Base", .pos = {-170, -200, 0}});
  CatManager* cat = CatManager::Create(e, &catBase->transform(), "Roulette Cat", 110, kCatDepth);
  cat->iconFlag = true;
  cat->nonWall = true;
  // With its collider off the cat takes no touches meant for the buttons near it.
  cat->boxCollider->setEnabled(false);
  cat->gameObject().SetActive(true);
  // Start clears this handle when the cat flag is off, so code that uses the cat has to check it
  // first.
  r->catIconSprite = cat;
}

// The prize popup: what the wheel gave.
void AddPrizeWindow(engine::Engine& e, engine::Transform* t, engine::GameObject* node,
                    RouletteManager* r) {
  const shell::UiBuilder ui{e};
  // Hangs under the roulette's node, not under the wheel panel: Start may open it for a prize left
  // from an earlier run while the panel is hidden, and the panel's closing shrink must not squash
  // it.
  MessageWindow* prize = ui.Popup(t, {.name = "Roulette Prize", .depth = kPrizeDepth});
  r->getItemWindow = prize;
  engine::Transform* w = shell::PopupContent(prize);
  ui.Sprite(w, {.name = "Prize Frame",
                .sprite = "dialog_frame",
                .size = {420, 320},
                .depth = kPrizeDepth + 1});
  // Has no picture yet; ShowPrize sets the sprite, the count and the text together before the
  // popup opens.
  r->getItemSprite = ui.Sprite(
      w, {.name = "Prize Item", .pos = {0, 50, 0}, .size = {80, 80}, .depth = kPrizeDepth + 2});
  r->getItemNumLabel = ui.Label(w, {.name = "Prize Num",
                                    .pos = {70, 20, 0},
                                    .fontSize = 24,
                                    .width = 100,
                                    .depth = kPrizeDepth + 2,
                                    .color = kInk});
  r->getItemTextLabel = ui.Label(w, {.name = "Prize Text",
                                     .pos = {0, -30, 0},
                                     .fontSize = 22,
                                     .width = 380,
                                     .depth = kPrizeDepth + 2,
                                     .color = kInk});
  // The back key puts the wheel away as the button does.
  prize->backButton = ui.Button(w, {.name = "Prize OK",
                                    .sprite = "button_ok",
                                    .pos = {0, -110, 0},
                                    .size = {140, 56},
                                    .depth = kPrizeDepth + 2,
                                    .target = node,
                                    .method = "EndAnime",
                                    .caption = "OK",
                                    .captionJp = shell::kOkJp});
}

// The offer of a normal-wheel prize with the share on: take it, or share the invitation for the
// share wheel's spin in its place.
void AddPrizeOfferWindow(engine::Engine& e, engine::Transform* t, engine::GameObject* node,
                         RouletteManager* r) {
  const shell::UiBuilder ui{e};
  // Read once, so the caption of the take button keeps the language in force when the scene was
  // built.
  const bool jp = MainManager::GetLanguageIsJapanese(true);
  MessageWindow* offer = ui.Popup(t, {.name = "Roulette Prize Offer", .depth = kPrizeDepth});
  // Stop checks this handle before offering: without the popup the prize is granted directly.
  r->getItemWindowfirst = offer;
  engine::Transform* w = shell::PopupContent(offer);
  ui.Sprite(w, {.name = "Offer Frame",
                .sprite = "dialog_frame",
                .size = {440, 360},
                .depth = kPrizeDepth + 1});
  // Sprite, count and text of the offer are filled by Stop, separately from those of the prize
  // popup.
  r->getItemSpritefirst = ui.Sprite(
      w, {.name = "Offer Item", .pos = {-20, 90, 0}, .size = {80, 80}, .depth = kPrizeDepth + 2});
  r->getItemNumLabelfirst = ui.Label(w, {.name = "Offer Num",
                                         .pos = {60, 70, 0},
                                         .fontSize = 24,
                                         .width = 100,
                                         .depth = kPrizeDepth + 2,
                                         .color = kInk});
  engine::UILabel* text = ui.Label(w, {.name = "Offer Text",
                                       .pos = {0, -5, 0},
                                       .fontSize = 22,
                                       .width = 400,
                                       .depth = kPrizeDepth + 2,
                                       .color = kInk});
  // The offer text has two lines at size 22, so the label is given a height of 76 to hold them
  // both.
  text->SetDimensions(400, 76);
  r->getItemTextLabelfirst = text;
  // Not sharing takes the prize; so does the back key.
  offer->backButton = ui.Button(w, {.name = "Offer Get",
                                    .sprite = "button_ok",
                                    .pos = {-95, -120, 0},
                                    .size = {160, 56},
                                    .depth = kPrizeDepth + 2,
                                    .target = node,
                                    .method = "EnterItem",
                                    .caption = jp ? "うけとる" : "Get"});
  // The last argument is the method the sheet calls by name on the roulette's node; it has to
  // match the spelling bound in RouletteManager::BindMethods.
  NormalTweetButton* share = share::AddShareSheet(e, w, {95, -120, 0}, {160, 56}, kPrizeDepth + 2,
                                                  kShareSheetDepth, node, "TwitterSuccsess");
  // Kept so that Start can hand the button its share text and TwitterSuccsess can close the sheets
  // beneath it.
  r->tweetButton = &share->gameObject();
}

}  // namespace

// Builds the whole roulette under one node of the UI root and returns its manager, with the
// handles filled that the manager's Start relies on. The map button, filter and popups are
// children of that node; the wheel, balloon and cat go into the panel, which is shown, hidden and
// shrunk as one.
RouletteManager* AddRoulette(engine::Engine& e, engine::UIRoot& root) {
  const shell::UiBuilder ui{e};
  auto* top = &root.transform();
  engine::GameObject* node = ui.Node(top, {.name = "Roulette"});
  auto* r = node->AddComponent<RouletteManager>();
  auto* t = &node->transform();
  AddRouletteButton(e, t, node, r);
  // A sibling of the panel, so it keeps its full size while the panel shrinks away; the manager
  // shows and hides the two together.
  r->fillterPanelObject =
      ui.Blocker(t, {.name = "Roulette Filter", .depth = kDepth, .alpha = 0.5f});
  engine::GameObject* panel = ui.Node(t, {.name = "Roulette Panel"});
  r->activeFalseObject = panel;
  auto* p = &panel->transform();
  AddWheel(e, p, node, r);
  AddBaloon(e, p, r);
  AddRouletteCat(e, p, r);
  AddPrizeWindow(e, t, node, r);
  AddPrizeOfferWindow(e, t, node, r);
  AddLoginWindow(e, t, node, r);
  // Stays hidden until TouchStart opens it.
  panel->SetActive(false);
  return r;
}

// Chains the roulette's popup to the end of the login bonus by adding a call to the bonus window's
// list. If either object or the window is absent nothing is added. OpenLoginWindow checks for
// itself whether a turn is owed, so the call may be added regardless. Each call here adds another
// entry, so one per bonus window is enough.
void OpenRouletteAfterLoginBonus(LoginBonus* bonus, RouletteManager* roulette) {
  MessageWindow* w = bonus && roulette ? bonus->messageWindow.Get() : nullptr;
  if (w) w->closeFinishMethodList.push_back({&roulette->gameObject(), "OpenLoginWindow", ""});
}

}  // namespace events
