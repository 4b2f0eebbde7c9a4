#include "shell/SettingWindow.h"

#include "engine/Engine.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIInput.h"
#include "engine/UILabel.h"
#include "shell/DeviceChangeCode.h"
#include "shell/MessageWindow.h"
#include "shell/Setting.h"
#include "shell/UiParts.h"

namespace shell {
namespace {

constexpr int kDepth = 600;
constexpr int kTransferDepth = 660;
const engine::Color kInk{0.25f, 0.18f, 0.12f, 1};

engine::UILabel* Text(engine::Engine& e, engine::Transform* t, const char* name, engine::Vector3 at,
                      int size, int width, int depth) {
  return ui::Label(e, t, name, at, size, kInk, "", width, depth);
}

// A row: a caption picture on the left and its controls added by the caller.
engine::GameObject* Row(engine::Engine& e, engine::Transform* t, const char* name, float y,
                        Setting& setting, bool catOnly) {
  engine::GameObject* row = ui::Node(e, t, name, {0, y, 0});
  setting.contentsList.push_back({row, catOnly, false, false, {}});
  return row;
}

engine::UISprite* Caption(engine::Engine& e, engine::GameObject* row, const char* sprite) {
  return ui::Sprite(e, &row->transform(), "Caption", sprite, {-120, 0, 0}, 220, 40, kDepth + 2);
}

// A check box: the frame takes the click, the mark inside shows the state.
engine::UISprite* Check(engine::Engine& e, engine::GameObject* row, Setting& setting,
                        const char* method, float x = 170) {
  engine::GameObject* box =
      ui::Button(e, &row->transform(), std::string(method) + " Box", "check_box", {x, 0, 0}, 52, 52,
                 kDepth + 2, &setting.gameObject(), method);
  return ui::Sprite(e, &box->transform(), "Mark", "check_mark", {}, 40, 40, kDepth + 3);
}

engine::UISprite* LanguageButton(engine::Engine& e, engine::GameObject* row, Setting& setting,
                                 const char* method, const char* caption, float x) {
  engine::GameObject* b = ui::Button(e, &row->transform(), method, "button_language", {x, 0, 0}, 90,
                                     48, kDepth + 2, &setting.gameObject(), method, caption);
  return ui::Sprite(e, &b->transform(), "Mark", "check_mark", {-36, 0, 0}, 24, 24, kDepth + 4);
}

engine::UIInput* Input(engine::Engine& e, engine::Transform* t, const char* name, float y,
                       int depth) {
  engine::UISprite* frame = ui::Sprite(e, t, name, "input_frame", {0, y, 0}, 320, 52, depth);
  frame->gameObject().AddComponent<engine::UIBoxCollider>()->FitToWidget();
  auto* input = frame->gameObject().AddComponent<engine::UIInput>();
  input->label = ui::Label(e, &frame->transform(), "Text", {}, 26, kInk, "", 310, depth + 1);
  input->characterLimit = 16;
  return input;
}

MessageWindow* TransferPopup(engine::Engine& e, engine::Transform* parent, const char* name,
                             int height) {
  MessageWindow* popup = ui::Popup(e, parent, name, kTransferDepth);
  engine::Transform* t = ui::PopupContent(popup);
  ui::Sprite(e, t, "Frame", "dialog_frame", {}, 460, height, kTransferDepth + 1);
  ui::Button(e, t, "Close Button", "button_close", {190, height / 2.0f - 30, 0}, 48, 48,
             kTransferDepth + 3, &popup->gameObject(), "Close", "×");
  return popup;
}

}  // namespace

DeviceChangeCode* AddDeviceChangeCode(engine::Engine& e, engine::Transform* parent) {
  engine::GameObject* holder = ui::Node(e, parent, "Device Change Code");
  auto* screen = holder->AddComponent<DeviceChangeCode>();
  const int d = kTransferDepth + 2;

  MessageWindow* change = TransferPopup(e, &holder->transform(), "Change Window", 460);
  engine::Transform* c = ui::PopupContent(change);
  screen->invitaionDesLabelList.emplace_back(
      Text(e, c, "Invitation Caption", {0, 150, 0}, 24, 400, d));
  screen->uiInputInvitationCode = Input(e, c, "Invitation Input", 105, d);
  screen->exampleInvitationLabel = Text(e, c, "Invitation Example", {0, 65, 0}, 18, 400, d);
  screen->changeDesLabelList.emplace_back(Text(e, c, "Change Caption", {0, 20, 0}, 24, 400, d));
  screen->uiInputChangeCode = Input(e, c, "Change Input", -25, d);
  screen->exampleChangeLabel = Text(e, c, "Change Example", {0, -65, 0}, 18, 400, d);
  ui::Button(e, c, "Execute Button", "button_ok", {0, -150, 0}, 200, 64, d, holder,
             "DeviceExecuteDeviceChange", "OK");
  screen->changeWindow = change;

  MessageWindow* code = TransferPopup(e, &holder->transform(), "Code Window", 420);
  engine::Transform* k = ui::PopupContent(code);
  screen->changeDesLabelList.emplace_back(Text(e, k, "Change Caption", {0, 140, 0}, 24, 400, d));
  screen->changeCodeLabel = Text(e, k, "Change Code", {0, 100, 0}, 34, 400, d);
  screen->invitaionDesLabelList.emplace_back(
      Text(e, k, "Invitation Caption", {0, 40, 0}, 24, 400, d));
  screen->invitationCodeLabel = Text(e, k, "Invitation Code", {0, 0, 0}, 34, 400, d);
  screen->expirationDateDesLabel = Text(e, k, "Expiration Caption", {0, -60, 0}, 24, 400, d);
  screen->expirationDateLabel = Text(e, k, "Expiration Date", {0, -100, 0}, 26, 400, d);
  screen->codeWindow = code;

  MessageWindow* error = TransferPopup(e, &holder->transform(), "Error Window", 240);
  screen->errorLabel = Text(e, ui::PopupContent(error), "Error", {0, 0, 0}, 26, 400, d);
  screen->errorWindow = error;
  return screen;
}

Setting* AddSettingWindow(engine::Engine& e, engine::Transform* parent) {
  engine::GameObject* holder = ui::Node(e, parent, "Setting");
  auto* setting = holder->AddComponent<Setting>();
  MessageWindow* popup = ui::Popup(e, &holder->transform(), "Setting Window", kDepth);
  setting->window = popup;
  engine::Transform* t = ui::PopupContent(popup);
  ui::Sprite(e, t, "Frame", "dialog_frame", {}, 500, 900, kDepth + 1);
  ui::Button(e, t, "Close Button", "button_close", {215, 415, 0}, 52, 52, kDepth + 3, holder,
             "Close", "×");

  engine::GameObject* r = Row(e, t, "Music Row", 360, *setting, false);
  Caption(e, r, "tx_setting_1");
  setting->SoundCheckSprite = Check(e, r, *setting, "ToggleMute");
  r = Row(e, t, "Sound Row", 305, *setting, false);
  Caption(e, r, "tx_setting_2");
  setting->SECheckSprite = Check(e, r, *setting, "ToggleMuteSE");
  r = Row(e, t, "Life Notification Row", 250, *setting, false);
  setting->lifeNotificationLabel = Caption(e, r, "tx_setting_5");
  setting->lifeNotificationCheckSprite = Check(e, r, *setting, "ToggleNotification");
  r = Row(e, t, "Baby Notification Row", 195, *setting, true);
  setting->babyNotificationLabel = Caption(e, r, "tx_setting_19");
  setting->babyNotificationCheckSprite = Check(e, r, *setting, "ToggleBabyNotification");
  r = Row(e, t, "Push Notification Row", 140, *setting, false);
  setting->pushNotificationLabel = Caption(e, r, "tx_setting_21");
  setting->pushNotificationCheckSprite = Check(e, r, *setting, "TogglePushNotification");
  r = Row(e, t, "Cat Name Row", 85, *setting, true);
  setting->catNameLabel = Caption(e, r, "tx_setting_15");
  setting->nameDispCheckSprite = Check(e, r, *setting, "ToggleNameDisp");
  r = Row(e, t, "Language Row", 30, *setting, false);
  setting->languageLabel = Caption(e, r, "tx_setting_11");
  setting->LanguageJpCheckSprite = LanguageButton(e, r, *setting, "SetJpLanguage", "日本語", 90);
  setting->LanguageEnCheckSprite = LanguageButton(e, r, *setting, "SetEnLanguage", "English", 190);
  r = Row(e, t, "Button Language Row", -25, *setting, false);
  setting->buttonLanguageLabel = Caption(e, r, "tx_setting_9");
  setting->ButtonLanguageJpCheckSprite =
      LanguageButton(e, r, *setting, "SetJpButtonLanguage", "日本語", 90);
  setting->ButtonLanguageEnCheckSprite =
      LanguageButton(e, r, *setting, "SetEnButtonLanguage", "English", 190);
  r = Row(e, t, "Name Input Row", -80, *setting, true);
  setting->nameInputLabel = Caption(e, r, "tx_setting_13");
  engine::GameObject* name =
      ui::Button(e, &r->transform(), "Name Input Button", "button_small", {150, 0, 0}, 130, 48,
                 kDepth + 2, holder, "OpenNameInputWindow", "確認・変更");
  setting->nameInputButtonLabel = name->transform()
                                      .Find("Name Input Button Label")
                                      ->gameObject()
                                      .GetComponent<engine::UILabel>();

  DeviceChangeCode* transfer = AddDeviceChangeCode(e, parent);
  r = Row(e, t, "Device Change Row", -170, *setting, false);
  setting->deviceChangeCodeTitleLabel =
      Text(e, &r->transform(), "Title", {0, 40, 0}, 26, 460, kDepth + 2);
  setting->deviceChangeCodeDesLabel =
      Text(e, &r->transform(), "Description", {0, 0, 0}, 18, 460, kDepth + 2);
  ui::Button(e, &r->transform(), "Load Code Button", "button_small", {-110, -50, 0}, 200, 48,
             kDepth + 2, &transfer->gameObject(), "DeviceLoadChangeCode", "コード発行 / Get code");
  ui::Button(e, &r->transform(), "Enter Code Button", "button_small", {110, -50, 0}, 200, 48,
             kDepth + 2, &transfer->gameObject(), "OpenChangeWindow", "コード入力 / Enter code");

  r = Row(e, t, "Contact Row", -280, *setting, false);
  setting->desLabel =
      Text(e, &r->transform(), "Contact Caption", {-110, 0, 0}, 20, 220, kDepth + 2);
  setting->contactIDLabel =
      Text(e, &r->transform(), "Contact Id", {110, 0, 0}, 24, 220, kDepth + 2);
  r = Row(e, t, "Policy Row", -350, *setting, false);
  ui::Button(e, &r->transform(), "Policy Button", "button_small", {0, 0, 0}, 300, 52, kDepth + 2,
             holder, "OpenPlivacyPolicy", "プライバシーポリシー / Privacy policy");
  return setting;
}

}  // namespace shell
