#include "shell/InformationDialog.h"

#include "engine/Engine.h"
#include "engine/UILabel.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/TouchMessage.h"
#include "shell/UiParts.h"

namespace shell {
namespace {

constexpr int kDepth = 800;
const engine::Color kInk{0.25f, 0.18f, 0.12f, 1};

// A click that tells the app manager `method` and then closes the dialog.
TouchMessage* Action(engine::GameObject& button, MainManager& manager, MessageWindow& dialog,
                     const char* method) {
  auto* message = button.AddComponent<TouchMessage>();
  message->sendObjects.emplace_back(&manager.gameObject(), method);
  message->sendObjects.emplace_back(&dialog.gameObject(), "Close");
  message->sendObjectActivate = false;
  return message;
}

}  // namespace

void AddInformationDialog(engine::Engine& e, engine::Transform* overlay, MainManager& manager) {
  MessageWindow* dialog = ui::Popup(e, overlay, "Information Dialog", kDepth);
  engine::Transform* t = ui::PopupContent(dialog);
  ui::Sprite(e, t, "Frame", "dialog_frame", {}, 460, 420, kDepth + 1);
  manager.informationDialogTitle =
      ui::Label(e, t, "Title", {0, 160, 0}, 30, kInk, "", 420, kDepth + 2);
  engine::UILabel* text = ui::Label(e, t, "Message", {0, 40, 0}, 22, kInk, "", 420, kDepth + 2);
  text->SetDimensions(420, 180);
  dialog->textMesh = text;

  engine::GameObject* positive = ui::Button(e, t, "Positive Button", "button_ok", {100, -140, 0},
                                            170, 64, kDepth + 2, nullptr, "", "OK");
  engine::GameObject* negative =
      ui::Button(e, t, "Negative Button", "button_cancel", {-100, -140, 0}, 170, 64, kDepth + 2,
                 nullptr, "", "NO");
  // Both positive clicks take the reward and the link; only one of them listens per dialog.
  manager.positiveMessage = Action(*positive, manager, *dialog, "InformationDialogPositive");
  manager.positiveMessageVerCheck =
      Action(*positive, manager, *dialog, "InformationDialogPositive");
  manager.positiveMessageVerCheck.Get()->onClickFlag = false;
  Action(*negative, manager, *dialog, "InformationDialogNegative");
  manager.informationDialog = dialog;
  manager.informationDialogPositiveObject = positive;
  manager.informationDialogNegativeObject = negative;
  manager.informationDialogPositiveLabel = positive->transform()
                                               .Find("Positive Button Label")
                                               ->gameObject()
                                               .GetComponent<engine::UILabel>();
  manager.informationDialogNegativeLabel = negative->transform()
                                               .Find("Negative Button Label")
                                               ->gameObject()
                                               .GetComponent<engine::UILabel>();
}

}  // namespace shell
