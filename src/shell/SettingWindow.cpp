/*
 * Builds the settings window and the transfer popups, and hands the parts that change later to
 * Setting and DeviceChangeCode. The helpers make rows, captions, check boxes and language buttons;
 * each Row call also appends to contentsList, from which Setting closes up the rows. A button
 * carries a target object and a method name, so its click reaches a behaviour on that object.
 * AddSettingWindow puts the pieces together in an order that matters, since some buttons need
 * their target built first.
 */
#include "shell/SettingWindow.h"

#include "engine/Engine.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIInput.h"
#include "engine/UILabel.h"
#include "foundation/WidgetText.h"
#include "shell/DeviceChangeCode.h"
#include "shell/HelpManager.h"
#include "shell/HelpPages.h"
#include "shell/LocalText.h"
#include "shell/MessageWindow.h"
#include "shell/Setting.h"
#include "shell/UiBuilder.h"

namespace shell {
namespace {

// The settings window over every screen: its frame, the rows on it (marks and buttons just
// above them); the transfer popups over the window.
constexpr int kDepth = 600;
constexpr int kFrameDepth = kDepth + 1;
// This is 602; the marks go above it, at 603 on a check box and 604 on a language button.
constexpr int kRowDepth = kDepth + 2;
// At 700 the help lies over the settings and over the transfer popups at 660.
constexpr int kHelpDepth = kDepth + 100;
constexpr int kTransferDepth = 660;
const engine::Color kInk{0.25f, 0.18f, 0.12f, 1};

// The label is made without text. Whoever keeps the pointer has to write it, as Setting does for
// the transfer title, its description and the contact id.
engine::UILabel* Text(engine::Engine& e, engine::Transform* t, const char* name, engine::Vector3 at,
                      int size, int width, int depth) {
  const shell::UiBuilder ui{e};
  return ui.Label(
      t,
      {.name = name, .pos = at, .fontSize = size, .width = width, .depth = depth, .color = kInk});
}

// A row: a caption picture on the left and its controls added by the caller.
engine::GameObject* Row(engine::Engine& e, engine::Transform* t, const char* name, float y,
                        Setting& setting, bool catOnly) {
  const shell::UiBuilder ui{e};
  engine::GameObject* row = ui.Node(t, {.name = name, .pos = {0, y, 0}});
  // The values are col, catOnly, disable, androidOnly and distance. The distance stays zero here
  // because LayOutRows measures it from the rows' positions.
  setting.contentsList.push_back({row, catOnly, false, false, {}});
  return row;
}

// The picture given is a starting one where Setting keeps the sprite, since InitSetting chooses
// again by language. The music and sound rows do not keep theirs, so one picture serves both
// languages.
engine::UISprite* Caption(engine::Engine& e, engine::GameObject* row, const char* sprite) {
  const shell::UiBuilder ui{e};
  return ui.Sprite(&row->transform(), {.name = "Caption",
                                       .sprite = sprite,
                                       .pos = {-120, 0, 0},
                                       .size = {220, 40},
                                       .depth = kRowDepth});
}

// A check box: the frame takes the click, the mark inside shows the state.
engine::UISprite* Check(engine::Engine& e, engine::GameObject* row, Setting& setting,
                        const char* method, float x = 170) {
  const shell::UiBuilder ui{e};
  engine::GameObject* box = ui.Button(&row->transform(), {.name = std::string(method) + " Box",
                                                          .sprite = "check_box",
                                                          .pos = {x, 0, 0},
                                                          .size = {52, 52},
                                                          .depth = kRowDepth,
                                                          .target = &setting.gameObject(),
                                                          .method = method});
  // The mark is returned, not the box: Setting shows and hides the mark, while the box stays and
  // goes on taking clicks.
  return ui.Sprite(
      &box->transform(),
      {.name = "Mark", .sprite = "check_mark", .size = {40, 40}, .depth = kRowDepth + 1});
}

// A language's button: the mark of the language in use on its left, the language's name beside
// the mark (never under it).
engine::UISprite* LanguageButton(engine::Engine& e, engine::GameObject* row, Setting& setting,
                                 const char* method, const char* caption, float x) {
  const shell::UiBuilder ui{e};
  engine::GameObject* b = ui.Button(&row->transform(), {.name = method,
                                                        .sprite = "button_language",
                                                        .pos = {x, 0, 0},
                                                        .size = {104, 48},
                                                        .depth = kRowDepth,
                                                        .target = &setting.gameObject(),
                                                        .method = method});
  // Measured from the button's centre, the text covers -22 to 46 and the mark covers -47 to -25,
  // which leaves 3 between them inside a button that spans -52 to 52. A wider text or mark would
  // use up that gap.
  ui.Label(&b->transform(), {.name = std::string(method) + " Label",
                             .text = caption,
                             .pos = {12, 0, 0},
                             .fontSize = 20,
                             .width = 68,
                             .depth = kRowDepth + 1});
  return ui.Sprite(&b->transform(), {.name = "Mark",
                                     .sprite = "check_mark",
                                     .pos = {-36, 0, 0},
                                     .size = {22, 22},
                                     .depth = kRowDepth + 2});
}

engine::UIInput* Input(engine::Engine& e, engine::Transform* t, const char* name, float y,
                       int depth) {
  const shell::UiBuilder ui{e};
  engine::UISprite* frame = ui.Sprite(
      t,
      {.name = name, .sprite = "input_frame", .pos = {0, y, 0}, .size = {320, 52}, .depth = depth});
  // The collider takes its size from the widget on the same object, so the frame sprite has to be
  // there first.
  frame->gameObject().AddComponent<engine::UIBoxCollider>()->FitToWidget();
  auto* input = frame->gameObject().AddComponent<engine::UIInput>();
  input->label =
      ui.Label(&frame->transform(),
               {.name = "Text", .fontSize = 26, .width = 310, .depth = depth + 1, .color = kInk});
  input->characterLimit = 16;
  // "&" and "_" are cut as they are typed.
  frame->gameObject().AddComponent<UIInputCheckIllegal>();
  // Placed in front of what the list already holds, so that CheckIllegal comes before handlers
  // that use the text.
  input->onChange.insert(input->onChange.begin(), {&frame->gameObject(), "CheckIllegal"});
  return input;
}

// Makes the parts the transfer popups share and leaves the content to the caller. Close goes to
// the popup itself, so the caller need not handle it. The button follows the height: 460 puts it
// at 230 - 48 = 182, and 240 puts it at 72.
MessageWindow* TransferPopup(engine::Engine& e, engine::Transform* parent, const char* name,
                             int height) {
  const shell::UiBuilder ui{e};
  MessageWindow* popup = ui.Popup(parent, {.name = name, .depth = kTransferDepth});
  engine::Transform* t = shell::PopupContent(popup);
  ui.Sprite(t, {.name = "Frame",
                .sprite = "dialog_frame",
                .size = {460, height},
                .depth = kTransferDepth + 1});
  // In the corner, clear of the frame's rim.
  ui.Button(t, {.name = "Close Button",
                .sprite = "button_close",
                .pos = {184, height / 2.0f - 48, 0},
                .size = {48, 48},
                .depth = kTransferDepth + 3,
                .target = &popup->gameObject(),
                .method = "Close",
                .caption = "×"});
  return popup;
}

}  // namespace

// One holder carries the DeviceChangeCode and the three popups under it, and the component's
// fields are filled in as the parts are made. The change window and the code window both add to
// the same two caption lists, so a list holds the matching captions of both.
DeviceChangeCode* AddDeviceChangeCode(engine::Engine& e, engine::Transform* parent) {
  const shell::UiBuilder ui{e};
  engine::GameObject* holder = ui.Node(parent, {.name = "Device Change Code"});
  auto* screen = holder->AddComponent<DeviceChangeCode>();
  // This is 662, between a popup's frame at 661 and its close button at 663.
  const int d = kTransferDepth + 2;

  MessageWindow* change = TransferPopup(e, &holder->transform(), "Change Window", 460);
  engine::Transform* c = shell::PopupContent(change);
  screen->invitaionDesLabelList.emplace_back(
      Text(e, c, "Invitation Caption", {0, 150, 0}, 24, 400, d));
  screen->uiInputInvitationCode = Input(e, c, "Invitation Input", 105, d);
  screen->exampleInvitationLabel = Text(e, c, "Invitation Example", {0, 65, 0}, 18, 400, d);
  // The second group repeats the first one 130 lower: caption, input and example at 150, 105 and
  // 65 become 20, -25 and -65. Moving one line of a group means moving its partner too.
  screen->changeDesLabelList.emplace_back(Text(e, c, "Change Caption", {0, 20, 0}, 24, 400, d));
  screen->uiInputChangeCode = Input(e, c, "Change Input", -25, d);
  screen->exampleChangeLabel = Text(e, c, "Change Example", {0, -65, 0}, 18, 400, d);
  // The target is the holder and not the popup, because the DeviceChangeCode sits on the holder.
  ui.Button(c, {.name = "Execute Button",
                .sprite = "button_ok",
                .pos = {0, -150, 0},
                .size = {200, 64},
                .depth = d,
                .target = holder,
                .method = "DeviceExecuteDeviceChange",
                .caption = "OK",
                .captionJp = shell::kOkJp});
  screen->changeWindow = change;

  MessageWindow* code = TransferPopup(e, &holder->transform(), "Code Window", 420);
  engine::Transform* k = shell::PopupContent(code);
  // Three pairs of caption and value, each value 40 under its caption and each pair 100 under the
  // one before. The lowest line, at -100, stays well inside a popup that reaches down to -210.
  screen->changeDesLabelList.emplace_back(Text(e, k, "Change Caption", {0, 140, 0}, 24, 400, d));
  screen->changeCodeLabel = Text(e, k, "Change Code", {0, 100, 0}, 34, 400, d);
  screen->invitaionDesLabelList.emplace_back(
      Text(e, k, "Invitation Caption", {0, 40, 0}, 24, 400, d));
  screen->invitationCodeLabel = Text(e, k, "Invitation Code", {0, 0, 0}, 34, 400, d);
  screen->expirationDateDesLabel = Text(e, k, "Expiration Caption", {0, -60, 0}, 24, 400, d);
  screen->expirationDateLabel = Text(e, k, "Expiration Date", {0, -100, 0}, 26, 400, d);
  screen->codeWindow = code;

  MessageWindow* error = TransferPopup(e, &holder->transform(), "Error Window", 240);
  screen->errorLabel = Text(e, shell::PopupContent(error), "Error", {0, 0, 0}, 26, 400, d);
  screen->errorWindow = error;
  return screen;
}

namespace {

// Sound, notifications and the cats' names: a caption and a check each.
void AddToggleRows(engine::Engine& e, engine::Transform* t, Setting* setting) {
  // Rows from here to the name input stand 55 apart, from 360 down to -80. When the cat rows are
  // hidden the others move up: the push row goes from 140 to 195 and the language row from 30 to
  // 140.
  engine::GameObject* r = Row(e, t, "Music Row", 360, *setting, false);
  Caption(e, r, "tx_setting_1");
  setting->SoundCheckSprite = Check(e, r, *setting, "ToggleMute");
  r = Row(e, t, "Sound Row", 305, *setting, false);
  Caption(e, r, "tx_setting_2");
  setting->SECheckSprite = Check(e, r, *setting, "ToggleMuteSE");
  r = Row(e, t, "Life Notification Row", 250, *setting, false);
  // This is the Japanese picture; InitSetting sets the right one for the language when Setting
  // starts.
  setting->lifeNotificationLabel = Caption(e, r, "tx_setting_5");
  setting->lifeNotificationCheckSprite = Check(e, r, *setting, "ToggleNotification");
  // The last argument is catOnly. This row, the cat name row and the name input row are hidden
  // when MainManager has catFlag off.
  r = Row(e, t, "Baby Notification Row", 195, *setting, true);
  setting->babyNotificationLabel = Caption(e, r, "tx_setting_19");
  setting->babyNotificationCheckSprite = Check(e, r, *setting, "ToggleBabyNotification");
  r = Row(e, t, "Push Notification Row", 140, *setting, false);
  setting->pushNotificationLabel = Caption(e, r, "tx_setting_21");
  setting->pushNotificationCheckSprite = Check(e, r, *setting, "TogglePushNotification");
  r = Row(e, t, "Cat Name Row", 85, *setting, true);
  setting->catNameLabel = Caption(e, r, "tx_setting_15");
  setting->nameDispCheckSprite = Check(e, r, *setting, "ToggleNameDisp");
}

// The text language and the button language, each Japanese or English.
void AddLanguageRows(engine::Engine& e, engine::Transform* t, Setting* setting) {
  engine::GameObject* r = Row(e, t, "Language Row", 30, *setting, false);
  setting->languageLabel = Caption(e, r, "tx_setting_11");
  // At 62 and 172 the two buttons span 10 to 114 and 120 to 224. That leaves 6 between them and
  // keeps them clear of the row's caption, which ends at -10.
  setting->LanguageJpCheckSprite = LanguageButton(e, r, *setting, "SetJpLanguage", "日本語", 62);
  setting->LanguageEnCheckSprite = LanguageButton(e, r, *setting, "SetEnLanguage", "English", 172);
  r = Row(e, t, "Button Language Row", -25, *setting, false);
  setting->buttonLanguageLabel = Caption(e, r, "tx_setting_9");
  // These buttons reach SetLanguage with buttonFlag true, which still changes both languages, so
  // the two language rows end up with the same side marked.
  setting->ButtonLanguageJpCheckSprite =
      LanguageButton(e, r, *setting, "SetJpButtonLanguage", "日本語", 62);
  setting->ButtonLanguageEnCheckSprite =
      LanguageButton(e, r, *setting, "SetEnButtonLanguage", "English", 172);
}

void AddNameInputRow(engine::Engine& e, engine::Transform* t, Setting* setting,
                     engine::GameObject* holder) {
  const shell::UiBuilder ui{e};
  engine::GameObject* r = Row(e, t, "Name Input Row", -80, *setting, true);
  setting->nameInputLabel = Caption(e, r, "tx_setting_13");
  // The holder is the object that carries the Setting, so the click ends in
  // Setting::OpenNameInputWindow.
  engine::GameObject* name = ui.Button(&r->transform(), {.name = "Name Input Button",
                                                         .sprite = "button_small",
                                                         .pos = {150, 0, 0},
                                                         .size = {130, 48},
                                                         .depth = kRowDepth,
                                                         .target = holder,
                                                         .method = "OpenNameInputWindow",
                                                         .caption = "確認・変更"});
  // The caption's label is found by the button's name with " Label" added, so renaming the button
  // means changing this string too. Setting keeps the label because InitSetting rewrites it in the
  // button language; the caption given above is just the first text.
  setting->nameInputButtonLabel = name->transform()
                                      .Find("Name Input Button Label")
                                      ->gameObject()
                                      .GetComponent<engine::UILabel>();
}

// The transfer code: get one for this device, or enter one from another.
void AddDeviceChangeRow(engine::Engine& e, engine::Transform* t, Setting* setting,
                        DeviceChangeCode* transfer) {
  const shell::UiBuilder ui{e};
  // This row is taller than the rest: its title sits 40 above the centre and its buttons reach 74
  // below it, down to -244. That is why it stands 90 under the row before it and 105 above the
  // next.
  engine::GameObject* r = Row(e, t, "Device Change Row", -170, *setting, false);
  // Both texts are written by InitSetting, in the language of the texts and not of the buttons.
  setting->deviceChangeCodeTitleLabel =
      Text(e, &r->transform(), "Title", {0, 40, 0}, 26, 460, kRowDepth);
  setting->deviceChangeCodeDesLabel =
      Text(e, &r->transform(), "Description", {0, 0, 0}, 18, 450, kRowDepth);
  // The two buttons act on the DeviceChangeCode and not on Setting, so their target is its object.
  // At -110 and 110, each 200 wide, they leave 20 between them.
  LocalButton(ui, &r->transform(),
              {.name = "Load Code Button",
               .sprite = "button_small",
               .pos = {-110, -50, 0},
               .size = {200, 48},
               .depth = kRowDepth,
               .target = &transfer->gameObject(),
               .method = "DeviceLoadChangeCode"},
              "コード発行", "Get code");
  LocalButton(ui, &r->transform(),
              {.name = "Enter Code Button",
               .sprite = "button_small",
               .pos = {110, -50, 0},
               .size = {200, 48},
               .depth = kRowDepth,
               .target = &transfer->gameObject(),
               .method = "OpenChangeWindow"},
              "コード入力", "Enter code");
}

// How to reach us, and the privacy policy.
void AddContactRows(engine::Engine& e, engine::Transform* t, Setting* setting,
                    engine::GameObject* holder) {
  const shell::UiBuilder ui{e};
  engine::GameObject* r = Row(e, t, "Contact Row", -275, *setting, false);
  // Caption and id are each 220 wide and meet at the middle of the row. Both stay blank until
  // Setting::Update finds an id in the player record.
  setting->desLabel = Text(e, &r->transform(), "Contact Caption", {-110, 0, 0}, 20, 220, kRowDepth);
  setting->contactIDLabel = Text(e, &r->transform(), "Contact Id", {110, 0, 0}, 24, 220, kRowDepth);
  // The site is looked up while the row is built, so UseSiteUrl has to be called before the window
  // is made. With this row out, the help row keeps its gap of 55 under the contact row and moves
  // from -390 to -330.
  r = Row(e, t, "Policy Row", -335, *setting, false);
  // Without a web site there is no page to open: the row is left out.
  setting->contentsList.back().disable = Setting::PolicyUrl().empty();
  LocalButton(ui, &r->transform(),
              {.name = "Policy Button",
               .sprite = "button_small",
               .size = {300, 52},
               .depth = kRowDepth,
               .target = holder,
               .method = "OpenPlivacyPolicy"},
              "プライバシーポリシー", "Privacy policy");
}

// How to play: the bubble board's help pages, opened over the settings.
void AddHelpRow(engine::Engine& e, engine::Transform* t, Setting* setting,
                engine::Transform* parent) {
  const shell::UiBuilder ui{e};
  // The last row keeps clear of the frame's bottom rim.
  engine::GameObject* r = Row(e, t, "Help Row", -390, *setting, false);
  setting->helpLabel = Caption(e, r, "tx_setting_17");
  // The help pages are given the window's parent and not the popup's content, so they are no part
  // of the settings popup. They are made before the button, which needs the HelpManager's object
  // as its target.
  HelpManager* help = AddHelpPages(e, parent, BubbleHelpTabs(), "HelpFlagKey", kHelpDepth);
  LocalButton(ui, &r->transform(),
              {.name = "Help Button",
               .sprite = "button_small",
               .pos = {150, 0, 0},
               .size = {130, 48},
               .depth = kRowDepth,
               .target = &help->gameObject(),
               .method = "OpenHelp"},
              "ひらく", "Open");
}

}  // namespace

// Returns the Setting with its rows still at the positions they were built at. Its Start must run
// after this function, because it lays the rows out just once and needs the complete list.
Setting* AddSettingWindow(engine::Engine& e, engine::Transform* parent) {
  const shell::UiBuilder ui{e};
  engine::GameObject* holder = ui.Node(parent, {.name = "Setting"});
  // The Setting comes before the rows, since Row adds to its list and the check boxes and language
  // buttons take its object as their target.
  auto* setting = holder->AddComponent<Setting>();
  MessageWindow* popup =
      ui.Popup(&holder->transform(), {.name = "Setting Window", .depth = kDepth});
  // Setting::Open and Setting::Close act through this handle. The close button targets the holder,
  // so it takes the same way as a call to Close.
  setting->window = popup;
  engine::Transform* t = shell::PopupContent(popup);
  ui.Sprite(t,
            {.name = "Frame", .sprite = "dialog_frame", .size = {500, 900}, .depth = kFrameDepth});
  // In the corner above the help book's own ×, which opens over this window.
  ui.Button(t, {.name = "Close Button",
                .sprite = "button_close",
                .pos = {215, 424, 0},
                .size = {48, 48},
                .depth = kRowDepth + 1,
                .target = holder,
                .method = "Close",
                .caption = "×"});

  // These calls go from the top of the window to the bottom, because LayOutRows measures each gap
  // from the row listed before. Swapped calls would still look right with every row shown, as the
  // gaps add up to the same places, but hiding a row would then move others by the wrong amount.
  AddToggleRows(e, t, setting);
  AddLanguageRows(e, t, setting);
  AddNameInputRow(e, t, setting, holder);
  // The transfer popups are built before their row, whose buttons need the DeviceChangeCode's
  // object. They hang under the outer parent, beside the settings holder.
  DeviceChangeCode* transfer = AddDeviceChangeCode(e, parent);
  AddDeviceChangeRow(e, t, setting, transfer);
  AddContactRows(e, t, setting, holder);
  AddHelpRow(e, t, setting, parent);
  return setting;
}

}  // namespace shell
