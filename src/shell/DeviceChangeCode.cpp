/*
 * Issues the codes that move a player's save to another device, and redeems them there. To issue,
 * the save is uploaded first, then the code is requested and shown in the code window; to redeem,
 * both entered codes are sent, and on success the main manager loads the data again. The flags
 * load and execute each block a second press while their own request is under way, so the ways out
 * of a request must clear them. The callbacks hold a handle to this component instead of a bare
 * pointer, so an answer that comes after it is gone is dropped.
 */
#include "shell/DeviceChangeCode.h"

#include "data/SaveData.h"
#include "data/Service.h"
#include "foundation/Debug.h"
#include "foundation/Global.h"
#include "foundation/LogMask.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"

namespace {

using ChangeCode = DeviceChangeCodeReplies::ChangeCode;
using IsComplete = DeviceChangeCodeReplies::IsComplete;

bool Japanese() {
  return MainManager::GetLanguageIsJapanese(false);
}

// The language is read at the moment of the call, so a label keeps its old wording until it is set
// again.
void SetText(engine::UILabel* label, const char* jp, const char* en) {
  if (label) label->setText(Japanese() ? jp : en);
}

void Open(MessageWindow* window) {
  if (window) window->Open();
}

}  // namespace

// The name "OnLanguageChanged" leads to SetCaptions, which is how the captions follow a change of
// language.
void DeviceChangeCode::BindMethods(engine::MethodTable& t) {
  t.Bind("OpenChangeWindow", &DeviceChangeCode::OpenChangeWindow);
  t.Bind("OpenCodeWindow", &DeviceChangeCode::OpenCodeWindow);
  t.Bind("DeviceLoadChangeCode", &DeviceChangeCode::DeviceLoadChangeCode);
  t.Bind("DeviceExecuteDeviceChange", &DeviceChangeCode::DeviceExecuteDeviceChange);
  t.Bind("OnLanguageChanged", &DeviceChangeCode::SetCaptions);
}

void DeviceChangeCode::Start() {
  SetCaptions();
}

// Again as a window opens and at every language change.
void DeviceChangeCode::SetCaptions() {
  SetText(expirationDateDesLabel.Get(), "有効期限", "Expiration date");
  for (auto& l : changeDesLabelList) SetText(l.Get(), "引き継ぎコード", "Takeover code");
  for (auto& l : invitaionDesLabelList) SetText(l.Get(), "招待コード", "Invitation Code");
  SetText(exampleChangeLabel.Get(), "例：123456789", "e.g.：123456789");
  SetText(exampleInvitationLabel.Get(), "例：987654321", "e.g.：987654321");
}

void DeviceChangeCode::OpenChangeWindow() {
  SetCaptions();
  Open(changeWindow.Get());
}

void DeviceChangeCode::OpenCodeWindow() {
  SetCaptions();
  Open(codeWindow.Get());
}

void DeviceChangeCode::DeviceLoadChangeCode() {
  if (load) return;
  MainManager* manager = MainManager::instance();
  // While the first restore is pending nothing is uploaded, so no code could follow; saying so
  // keeps the screen from waiting for an answer that never comes.
  if (!manager || MainManager::LoadUserStatusFirst() || !SaveData::instance) {
    CodeFailed();
    return;
  }
  // Set before the upload starts, so that a callback arriving at once still leaves the flag
  // cleared.
  load = true;
  engine::Handle<DeviceChangeCode> self(this);
  manager->SaveUserStatus(
      [self](JsonOperation& op) {
        if (self) self->SaveUserStatusSuccess(op);
      },
      [self](JsonOperation& op) {
        if (self) self->SaveUserStatusFailure(op);
      });
}

// The main manager finishes its own handling of the upload before the code is requested. The load
// flag stays set through this second request.
void DeviceChangeCode::SaveUserStatusSuccess(JsonOperation& op) {
  if (MainManager* manager = MainManager::instance()) manager->SaveUserStatusFinish(op);
  engine::Handle<DeviceChangeCode> self(this);
  auto request = Service::DeviceLoadChangeCode(
      [self](JsonOperation& o) {
        if (self) self->DeviceLoadChangeCodeSuccess(o);
      },
      [self](JsonOperation& o) {
        if (self) self->DeviceLoadChangeCodeFailure(o);
      },
      nullptr, Global::deviceId);
  // Without a request neither callback will come, so the failure is reported here; otherwise load
  // would stay set and the button dead.
  if (!request) CodeFailed();
}

