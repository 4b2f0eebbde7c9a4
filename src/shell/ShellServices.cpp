/*
 * Gives the shell one current set of services, which a test or another part of the game can
 * replace as a whole. Calls go through Current() to the installed object, or to a built-in one
 * when none is installed. The base versions here run the app manager's flows and the form post; an
 * override replaces them.
 */
#include "shell/ShellServices.h"

#include "foundation/WebCallJsonManager.h"
#include "foundation/WebCallUrl.h"
#include "shell/MainManager.h"

namespace shell {
namespace {

// Returns a reference to the pointer itself, so Current() reads and Use() writes the same slot.
ShellServices*& Installed() {
  static ShellServices* services = nullptr;
  return services;
}

}  // namespace

void ShellServices::LoadUserStatus() {
  if (MainManager* m = MainManager::instance()) m->LoadUserStatus();
}

void ShellServices::UpdateUserStatus() {
  MainManager* m = MainManager::instance();
  if (!m) return;
  // SaveUserStatus answers later through callbacks, so the manager is looked at again through the
  // handle when the reply comes.
  engine::Handle<MainManager> self(m);
  m->SaveUserStatus(
      [self](MainManager::JsonOperation& op) {
        if (self) self->SaveUserStatusFinish(op);
      },
      [self](MainManager::JsonOperation& op) {
        if (self) self->SaveUserStatusFailure(op);
      });
}

void ShellServices::InitInformationDialog() {
  if (MainManager* m = MainManager::instance()) m->InitInformationDailog();
}

void ShellServices::OpenInformationDialog(int kind) {
  if (MainManager* m = MainManager::instance()) m->OpenInformationDialog(kind);
}

void ShellServices::UpdateInformationDialog() {
  if (MainManager* m = MainManager::instance()) m->UpdateInformationDialog();
}

void ShellServices::Post(const std::string& operation, const Fields& fields, Done result) {
  using Velmora::SceneScript::WebCall::Json::JsonManager;
  using Velmora::SceneScript::WebCall::Json::JsonOperation;
  using Velmora::SceneScript::WebCall::Json::URL;
  JsonManager::Fields form(fields.begin(), fields.end());
  auto shared = std::make_shared<Done>(std::move(result));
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

ShellServices& ShellServices::Current() {
  static ShellServices idle;
  return Installed() ? *Installed() : idle;
}

// Only the pointer is stored: the caller keeps ownership and must call Use(nullptr) before the
// object is destroyed.
void ShellServices::Use(ShellServices* services) {
  Installed() = services;
}

}  // namespace shell
