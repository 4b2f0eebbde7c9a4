/*
 * Builds the cat windows of the house: the selection with its icon grid, the mixing and birth
 * popup, the profile, the kitten's good-bye and the two cat name inputs. The builders share one
 * Parts, create the nodes and store them in the fields of the window components, which switch and
 * fill them later; many parts therefore start hidden or without text. Buttons call their window by
 * object and method name, so each window component sits on its popup's own object. BuildCatWindows
 * sets the order: name inputs, selection, mixing, profile, then the links between them and the
 * panel depths of windows that already existed.
 */
#include "scenes/CageFamilyBuilder.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"
#include "foundation/BreathMove.h"
#include "house/CageManager.h"
#include "house/CatIcon.h"
#include "house/CatManager.h"
#include "house/CatSelectWindow.h"
#include "house/CatStatusWindow.h"
#include "house/CouplingCheckWindow.h"
#include "house/InputName.h"
#include "house/NameInputWindow.h"
#include "scenes/CageScene.h"
#include "shell/Header.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/UiBuilder.h"
#include "shopcore/BuyDiamondButton.h"
#include "shopcore/BuyDiamondWindow.h"

namespace scenes {
namespace {

using engine::Vector3;

const engine::Color kInk{0.3f, 0.2f, 0.15f, 1};
// Panels above the house's screen (10): the selection, its grid, the mixing
// popup, the profile and the good-bye, then what any of them may open: the
// notice, the exchange, names.
constexpr int kSelectPanel = 20, kGridPanel = 21, kCheckPanel = 23, kStatusPanel = 24,
              kGoodByePanel = 26, kNoticePanel = 30, kExchangePanel = 31, kNamePanel = 32;

// The flag goes straight to the language query. Captions on buttons pass true here and other words
// leave it false, so keep that when adding texts.
bool Jp(bool button = false) {
  return MainManager::GetLanguageIsJapanese(button);
}

std::string Text(const char* ja, const char* en, bool button = false) {
  return Jp(button) ? ja : en;
}

// One more call of a button's click, by name.
void AlsoCalls(engine::GameObject* button, engine::GameObject* target, const std::string& method) {
  // The new call is added after those the button already has, so the earlier ones stay and come
  // first in the list. An object without a button component, such as a cat's picture, gets one
  // here.
  auto* click = button->GetComponent<engine::UIButton>();
  if (!click) click = button->AddComponent<engine::UIButton>();
  click->onClick.emplace_back(target, method, engine::MessageArg(std::string()));
}

void Lift(engine::GameObject* o, int depth) {
  // Callers may pass null, which is skipped. An object that already has a panel keeps it and just
  // changes depth, so lifting twice does no harm.
  if (!o) return;
  auto* panel = o->GetComponent<engine::UIPanel>();
  if (!panel) panel = o->AddComponent<engine::UIPanel>();
  panel->depth = depth;
}

// What the builders pass around. It lives on the stack of the function that makes it, so nothing
// that runs later may keep a reference to it. The house is null while an icon is made, so helpers
// used there must not touch it.
struct Parts {
  engine::Engine& e;
  shell::UiBuilder ui;
  engine::Transform* root;
  CageManager* house;
};

// A popup in a panel of its own with a frame and a title.
MessageWindow* FramedPopup(Parts& p, const std::string& name, int panelDepth, int w, int h,
                           engine::UILabel** title, float titleY) {
  MessageWindow* popup = p.ui.Popup(p.root, {.name = name, .depth = 100});
  // The popup gets its own panel, so the depths from 100 up order the widgets inside it while
  // panelDepth orders the popup among the windows. That is why several popups can use the same
  // inner depths.
  Lift(&popup->gameObject(), panelDepth);
  engine::Transform* t = shell::PopupContent(popup);
  p.ui.Sprite(t, {.name = "Frame", .sprite = "popup_frame", .size = {w, h}, .depth = 101});
  // A caller that passes null gets no title, and titleY is then unused. The label is 100 narrower
  // than the frame: 370 in a window of 470.
  if (title)
    *title = p.ui.Label(t, {.name = "Title",
                            .text = "",
                            .pos = {0, titleY, 0},
                            .fontSize = 30,
                            .width = w - 100,
                            .depth = 102,
                            .color = kInk});
  return popup;
}

void CloseButton(Parts& p, MessageWindow* popup, Vector3 at) {
  // The button closes the popup it sits on, with no call to the window component. Its depth of 110
  // puts it over the frame at 101 and the title at 102.
  p.ui.Button(shell::PopupContent(popup), {.name = "Close Button",
                                           .sprite = "button_close",
                                           .pos = at,
                                           .size = {48, 48},
                                           .depth = 110,
                                           .target = &popup->gameObject(),
                                           .method = "Close",
                                           .caption = "×"});
}

CatManager* IconCat(Parts& p, engine::Transform* parent, const std::string& name, int size,
                    int depth) {
  CatManager* cat = CatManager::Create(p.e, parent, name, size, depth);
  // The flag is set before the object is made active, so whatever runs on activation already finds
  // the cat marked as an icon.
  cat->iconFlag = true;
  cat->gameObject().SetActive(true);
  return cat;
}

// Starts with empty text; the window that holds the label writes it later.
engine::UILabel* SmallLabel(Parts& p, engine::Transform* parent, const std::string& name,
                            Vector3 at, int width, int depth, int fontSize = 18) {
  return p.ui.Label(parent, {.name = name,
                             .text = "",
                             .pos = at,
                             .fontSize = fontSize,
                             .width = width,
                             .depth = depth,
                             .color = kInk});
}

// One icon of the grid: the frame, the cat (its touch box takes the tap and the
// long press), the marks and the name.
CatIcon* MakeIcon(engine::Engine& e, engine::Transform* parent, const std::string& name) {
  // A small Parts of its own, because icons are made after the windows are built and the first
  // Parts is gone by then.
  Parts p{e, shell::UiBuilder{e}, parent, nullptr};
  engine::GameObject* node = p.ui.Node(parent, {.name = name});
  // The icon is put together while inactive and handed back that way, so the selection has to
  // switch it on once it has given it a cat.
  node->SetActive(false);
  auto* icon = node->AddComponent<CatIcon>();
  engine::Transform* t = &node->transform();
  icon->iconSprite =
      p.ui.Sprite(t, {.name = "Frame", .sprite = "cat_icon_frame", .size = {110, 110}, .depth = 1});
  CatManager* cat = IconCat(p, t, "Cat", CatSelectWindow::ScaleX, 2);
  cat->transform().localPosition = {0, 6, 0};
  // The tap lands on the cat's own object, so the call is added there and sent on to the icon
  // node, where the CatIcon sits.
  AlsoCalls(&cat->gameObject(), node, "SelectCat");
  icon->catManager = cat;
  // The marks keep to the four corners, 38 to the side and 38 up or 30 down, so several can show
  // at once without covering each other. The lock takes the middle, one depth above them.
  icon->checkSprite = p.ui.Sprite(
      t,
      {.name = "Check", .sprite = "check_mark", .pos = {38, 38, 0}, .size = {30, 30}, .depth = 5});
  icon->heartSprite = p.ui.Sprite(
      t,
      {.name = "Heart", .sprite = "mix_heart", .pos = {-38, 38, 0}, .size = {30, 28}, .depth = 5});
  icon->lockSprite = p.ui.Sprite(
      t, {.name = "Lock", .sprite = "lock", .pos = {0, 0, 0}, .size = {40, 40}, .depth = 6});
  icon->babySprite = p.ui.Sprite(
      t,
      {.name = "Baby", .sprite = "baby_mark", .pos = {38, -30, 0}, .size = {30, 30}, .depth = 5});
  icon->loveSprite = p.ui.Sprite(
      t,
      {.name = "Love", .sprite = "love_mark", .pos = {-38, -30, 0}, .size = {30, 30}, .depth = 5});
  icon->nameLabel = SmallLabel(p, t, "Name", {0, -46, 0}, 108, 6, 16);
  return icon;
}

engine::GameObject* CaptionButton(Parts& p, engine::Transform* parent, const std::string& name,
                                  Vector3 at, int width, engine::GameObject* target,
                                  const std::string& method, const std::string& caption,
                                  engine::UILabel** label = nullptr, int depth = 110) {
  engine::GameObject* b = p.ui.Button(parent, {.name = name,
                                               .sprite = "button_small",
                                               .pos = at,
                                               .size = {width, 60},
                                               .depth = depth,
                                               .target = target,
                                               .method = method,
                                               .caption = caption});
  if (label) {
    // The caption is found by the child's name, the button's name plus " Label": for "Coupling
    // Button" that is "Coupling Button Label". If there is no such child or no label on it, the
    // caller gets null.
    engine::Transform* l = b->transform().Find(name + " Label");
    *label = l ? l->gameObject().GetComponent<engine::UILabel>() : nullptr;
  }
  return b;
}

CatSelectWindow* BuildSelection(Parts& p, Header* header, BuyDiamondWindow* dialog) {
  engine::UILabel* title = nullptr;
  MessageWindow* popup = FramedPopup(p, "Cat Select Window", kSelectPanel, 470, 780, &title, 350);
  // The component goes on the popup's own object, which is also the target of the buttons below,
  // so their method names are looked up on it.
  auto* w = popup->gameObject().AddComponent<CatSelectWindow>();
  engine::Transform* t = shell::PopupContent(popup);
  w->cageManager = p.house;
  w->header = header;
  w->catSelectWindow = popup;
  w->titleLabel = title;
  w->desLabel = SmallLabel(p, t, "Hint", {0, 305, 0}, 420, 102, 20);
  CloseButton(p, popup, {210, 355, 0});

  // The grid: a clipped, scrolled panel of icons.
  engine::GameObject* grid = p.ui.Node(t, {.name = "Cat Grid", .pos = {0, -10, 0}});
  auto* panel = grid->AddComponent<engine::UIPanel>();
  // One above the window's panel at 20, so the grid is drawn over the frame but stays below the
  // mixing popup at 23.
  panel->depth = kGridPanel;
  panel->clipping = true;
  // Centred at -10 in the window, the visible area runs from 270 down to -290. Icons scrolled
  // beyond it are cut off, which keeps them from covering the hint above and the buttons below.
  panel->clipSize = {430, 560};
  grid->AddComponent<engine::UIScrollView>();
  w->catDraggablePanel = panel;
  w->iconStartY = 220;
  // The selection calls this later for its icons, after Parts has gone out of scope. It therefore
  // captures the engine itself by reference and not p.
  w->iconBuilder = [&e = p.e](engine::Transform* parent, const std::string& name) {
    return MakeIcon(e, parent, name);
  };

  // The parents' panel of the mixing view, where the grid gives up its bottom
  // rows.
  engine::GameObject* info = p.ui.Node(t, {.name = "Couple Info", .pos = {0, -225, 0}});
  // The frame covers y from -155 to -295 in the window and so lies over the foot of the
  // full-height grid. The whole group stays hidden until the mixing view needs it.
  p.ui.Sprite(&info->transform(),
              {.name = "Frame", .sprite = "couple_frame", .size = {430, 140}, .depth = 103});
  p.ui.Sprite(
      &info->transform(),
      {.name = "Heart", .sprite = "mix_heart", .pos = {0, 10, 0}, .size = {40, 36}, .depth = 104});
  // One pass builds both halves: side is -1 for the left and 1 for the right, which gives x = -110
  // and 110. The same sign chooses the fields that are filled.
  for (int side : {-1, 1}) {
    engine::GameObject* o = p.ui.Node(
        &info->transform(), {.name = side < 0 ? "Left" : "Right", .pos = {side * 110.0f, 10, 0}});
    CatManager* cat = IconCat(p, &o->transform(), "Cat", 90, 105);
    engine::UILabel* name = SmallLabel(p, &o->transform(), "Name", {0, -55, 0}, 150, 106);
    if (side < 0) {
      w->catLeftObject = o;
      w->catLeftIcon = cat;
      w->catLeftName = name;
    } else {
      w->catRightObject = o;
      w->catRightIcon = cat;
      w->catRightName = name;
    }
    // Each half is hidden on its own as well as with the group, so one parent can be shown while
    // the other place is still empty.
    o->SetActive(false);
  }
  w->coupleInfo = info;
  info->SetActive(false);

  engine::GameObject* self = &popup->gameObject();
  // Mix and Back share the place at x = -110: Mix belongs to the normal view and Back to the
  // mixing view, so they have to be switched in turn. Back and the confirming button on the right
  // start hidden, which makes the normal view the first one.
  w->babyButton = CaptionButton(p, t, "Mix Button", {-110, -338, 0}, 200, self,
                                "CloseNormalAndOpenCoupling", Text("ミックス", "Mix", true));
  w->babyBackButton = CaptionButton(p, t, "Back Button", {-110, -338, 0}, 200, self,
                                    "CloseCouplingAndOpenNormal", Text("もどる", "Back", true));
  w->babyBackButton->SetActive(false);
  engine::UILabel* mixLabel = nullptr;
  w->couplingButton = CaptionButton(p, t, "Coupling Button", {110, -338, 0}, 200, self,
                                    "OpenCouplingDes", Text("ミックス", "OK", true), &mixLabel);
  w->couplingLabel = mixLabel;
  w->couplingButton->SetActive(false);

  // The capacity offers go through one shop button; the exchange dialog is the
  // shop's.
  engine::GameObject* offer = p.ui.Node(t, {.name = "Capacity Offer"});
  // This shop button has no picture and no touch area of its own here; the selection uses it from
  // code to make its offers through the exchange dialog.
  auto* buy = offer->AddComponent<BuyDiamondButton>();
  buy->buyDiamondWindow = dialog;
  w->button = buy;
  return w;
}

// The notice's buy group: the kind for sale for diamonds.
void BuildCatOffer(Parts& p, CatSelectWindow* w, BuyDiamondWindow* dialog) {
  MessageWindow* notice = p.house->catOverWindow.Get();
  // The notice belongs to the house and may not be there. The selection's buy and select fields
  // are then left as they were.
  if (!notice) return;
  engine::Transform* t = shell::PopupContent(notice);
  engine::GameObject* group = p.ui.Node(t, {.name = "Cat Buy", .pos = {0, -25, 0}});
  p.ui.Sprite(
      &group->transform(),
      {.name = "Diamond", .sprite = "diamond", .pos = {-30, 0, 0}, .size = {32, 32}, .depth = 205});
  w->valueLabel = SmallLabel(p, &group->transform(), "Price", {20, 0, 0}, 80, 205, 22);
  // Built with no target and no method, because the shop component added below takes the tap. The
  // click list then holds just the closing of the notice.
  engine::GameObject* buyButton =
      CaptionButton(p, &group->transform(), "Buy", {-100, -45, 0}, 170, nullptr, "",
                    Text("交換する", "Use", true), nullptr, 206);
  auto* buy = buyButton->AddComponent<BuyDiamondButton>();
  buy->itemType = ShopItemType::BuyCat1;
  buy->buyDiamondWindow = dialog;
  // The tap itself reaches the shop button beside the button's own bindings: a binding back to
  // the same object would answer its own click for ever.
  AlsoCalls(buyButton, &notice->gameObject(), "Close");
  // The group holds the diamond, the price and the button, so one switch shows or hides the whole
  // offer.
  w->catBuyButtonObject = group;
  group->SetActive(false);

  // With every kitten place taken outside the selection: the way to the
  // kittens' good-byes.
  engine::UILabel* selectLabel = nullptr;
  // The first call closes the notice and the second, added below, opens the selection on the
  // house. The button sits at y = -70, the same place as Buy, which is at -45 inside a group at
  // -25, so the two must not be shown together. The single space is a caption to be replaced
  // through the label.
  engine::GameObject* select =
      CaptionButton(p, t, "Select Button", {-100, -70, 0}, 170, &notice->gameObject(), "Close", " ",
                    &selectLabel, 206);
  AlsoCalls(select, &p.house->gameObject(), "OpenCatSelectWindow");
  w->selectButtonObject = select;
  w->selectButtonLabel = selectLabel;
  select->SetActive(false);
}

// Depths inside the mixing's panel: the parents and their names, the heart and
// the gauge, the parents after the birth and their names, the kitten, and the
// birth's words over all of it.
constexpr int kMixDepth = 110;

// The two parents, side by side.
void BuildCheckParents(Parts& p, engine::Transform* t, CouplingCheckWindow* w) {
  engine::GameObject* pair = p.ui.Node(t, {.name = "Parents", .pos = {0, 60, 0}});
  for (int side : {-1, 1}) {
    engine::GameObject* o = p.ui.Node(
        &pair->transform(), {.name = side < 0 ? "Left" : "Right", .pos = {side * 120.0f, 0, 0}});
    CatManager* cat = IconCat(p, &o->transform(), "Cat", 120, kMixDepth);
    engine::UILabel* name =
        SmallLabel(p, &o->transform(), "Name", {0, -75, 0}, 170, kMixDepth + 1, 20);
    if (side < 0) {
      w->iconLeftSprite = cat;
      w->catLeftNameLabel = name;
    } else {
      w->iconRightSprite = cat;
      w->catRightNameLabel = name;
    }
  }
  // One node over both parents, so they can be hidden together when the pair beside the newborn
  // takes their place.
  w->catObject = pair;
}

// The heart between them.
void BuildCheckHeart(Parts& p, engine::Transform* t, CouplingCheckWindow* w) {
  engine::GameObject* heart = p.ui.Node(t, {.name = "Big Heart", .pos = {0, 60, 0}});
  w->heartSprite = p.ui.Sprite(
      &heart->transform(),
      {.name = "Picture", .sprite = "mix_heart", .size = {50, 46}, .depth = kMixDepth + 2});
  w->heartSprite->setAlpha(0.6f);
  // The breathing changes the scale of the picture alone. The node around it stays free for the
  // window to show, hide or move.
  auto* breath = w->heartSprite->gameObject().AddComponent<BreathMove>();
  breath->sclMoveRadius = {0.12f, 0.12f, 0};
  breath->sclMoveSpeed = {2, 2, 0};
  breath->stepsPerSecond = 15;  // under half a pixel a step
  w->heartBreathMove = breath;
  w->heartObject = heart;
}

// Over the mixing popup's buttons and its × (110).
constexpr int kBirthFilterDepth = 120;

// The birth: the kitten, the parents beside it, the words and the way on.
void BuildCheckBirth(Parts& p, engine::Transform* t, CouplingCheckWindow* w,
                     engine::GameObject* self) {
  // The kitten and its petals hang from this one node, which starts hidden. Showing it brings up
  // both.
  engine::GameObject* baby = p.ui.Node(t, {.name = "Baby", .pos = {0, 40, 0}});
  w->babyIconSprite = IconCat(p, &baby->transform(), "Cat", 140, kMixDepth + 5);
  w->babyCatObject = baby;
  // Petals flutter about the newborn from its pop until it rises to be named.
  auto* petals = p.ui.Node(&baby->transform(), {.name = "Fluttering"})
                     ->AddComponent<engine::ParticleEmitter>();
  petals->material = "sparkle";
  petals->loop = true;
  // The emitter starts by itself when it wakes and then loops, so no call is needed to begin. The
  // window gets the emitter's object separately and can stop the petals while the kitten stays.
  petals->playOnAwake = true;
  petals->rate = 14;
  petals->burstCount = 8;
  petals->lifetime = 1.2f;
  petals->lifetimeJitter = 0.4f;
  petals->speed = 90;
  petals->speedJitter = 40;
  petals->size = 9;
  petals->color = {1, 0.6f, 0.75f, 1};
  w->flutteringParticle = &petals->gameObject();
  baby->SetActive(false);
  // A second pair of cats for after the birth, smaller and lower than the first: 100 instead of
  // 120, at x = -150 and 150. They need their own cats and names because the first pair is hidden
  // as a whole.
  for (int side : {-1, 1}) {
    engine::GameObject* o = p.ui.Node(
        t, {.name = side < 0 ? "After Left" : "After Right", .pos = {side * 150.0f, -90, 0}});
    CatManager* cat = IconCat(p, &o->transform(), "Cat", 100, kMixDepth + 3);
    engine::UILabel* name = SmallLabel(p, &o->transform(), "Name", {0, -62, 0}, 150, kMixDepth + 4);
    if (side < 0) {
      w->afterLeftSprite = cat;
      w->afterLeftNameLabel = name;
      w->afterLeftCatObject = o;
    } else {
      w->afterRightSprite = cat;
      w->afterRightNameLabel = name;
      w->afterRightCatObject = o;
    }
    o->SetActive(false);
  }
  w->bornLabel = SmallLabel(p, t, "Born", {0, 170, 0}, 400, kMixDepth + 6, 26);
  w->bornLabel->gameObject().SetActive(false);
  // Above the filter that holds the rest of the popup during the birth.
  w->finishButtonObject = CaptionButton(p, t, "Finish Button", {0, -220, 0}, 200, self, "BornBaby",
                                        "OK", nullptr, kBirthFilterDepth + 2);
  // Hidden until the birth is over. It calls BornBaby on this popup's own component, unlike the
  // Yes and Collect buttons, which go to the selection.
  w->finishButtonObject->SetActive(false);
}

// Confirmation: the question and the yes.
void BuildCheckConfirm(Parts& p, engine::Transform* t, CouplingCheckWindow* w,
                       CatSelectWindow* select) {
  // The confirming step sits in one node and the progress in another, so the popup changes from
  // question to countdown by switching two objects.
  engine::GameObject* text = p.ui.Node(t, {.name = "Confirm"});
  // The answer goes to the selection and not to this popup: StartCoupling is looked up on the
  // object that holds the CatSelectWindow.
  CaptionButton(p, &text->transform(), "Yes", {0, -200, 0}, 200, &select->gameObject(),
                "StartCoupling", Text("ミックスする", "Mix", true));
  w->textObject = text;
}

// Progress: the gauge, the time, the shortening and the collect control.
void BuildCheckProgress(Parts& p, engine::Transform* t, CouplingCheckWindow* w,
                        CatSelectWindow* select, BuyDiamondWindow* dialog) {
  engine::GameObject* progress = p.ui.Node(t, {.name = "Progress"});
  p.ui.Sprite(&progress->transform(), {.name = "Gauge Frame",
                                       .sprite = "mix_gauge_frame",
                                       .pos = {0, -100, 0},
                                       .size = {330, 30},
                                       .depth = kMixDepth + 1});
  w->gaugeSprite = p.ui.Sprite(&progress->transform(), {.name = "Gauge",
                                                        .sprite = "mix_gauge",
                                                        .pos = {0, -100, 0},
                                                        .size = {320, 22},
                                                        .depth = kMixDepth + 2});
  // A filled sprite is cut to a share of its picture, so the gauge can grow without its size or
  // position being changed. It is 320 by 22 in a frame of 330 by 30, which leaves 5 at the sides
  // and 4 above and below.
  w->gaugeSprite->type = engine::UISprite::Type::Filled;
  w->restTimeLabel =
      SmallLabel(p, &progress->transform(), "Rest Time", {0, -140, 0}, 300, kMixDepth + 2, 26);
  engine::GameObject* shorten = p.ui.Node(&progress->transform(), {.name = "Shorten"});
  engine::UILabel* shortenLabel = nullptr;
  // No target, as the shop component below answers the tap. The caption is left empty and a label
  // of its own is added, 210 wide and one depth above the button.
  engine::GameObject* shortenButton = CaptionButton(p, &shorten->transform(), "Shorten Button",
                                                    {0, -210, 0}, 220, nullptr, "", "", nullptr);
  shortenLabel =
      SmallLabel(p, &shortenButton->transform(), "Label", {0, 0, 0}, 210, kMixDepth + 1, 20);
  auto* buy = shortenButton->AddComponent<BuyDiamondButton>();
  buy->buyDiamondWindow = dialog;
  // After a successful purchase the shop calls BuySuccessCoupling on the selection, which is how
  // the shortened time gets back to the mixing.
  buy->buySccessMethodList.emplace_back(&select->gameObject(), "BuySuccessCoupling", "");
  w->buyShortButton = buy;
  w->buyShortTitleLabel = shortenLabel;
  w->buyShortObject = shorten;
  // The Collect button takes the same place as the shortening, y = -210, so the window has to hide
  // one when it shows the other. The shortening is active first.
  engine::GameObject* next = p.ui.Node(&progress->transform(), {.name = "Next"});
  CaptionButton(p, &next->transform(), "Collect Button", {0, -210, 0}, 220, &select->gameObject(),
                "FinishCoupling", Text("うまれる！", "Open", true));
  w->nextObject = next;
  next->SetActive(false);
  w->parameterObject = progress;
  // The popup is built in its confirming state; the window switches the progress on when a pair is
  // mixing.
  progress->SetActive(false);
}

CouplingCheckWindow* BuildCheck(Parts& p, CatSelectWindow* select, NameInputWindow* babyName,
                                BuyDiamondWindow* dialog) {
  engine::UILabel* title = nullptr;
  MessageWindow* popup =
      FramedPopup(p, "Coupling Check Window", kCheckPanel, 460, 560, &title, 235);
  // The component must be on the popup's object before the parts are built: they fill its fields,
  // and the birth's OK button calls it there.
  auto* w = popup->gameObject().AddComponent<CouplingCheckWindow>();
  engine::Transform* t = shell::PopupContent(popup);
  w->catSelectWindow = select;
  w->window = popup;
  w->titleLabel = title;
  w->babyCatNameInputWindow = babyName;
  CloseButton(p, popup, {205, 245, 0});
  engine::GameObject* self = &popup->gameObject();

  BuildCheckParents(p, t, w);
  BuildCheckHeart(p, t, w);
  BuildCheckBirth(p, t, w, self);
  BuildCheckConfirm(p, t, w, select);
  BuildCheckProgress(p, t, w, select, dialog);
  // During the birth it takes every tap of the popup, the × included; only the birth's own
  // OK lies above it.
  w->fillterObject = p.ui.Blocker(t, {.name = "Birth Filter", .depth = kBirthFilterDepth});
  return w;
}

// The house screen's mixing indicator: shown while a pair mixes, with its
// countdown.
void BuildFooter(Parts& p, CouplingCheckWindow* w, CatSelectWindow* select) {
  // The indicator hangs from the house's root and not from the popup, so it can be seen while the
  // mixing window is closed. A tap goes to the selection's OpenCoupling.
  engine::GameObject* footer = p.ui.Button(p.root, {.name = "Mixing Footer",
                                                    .sprite = "mix_footer",
                                                    .pos = {-170, -365, 0},
                                                    .size = {150, 56},
                                                    .depth = 31,
                                                    .target = &select->gameObject(),
                                                    .method = "OpenCoupling"});
  engine::UISprite* heart = p.ui.Sprite(
      &footer->transform(),
      {.name = "Heart", .sprite = "mix_heart", .pos = {-50, 0, 0}, .size = {30, 28}, .depth = 32});
  (void)heart;
  // The label is outside the popup but is held by its component, so the same window can keep both
  // countdowns in step.
  w->restTimeLabelFooter =
      SmallLabel(p, &footer->transform(), "Rest Time", {15, 0, 0}, 110, 32, 20);
  engine::GameObject* done = p.ui.Node(&footer->transform(), {.name = "Done", .pos = {50, 0, 0}});
  p.ui.Sprite(&done->transform(),
              {.name = "Mark", .sprite = "baby_mark", .size = {30, 30}, .depth = 33});
  w->babyIconSpriteFooter = done;
  w->babyFooterObject = footer;
  // The finished mark inside stays active and is covered by this switch. Once the footer is shown,
  // the window decides about the mark through babyIconSpriteFooter.
  footer->SetActive(false);
}

// Depths inside the profile's panel and the good-bye's: the fields on the
// frame, the words and the cat over them, the love bar and the name's text, the
// good-bye button and its words.
constexpr int kStatusFieldDepth = 102;
constexpr int kStatusTextDepth = 103;
constexpr int kStatusBarDepth = 104;
constexpr int kStatusButtonDepth = 105;

// The cat, its name, strokes and meals.
void BuildStatusProfile(Parts& p, engine::Transform* t, CatStatusWindow* w, MessageWindow* popup) {
  w->iconSprite = IconCat(p, t, "Cat", 120, kStatusTextDepth);
  w->iconSprite->transform().localPosition = {0, 130, 0};
  // Makes one line of the profile: the heading at x = -90 and the value at 70, both at height y.
  // The lines are 50 apart, at 40, -10 and -60, and the love line follows at -110.
  auto row = [&](const char* name, float y, engine::UILabel** des, engine::UILabel** value) {
    *des = SmallLabel(p, t, std::string(name) + " Title", {-90, y, 0}, 140, kStatusTextDepth, 22);
    *value = SmallLabel(p, t, name, {70, y, 0}, 180, kStatusTextDepth, 22);
  };
  // These have no value until row writes them, so the three calls must come before the assignments
  // below.
  engine::UILabel *nameDes, *name, *strokeDes, *stroke, *eatDes, *eat;
  row("Name", 40, &nameDes, &name);
  row("Stroke", -10, &strokeDes, &stroke);
  row("Eat", -60, &eatDes, &eat);
  w->catNameDesLabel = nameDes;
  w->catNameLabel = name;
  w->strokeNumDesLabel = strokeDes;
  w->strokeNumLabel = stroke;
  w->eatNumDesLabel = eatDes;
  w->eatNumLabel = eat;
  // The name field opens the cat's name input.
  engine::GameObject* field = p.ui.Button(t, {.name = "Name Field",
                                              .sprite = "input_frame",
                                              .pos = {70, 40, 0},
                                              .size = {190, 40},
                                              .depth = kStatusFieldDepth,
                                              .target = &popup->gameObject(),
                                              .method = "OpenCatNameInputWindow"});
  // Sits inside the name field at the place of the name itself, one depth above it. It is there
  // for a cat without a name, so the window should not give both a text at once.
  w->noNameLabel =
      SmallLabel(p, &field->transform(), "No Name", {0, 0, 0}, 180, kStatusBarDepth, 20);
}

void BuildStatusLove(Parts& p, engine::Transform* t, CatStatusWindow* w) {
  w->loveDesLabel = SmallLabel(p, t, "Love Title", {-90, -110, 0}, 140, kStatusTextDepth, 22);
  p.ui.Sprite(t, {.name = "Love Frame",
                  .sprite = "mix_gauge_frame",
                  .pos = {70, -110, 0},
                  .size = {170, 24},
                  .depth = kStatusTextDepth});
  // The bar is 164 by 18 in a frame of 170 by 24, which leaves a border of 3 all round. As a
  // filled sprite it is cut to the share of love reached, with no change of size.
  w->loveBarSprite = p.ui.Sprite(t, {.name = "Love Bar",
                                     .sprite = "love_gauge",
                                     .pos = {70, -110, 0},
                                     .size = {164, 18},
                                     .depth = kStatusBarDepth});
  w->loveBarSprite->type = engine::UISprite::Type::Filled;
  w->loveMaxLabel = SmallLabel(p, t, "Love Max", {70, -140, 0}, 170, kStatusButtonDepth, 18);
  w->loveMaxLabel->setText("MAX");
  // The text never changes here, so the window only has to switch the label on or off.
  w->loveMaxLabel->gameObject().SetActive(false);
}

// The kitten's good-bye: the button, its confirmation and the walk into another
// house.
void BuildGoodByeButton(Parts& p, engine::Transform* t, CatStatusWindow* w, MessageWindow* popup) {
  engine::GameObject* sell = p.ui.Button(t, {.name = "Good Bye Button",
                                             .sprite = "button_small",
                                             .pos = {0, -205, 0},
                                             .size = {220, 60},
                                             .depth = kStatusButtonDepth,
                                             .target = &popup->gameObject(),
                                             .method = "OpenCheckWindow"});
  // The button is built without a caption so that three parts can share its width: the words at
  // -20, the diamond at 60 and the reward at 88. The window writes the words and the number.
  w->desLabel =
      SmallLabel(p, &sell->transform(), "Caption", {-20, 0, 0}, 150, kStatusButtonDepth + 1, 22);
  p.ui.Sprite(&sell->transform(), {.name = "Diamond",
                                   .sprite = "diamond",
                                   .pos = {60, 0, 0},
                                   .size = {26, 26},
                                   .depth = kStatusButtonDepth + 1});
  w->numLabel =
      SmallLabel(p, &sell->transform(), "Reward", {88, 0, 0}, 40, kStatusButtonDepth + 1, 20);
  w->sellButton = sell;
  // Hidden at first, since the good-bye is for kittens; the window shows it through sellButton.
  sell->SetActive(false);
}

void BuildGoodByeCheck(Parts& p, CatStatusWindow* w, MessageWindow* popup) {
  MessageWindow* check =
      FramedPopup(p, "Good Bye Check Window", kGoodByePanel, 400, 240, nullptr, 0);
  // The label becomes the popup's own text field, so the question can be given through the
  // MessageWindow. With no title on this popup, it is the one text above the buttons.
  check->textMesh =
      SmallLabel(p, shell::PopupContent(check), "Text", {0, 40, 0}, 360, kStatusTextDepth, 24);
  // Yes goes to the profile's component and No to this popup. The method name is matched as a
  // string, so the spelling here has to be the one that CatStatusWindow binds.
  CaptionButton(p, shell::PopupContent(check), "Yes", {-90, -60, 0}, 150, &popup->gameObject(),
                "OepnGoodByeWindow", Text("はい", "Yes", true));
  CaptionButton(p, shell::PopupContent(check), "No", {90, -60, 0}, 150, &check->gameObject(),
                "Close", Text("いいえ", "No", true));
  w->checkWindow = check;
}

void BuildGoodByeWalk(Parts& p, CatStatusWindow* w) {
  // One panel above the confirmation, so the walk can open while that popup is still closing
  // beneath it.
  MessageWindow* bye = FramedPopup(p, "Good Bye Window", kGoodByePanel + 1, 460, 420, nullptr, 0);
  engine::Transform* b = shell::PopupContent(bye);
  w->myHouseSprite = p.ui.Sprite(b, {.name = "My House",
                                     .sprite = "house_my",
                                     .pos = {-150, 0, 0},
                                     .size = {120, 120},
                                     .depth = kStatusFieldDepth});
  w->otherHouseSprite = p.ui.Sprite(b, {.name = "Other House",
                                        .sprite = "house_other",
                                        .pos = {150, 0, 0},
                                        .size = {120, 120},
                                        .depth = kStatusFieldDepth});
  // Two nested nodes keep the movements apart: the outer one carries the kitten along its path and
  // the inner one grows and shrinks it. The scale then has no effect on the distance walked.
  engine::GameObject* move = p.ui.Node(b, {.name = "Baby Move"});
  engine::GameObject* scale = p.ui.Node(&move->transform(), {.name = "Baby Scale"});
  w->babySprite = IconCat(p, &scale->transform(), "Cat", 90, kStatusBarDepth);
  w->babyMove = move;
  w->babyScale = scale;
  // The kitten's name walks with it, as the profile shows it, and grows in and shrinks away
  // with it: none is left under the other house.
  engine::UILabel* name =
      SmallLabel(p, &scale->transform(), "Name", {0, -60, 0}, 160, kStatusBarDepth + 1);
  auto* follow = name->gameObject().AddComponent<InputName>();
  follow->textMesh = name;
  // The walking name copies the profile's name label, so the profile part must be built first;
  // otherwise there would be no label to follow here.
  follow->uiLabel = w->catNameLabel;
  engine::GameObject* heart = p.ui.Node(b, {.name = "Heart"});
  p.ui.Sprite(
      &heart->transform(),
      {.name = "Picture", .sprite = "mix_heart", .size = {40, 36}, .depth = kStatusButtonDepth});
  heart->SetActive(false);
  w->heartObject = heart;
  // The path has two legs. At its own house the kitten goes down from -10 to -90 at x = -150; at
  // the other house it goes up from -90 to -10 at x = 150, so it is never moved across the gap by
  // these points. The heart then has a rise of 70, from 40 to 110, over the other house.
  w->babyStartPosMy = {-150, -10, 0};
  w->babyEndPosMy = {-150, -90, 0};
  w->babyStartPosOther = {150, -90, 0};
  w->babyEndPosOther = {150, -10, 0};
  w->heartStartPos = {150, 40, 0};
  w->heartEndPos = {150, 110, 0};
  w->goodByeWindow = bye;
}

CatStatusWindow* BuildStatus(Parts& p, NameInputWindow* catName) {
  engine::UILabel* title = nullptr;
  MessageWindow* popup = FramedPopup(p, "Cat Status Window", kStatusPanel, 370, 535, &title, 225);
  auto* w = popup->gameObject().AddComponent<CatStatusWindow>();
  engine::Transform* t = shell::PopupContent(popup);
  w->cageManager = p.house;
  w->catStatusWindow = popup;
  w->catNameInputWindow = catName;
  w->titleLabel = title;
  // The frame is found by the name FramedPopup gives it, with no check for null, so that name
  // cannot change in one place alone.
  w->background = t->Find("Frame")->gameObject().GetComponent<engine::UISprite>();
  // An adult's profile is shorter: the frame gives up its foot, never the heading's place.
  w->background->pivot = engine::Pivot::Top;
  // With the pivot at the top, the position now means the upper edge, so it moves up by half the
  // height, to 267.5, to keep the frame where it was. The 535 repeats the height given to
  // FramedPopup above and has to change with it.
  w->background->transform().localPosition.y = 535 / 2.0f;
  CloseButton(p, popup, {160, 235, 0});
  BuildStatusProfile(p, t, w, popup);
  BuildStatusLove(p, t, w);
  BuildGoodByeButton(p, t, w, popup);
  // The good-bye windows come after the profile's fields because the walk reads the name label
  // made there.
  BuildGoodByeCheck(p, w, popup);
  BuildGoodByeWalk(p, w);
  return w;
}

}  // namespace

void BuildCatWindows(engine::Engine& e, engine::Transform* root, CageManager* house, Header* header,
                     BuyDiamondWindow* dialog) {
  Parts p{e, shell::UiBuilder{e}, root, house};
  NameInputWindow* catName = AddNameInputWindow(e, root, 100);
  // InitWindow chooses its branch by this flag and is run from Start, so the flag has to be set
  // before the window starts. Otherwise it could open as the first prompt for the user name.
  catName->catNameFlag = true;
  Lift(&catName->gameObject(), kNamePanel);
  NameInputWindow* babyName = AddNameInputWindow(e, root, 100);
  // Both inputs come from the same function, so each is given a name of its own to tell them
  // apart. This one names a newborn, and its second flag makes confirming reload the scene; the
  // other serves the profile.
  babyName->gameObject().name = "Baby Name Input Window";
  babyName->catNameFlag = true;
  babyName->babyCatNameFlag = true;
  Lift(&babyName->gameObject(), kNamePanel);
  // The newborn is named (an empty name too) before the house goes on: only OK
  // closes it.
  if (engine::Transform* close = shell::PopupContent(babyName->window.Get())->Find("Close Button"))
    close->gameObject().SetActive(false);
  catName->gameObject().name = "Cat Name Input Window";

  CatSelectWindow* select = BuildSelection(p, header, dialog);
  BuildCatOffer(p, select, dialog);
  CouplingCheckWindow* check = BuildCheck(p, select, babyName, dialog);
  // The selection and the mixing popup need each other. The popup got the selection while it was
  // built, and the way back can be set only now.
  select->couplingCheckWindow = check;
  // The footer needs both windows: it stores its labels in one and sends its tap to the other.
  BuildFooter(p, check, select);
  CatStatusWindow* status = BuildStatus(p, catName);
  select->catStatusWindow = status;
  // From here the house can open the windows. The links among them are already in place by then.
  house->catSelectWindow = select;
  house->catStatusWindow = status;

  // The notice was made before these windows, so it is lifted to 30, above the selection, the
  // mixing, the profile and both good-bye popups, any of which may be open beneath it.
  if (MessageWindow* notice = house->catOverWindow.Get()) Lift(&notice->gameObject(), kNoticePanel);
  if (dialog) Lift(&dialog->gameObject(), kExchangePanel);
  // The shortage popup is looked up by name under the root and skipped if there is none. It goes
  // one panel above the exchange, so it can appear over the dialog that leads to it.
  if (engine::Transform* shortage = root->Find("Diamond Shortage"))
    Lift(&shortage->gameObject(), kExchangePanel + 1);
}

}  // namespace scenes
