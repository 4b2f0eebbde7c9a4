#include <cstdio>

#include "app/App.h"
#include "engine/Settings.h"

int main(int argc, char** argv) {
  auto settings = engine::Settings::Load(argc, argv);
  for (auto& w : settings.warnings()) std::fprintf(stderr, "fizzmelt: %s\n", w.c_str());
  if (!settings.errors().empty()) {
    for (auto& e : settings.errors()) std::fprintf(stderr, "fizzmelt: %s\n", e.c_str());
    std::fprintf(stderr,
                 "usage: fizzmelt [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR] "
                 "[--seed S] [--scene NAME] [--ready-stage N]\n");
    return 2;
  }
  return app::Run(settings);
}
