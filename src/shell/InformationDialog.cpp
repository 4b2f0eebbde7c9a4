/*
 * Builds the information popup and stores its parts in the app manager, which fills and drives
 * them later. Clicks travel through TouchMessage components on the buttons: each names a method of
 * the manager and then the dialog's Close. The positive button carries two of these components,
 * told apart by onClickFlag, and the manager keeps both so that it can choose which one listens.
 */
#include "shell/InformationDialog.h"

#include "engine/Engine.h"
#include "engine/UILabel.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/TouchMessage.h"
#include "shell/UiBuilder.h"

namespace shell {
namespace {

// Base of the popup's layers: the frame is drawn at 801 and the texts and buttons at 802.
constexpr int kDepth = 800;
const engine::Color kInk{0.25f, 0.18f, 0.12f, 1};

// A click that tells the app manager `method` and then closes the dialog.
TouchMessage* Action(engine::GameObject& button, MainManager& manager, MessageWindow& dialog,
                     const char* method) {
  auto* message = button.AddComponent<TouchMessage>();
  // The manager's entry stands before Close so that its method is called first. Both methods are
  // found by name, so a rename has to be repeated in these strings.
  message->sendObjects.emplace_back(&manager.gameObject(), method);
  message->sendObjects.emplace_back(&dialog.gameObject(), "Close");
  message->sendObjectActivate = false;
  return message;
}

}  // namespace

void AddInformationDialog(engine::Engine& e, engine::Transform* overlay, MainManager& manager) {
  const shell::UiBuilder ui{e};
  MessageWindow* dialog = ui.Popup(overlay, {.name = "Information Dialog", .depth = kDepth});
  engine::Transform* t = shell::PopupContent(dialog);
  ui.Sprite(t,
            {.name = "Frame", .sprite = "dialog_frame", .size = {460, 420}, .depth = kDepth + 1});
  manager.informationDialogTitle = ui.Label(t, {.name = "Title",
                                                .pos = {0, 160, 0},
                                                .fontSize = 30,
                                                .width = 420,
                                                .depth = kDepth + 2,
                                                .color = kInk});
  engine::UILabel* text = ui.Label(t, {.name = "Message",
                                       .pos = {0, 40, 0},
                                       .fontSize = 22,
                                       .width = 420,
                                       .depth = kDepth + 2,
                                       .color = kInk});
  // The label options above give only a width; this fixes the height of the message box at 180 as
  // well.
  text->SetDimensions(420, 180);
  // The message label belongs to the dialog, while the title label goes straight to the manager.
  dialog->textMesh = text;

  engine::GameObject* positive = ui.Button(t, {.name = "Positive Button",
                                               .sprite = "button_ok",
                                               .pos = {100, -140, 0},
                                               .size = {170, 64},
                                               .depth = kDepth + 2,
                                               .caption = "OK"});
  engine::GameObject* negative = ui.Button(t, {.name = "Negative Button",
                                               .sprite = "button_cancel",
                                               .pos = {-100, -140, 0},
                                               .size = {170, 64},
                                               .depth = kDepth + 2,
                                               .caption = "NO"});
  // Both positive clicks take the reward and the link; only one of them listens per dialog.
  manager.positiveMessage = Action(*positive, manager, *dialog, "InformationDialogPositive");
  // A second component on the same button with the same two calls. If both listened, one click
  // would send the positive method twice.
  manager.positiveMessageVerCheck =
      Action(*positive, manager, *dialog, "InformationDialogPositive");
  // Starts switched off, which leaves the plain positive message as the one that listens at first.
  manager.positiveMessageVerCheck.Get()->onClickFlag = false;
  // The returned component is not kept, since the negative button has just this one click message.
  Action(*negative, manager, *dialog, "InformationDialogNegative");
  manager.informationDialog = dialog;
  manager.informationDialogPositiveObject = positive;
  manager.informationDialogNegativeObject = negative;
  // The caption is a child object named after its button with " Label" added. The result of Find
  // is used at once, so a renamed button needs the same change here.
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
