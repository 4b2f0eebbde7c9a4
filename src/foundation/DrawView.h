#pragma once
// The debug overlay: memory in use, the frame rate and the last 30 log lines on the label of
// "Debug/Text", shown only while `isScreen` is set. One overlay exists at a time; it registers
// its log handler once for the life of the process, skips warnings, and masks secrets in the
// lines it keeps (anything after "key", "password", "secret" or "token" up to the next space).
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/UILabel.h"

namespace Velmora {
namespace SceneScript {
namespace Profiler {

using DrawScreen = std::function<std::string()>;

class DrawView : public engine::Behaviour<DrawView> {
 public:
  static constexpr float INTERVAL = 0.5f;
  static constexpr int MAX_LOG_QUEUE = 30;

  std::vector<DrawScreen> debugDelegate;
  bool isScreen = false;
  engine::Handle<engine::UILabel> guiText;

  static std::string Memory();
  static std::string FramesPerSecond();
  static std::string Log();
  static void DebugLogHandler(engine::LogLevel level, std::string_view message);
  static std::string Mask(std::string_view line);
  static const std::deque<std::string>& logQueue() { return LogQueue(); }
  static void ResetLogQueue() { LogQueue().clear(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
  void OnDestroy() override;

 private:
  static std::deque<std::string>& LogQueue();
  bool duplicate_ = false;
};

}  // namespace Profiler
}  // namespace SceneScript
}  // namespace Velmora
