#pragma once
// The account transfer screen. On the old device it backs the record up and obtains a
// transfer code, shown with its expiry and the invitation code; on the new device it sends the
// two typed codes and, once the server has moved the account here, has the app manager replace
// the local record with the server's copy.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/UIInput.h"
#include "engine/UILabel.h"
#include "foundation/WebCallJsonOperation.h"

class MessageWindow;

class DeviceChangeCode : public engine::Behaviour<DeviceChangeCode> {
 public:
  using JsonOperation = Velmora::SceneScript::WebCall::Json::JsonOperation;

  engine::Handle<engine::UIInput> uiInputChangeCode;
  engine::Handle<engine::UIInput> uiInputInvitationCode;
  engine::Handle<MessageWindow> changeWindow;
  engine::Handle<MessageWindow> codeWindow;
  engine::Handle<MessageWindow> errorWindow;
  engine::Handle<engine::UILabel> changeCodeLabel;
  engine::Handle<engine::UILabel> invitationCodeLabel;
  engine::Handle<engine::UILabel> expirationDateLabel;
  engine::Handle<engine::UILabel> errorLabel;
  std::vector<engine::Handle<engine::UILabel>> changeDesLabelList;
  std::vector<engine::Handle<engine::UILabel>> invitaionDesLabelList;
  engine::Handle<engine::UILabel> exampleChangeLabel;
  engine::Handle<engine::UILabel> exampleInvitationLabel;
  engine::Handle<engine::UILabel> expirationDateDesLabel;
  bool load = false;
  bool execute = false;

  void Start() override;
  void SetCaptions();
  static void BindMethods(engine::MethodTable& table);

  void OpenChangeWindow();
  void OpenCodeWindow();
  void DeviceLoadChangeCode();
  void DeviceExecuteDeviceChange();

  void SaveUserStatusSuccess(JsonOperation& op);
  void SaveUserStatusFailure(JsonOperation& op);
  void DeviceLoadChangeCodeSuccess(JsonOperation& op);
  void DeviceLoadChangeCodeFailure(JsonOperation& op);
  void DeviceExecuteDeviceChangeSuccess(JsonOperation& op);
  void DeviceExecuteDeviceChangeFailure(JsonOperation& op);

 private:
  void CodeFailed();
  void ShowError(const char* jp, const char* en);
};
