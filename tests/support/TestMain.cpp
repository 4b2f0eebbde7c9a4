// Shared test entry: the console log is quiet unless FIZZMELT_TEST_LOG is set, so a failing
// test's own output is what one reads.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Log::SetConsole(std::getenv("FIZZMELT_TEST_LOG") != nullptr);
  return RUN_ALL_TESTS();
}
