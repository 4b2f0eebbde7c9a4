#include "shell/ShellServices.h"

#include "foundation/WebCallJsonManager.h"
#include "foundation/WebCallUrl.h"

namespace shell {
namespace {

ShellServices*& Installed() {
  static ShellServices* services = nullptr;
  return services;
}

}  // namespace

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

void ShellServices::Use(ShellServices* services) {
  Installed() = services;
}

}  // namespace shell
