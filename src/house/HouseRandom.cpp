/*
 * Holds the shared generator, seeded with 1 at start and again by the test reset.
 */
#include "house/HouseRandom.h"
#include "engine/GameObject.h"

#include "engine/ResetForTests.h"

namespace {
engine::Random stream(1);
engine::ResetForTests reset([] { stream.Seed(1); });
}  // namespace

engine::Random& HouseRandom::Stream() {
  return stream;
}
