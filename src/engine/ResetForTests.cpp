/*
 * Collects reset callbacks in a function-local list, built on first use, so registrations made
 * during static initialisation of other sources find it ready.
 */
#include "engine/ResetForTests.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

std::vector<std::function<void()>>& Registered() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

}  // namespace

ResetForTests::ResetForTests(std::function<void()> reset) {
  Registered().push_back(std::move(reset));
}

void ResetForTests::RunAll() {
  for (auto& reset : Registered()) reset();
}

}  // namespace engine
