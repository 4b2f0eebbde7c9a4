// Shared test entry: the console log is quiet unless FIZZMELT_TEST_LOG is set, so a failing
// test's own output is what one reads. Before every test the class-wide state that registered a
// reset is put back, so tests hold in any order and in one process.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Log.h"
#include "engine/ResetForTests.h"

namespace {

class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { engine::ResetForTests::RunAll(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Log::SetConsole(std::getenv("FIZZMELT_TEST_LOG") != nullptr);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
  return RUN_ALL_TESTS();
}
