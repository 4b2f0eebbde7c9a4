#pragma once
// Class-wide state that every test must find fresh. A holder registers how to put its state back
// once, beside the declaration (a namespace-scope `inline ResetForTests` in the header, or a
// static in its .cpp); the test main runs every registered reset before each test, so a test
// that forgets to clean up cannot leak into the next one, in whatever order they run.
#include <functional>

namespace engine {

class ResetForTests {
 public:
  explicit ResetForTests(std::function<void()> reset);
  ResetForTests(const ResetForTests&) = delete;
  ResetForTests& operator=(const ResetForTests&) = delete;

  // Every reset registered so far, in registration order.
  static void RunAll();
};

}  // namespace engine
