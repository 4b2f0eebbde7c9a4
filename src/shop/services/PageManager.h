#pragma once
// The promotion page: downloads a full-screen picture with two tap areas, a link and options,
// shows the page with a scale-in once everything has arrived (and no earlier than the options'
// delay), and ends when one of the areas is tapped or its time runs out; then it removes
// itself. Any download that fails ends it without showing anything.
#include <string>
#include <vector>

#include "engine/UITexture.h"
#include "foundation/ComponentSingleton.h"
#include "shop/services/Promotion.h"

namespace Velmora::SceneScript::More {

class PageManager
    : public engine::Behaviour<PageManager,
                               Velmora::SceneScript::Singleton::DontDestroySingleton<PageManager>> {
 public:
  static constexpr const char* Split = ",";
  static constexpr float ConnectLimit = 10;
  static constexpr float WaitLimit = 10;
  struct Option {
    static constexpr const char* Time = "time";
    static constexpr const char* Delay = "delay";
  };
  enum class Mode {
    None = 0,
    Init = 1,
    Connect = 2,
    Success = 3,
    Failure = 4,
    Open = 5,
    Page = 6,
    Close = 7,
    Finish = 8
  };
  struct Url {
    std::string Send, Image, Open, Close, Option;
  };

  float time = 0, delay = 0, connectTime = 0, waitTime = 0;
  Mode mode = Mode::None;
  engine::Handle<engine::GameObject> offset;
  engine::Handle<engine::UITexture> image;
  PromotionRect open, close;
  std::string send, option;
  bool isOpen = false, isClose = false, isImage = false, isSend = false, isOption = false;
  std::vector<engine::Handle<engine::GameObject>> sendStartMessage, sendFinishMessage,
      ignoreSceneNodes;
  Url urls;
  int set = 0;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  static void BindMethods(engine::MethodTable& t);

  void OpenComplete();
  void CloseComplete();

  // Whether there is an app promotion to show: the promotion host holds at least one page
  // (known once the start-up's probe has its answers; false before and without a host).
  static bool HasAppPromotion();

 private:
  void StartDownloads();
  void Download(const std::string& location, bool isOptionFile,
                void (PageManager::*set)(const engine::HttpTransfer&));
  void SetOpen(const engine::HttpTransfer& t);
  void SetClose(const engine::HttpTransfer& t);
  void SetImage(const engine::HttpTransfer& t);
  void SetSend(const engine::HttpTransfer& t);
  void SetOption(const engine::HttpTransfer& t);
  bool TextOrFail(const engine::HttpTransfer& t);
  void UpdateConnect(float dt);
  void UpdatePage(float dt);
  void OpenPage();
  void Finish();
  void ShowIgnored(bool on);
};

}  // namespace Velmora::SceneScript::More
