/*
 * Default behaviour for the shell's replaceable calls: the status and information dialog calls go
 * to the running app manager and do nothing while there is none, while the form post builds and
 * starts its own JSON request.
 */
#include "shell/ShellNeeds.h"

#include <memory>

#include "foundation/WebCallJsonManager.h"
#include "foundation/WebCallUrl.h"
#include "shell/MainManager.h"

namespace shell {

void ShellNeeds::LoadUserStatusOfAppManager() {
  if (MainManager* m = MainManager::instance()) m->LoadUserStatus();
}

void ShellNeeds::UpdateUserStatusOfAppManager() {
  MainManager* m = MainManager::instance();
  if (!m) return;
  // The reply can arrive after the manager is gone, so both callbacks hold a handle and test it
  // before they use it.
  engine::Handle<MainManager> self(m);
  m->SaveUserStatus(
      [self](MainManager::JsonOperation& op) {
        if (self) self->SaveUserStatusFinish(op);
      },
      [self](MainManager::JsonOperation& op) {
        if (self) self->SaveUserStatusFailure(op);
      });
}

void ShellNeeds::InitInformationDialogOfAppManager() {
  if (MainManager* m = MainManager::instance()) m->InitInformationDailog();
}

void ShellNeeds::OpenInformationDialogOfAppManager(int kind) {
  if (MainManager* m = MainManager::instance()) m->OpenInformationDialog(kind);
}

void ShellNeeds::UpdateInformationDialogOfAppManager() {
  if (MainManager* m = MainManager::instance()) m->UpdateInformationDialog();
}

void ShellNeeds::PostOnMainRequestLayer(const std::string& operation, const Fields& fields,
                                        Done result) {
  using Velmora::SceneScript::WebCall::Json::JsonManager;
  using Velmora::SceneScript::WebCall::Json::JsonOperation;
  using Velmora::SceneScript::WebCall::Json::URL;
  JsonManager::Fields form(fields.begin(), fields.end());
  // Success and failure share this one callback, and each tests it first because a caller may pass
  // an empty one.
  auto shared = std::make_shared<Done>(std::move(result));
  // The slash is added here, so an operation such as "history/insertUserLogin" is passed without a
  // leading one.
  auto op = JsonManager::Create(
      URL::Main() + "/" + operation,
      [shared](JsonOperation&) {
        if (*shared) (*shared)(true);
      },
      [shared](JsonOperation&) {
        if (*shared) (*shared)(false);
      },
      nullptr, form);
  if (op) op->Start();
}

}  // namespace shell
