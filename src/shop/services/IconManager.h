#pragma once
// The promotion icon: shows a downloaded icon on its object (the default picture until then, or
// for good when a download fails) and opens the downloaded link when tapped.
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Texture2D.h"

namespace Velmora::SceneScript::More {

class IconManager : public engine::Behaviour<IconManager> {
 public:
  enum class Mode { Init = 0, Connect = 1, Success = 2, Failure = 3, Complete = 4 };
  using SetUrl = std::function<void(const std::string&)>;
  using SetIcon = std::function<void(std::shared_ptr<engine::Texture2D>)>;

  std::string Url, Icon;
  std::string defaultUrl;
  std::shared_ptr<engine::Texture2D> defaultIcon;
  std::string url;
  std::shared_ptr<engine::Texture2D> icon;
  Mode mode = Mode::Init;
  bool isInit = false;

  void Awake() override;
  void OnEnable() override { Init(); }
  void Start() override { Init(); }
  void Update() override;
  // The downloaded picture goes up on the frame after it came.
  double StepDueIn() const override { return isInit && mode == Mode::Success ? 0 : kNever; }
  static void BindMethods(engine::MethodTable& t);

  void OnClick() { OpenMore(); }
  void OpenMore() { OpenMore(defaultUrl); }
  void OpenMore(const std::string& fallback);
  void OpenUrl(const std::string& link);
  void GetMore() { GetMore(Url, {}, Icon, {}); }
  void GetMore(const std::string& urlLocation, SetUrl setUrl, const std::string& iconLocation,
               SetIcon setIcon);
  void GetUrl(const std::string& location, SetUrl setUrl);
  void GetIcon(const std::string& location, SetIcon setIcon);
  // The set drawn at creation (1 to 10).
  int set = 0;

 private:
  void Init();
  void CheckSuccess();
  void ShowPicture(const std::shared_ptr<engine::Texture2D>& picture);
};

}  // namespace Velmora::SceneScript::More