// The code is never requested after a failed upload, since it would stand for a save the server
// does not have in its present state. Clearing load lets the player try again.
void DeviceChangeCode::SaveUserStatusFailure(JsonOperation& op) {
  if (MainManager* manager = MainManager::instance()) manager->SaveUserStatusFailure(op);
  Debug::Log("セーブ失敗");
  load = false;
}

void DeviceChangeCode::DeviceLoadChangeCodeSuccess(JsonOperation& op) {
  const ChangeCode* reply = op.GetJson<ChangeCode>();
  // A reply counts only with both the code and its expiry; one without the other is treated as a
  // failure.
  if (!reply || reply->newDeviceChangeCode.empty() || reply->expirationDatetime.empty()) {
    CodeFailed();
    return;
  }
  Debug::Log("引き継ぎコード取得成功 = ");
  // The code gives access to a player's save, so the log gets only a masked form.
  Debug::Log("引き継ぎコード = " + foundation::MaskForLog(reply->newDeviceChangeCode));
  Debug::Log("有効期限 = " + reply->expirationDatetime);
  if (auto* l = changeCodeLabel.Get()) l->setText(reply->newDeviceChangeCode);
  if (auto* l = invitationCodeLabel.Get()) {
    SaveData* save = SaveData::instance;
    // The invitation code is not part of the reply but the id registered in the local save, and
    // the label is left empty if there is none.
    l->setText(save ? save->data.resisteredId.value_or("") : std::string());
  }
  if (auto* l = expirationDateLabel.Get()) l->setText(reply->expirationDatetime);
  SetCaptions();
  Open(codeWindow.Get());
  load = false;
}

void DeviceChangeCode::DeviceLoadChangeCodeFailure(JsonOperation&) {
  CodeFailed();
}

// Shared end of the failed paths that tell the player: it shows the error and clears load.
void DeviceChangeCode::CodeFailed() {
  Debug::Log("引き継ぎコード取得失敗");
  ShowError("引き継ぎコード取得に失敗しました。", "Code acquisition failure.");
  load = false;
}

void DeviceChangeCode::DeviceExecuteDeviceChange() {
  engine::UIInput* change = uiInputChangeCode.Get();
  engine::UIInput* invitation = uiInputInvitationCode.Get();
  // Ignores the press while a request is running or when an input field is not connected.
  if (execute || !change || !invitation) return;
  if (change->value().empty() || invitation->value().empty()) {
    ShowError("引き継ぎコードと招待コードの両方を入力してください。",
              "Please enter both the takeover code and the invitation code.");
    return;
  }
  engine::Handle<DeviceChangeCode> self(this);
  // The invitation code goes before the takeover code. Both are strings, so swapping them would
  // still compile.
  auto request = Service::DeviceExecuteDeviceChange(
      [self](JsonOperation& o) {
        if (self) self->DeviceExecuteDeviceChangeSuccess(o);
      },
      [self](JsonOperation& o) {
        if (self) self->DeviceExecuteDeviceChangeFailure(o);
      },
      nullptr, Global::deviceId, invitation->value(), change->value());
  // Stays false when no request could be made, so the button keeps working.
  execute = static_cast<bool>(request);
}

void DeviceChangeCode::DeviceExecuteDeviceChangeSuccess(JsonOperation& op) {
  // Cleared before the reply is looked at, so each return below leaves the button usable.
  execute = false;
  const IsComplete* reply = op.GetJson<IsComplete>();
  if (!reply) {
    // Not an answer about the codes: nothing is known to have moved, so nothing changes.
    Debug::Log("引き継ぎ失敗");
    return;
  }
  if (reply->Done()) {
    Debug::Log("き引継ぎ成功");
    if (MainManager* manager = MainManager::instance()) manager->LoadDataForcing();
    return;
  }
  Debug::Log("引き継ぎ失敗");
  // Only code 2 is told apart, as an expired code; every other error number is shown as an invalid
  // one.
  if (reply->errorCode == 2) {
    ShowError("期限の過ぎたコードです。", "The code expired.");
  } else {
    ShowError("無効なコードです。", "Invalid code.");
  }
}

// Opens no window: a failed request says nothing about whether the codes are valid.
void DeviceChangeCode::DeviceExecuteDeviceChangeFailure(JsonOperation&) {
  Debug::Log("引き継ぎ失敗");
  execute = false;
}

// All errors share one label and one window, so the text is set before the window opens and
// replaces the previous one.
void DeviceChangeCode::ShowError(const char* jp, const char* en) {
  SetText(errorLabel.Get(), jp, en);
  Open(errorWindow.Get());
}
