#include "shell/ShellServices.h"

namespace shell {
namespace {

ShellServices*& Installed() {
  static ShellServices* services = nullptr;
  return services;
}

}  // namespace

ShellServices& ShellServices::Current() {
  static ShellServices idle;
  return Installed() ? *Installed() : idle;
}

void ShellServices::Use(ShellServices* services) {
  Installed() = services;
}

}  // namespace shell
