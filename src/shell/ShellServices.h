#pragma once
// The neighbours the shell calls that other parts of the game own: the server backup and
// restore, the information dialog, the shop configuration, advertisements, the install
// referrer, analytics and the house. The backup and the information dialog run the app
// manager's own server flows; the others do nothing until their owner takes their place, so
// the shell's start, pause and back-key sequences already run in their final order. Tests
// install recording fakes.
#include <functional>
#include <string>
#include <vector>

namespace shell {

class ShellServices {
 public:
  using Done = std::function<void(bool)>;
  using Fields = std::vector<std::string>;

  virtual ~ShellServices() = default;

  // Server backup of the player record: the first restore and the upload.
  virtual void LoadUserStatus();
  virtual void UpdateUserStatus();
  // The server-driven information dialog.
  virtual void InitInformationDialog();
  virtual void OpenInformationDialog(int kind);
  virtual void UpdateInformationDialog();
  // Shop configuration and its switches.
  virtual void LoadProductInfo() {}
  // Advertisements.
  virtual void LoadSpecialAd() {}
  virtual bool AdTableLoaded() { return false; }
  virtual void ShowSpecialAd(int /*placement*/, Done /*result*/) {}
  virtual void SetUpReferrerAd() {}
  virtual void LoadRewardedVideo() {}
  virtual bool VideoAdAnimation() { return false; }
  virtual void PlayReferrerInterstitial(Done /*result*/) {}
  // Analytics event hits.
  virtual void SendEvent(const std::string& /*category*/, const std::string& /*action*/,
                         const std::string& /*label*/) {}
  // The house tutorial is on screen; the house's cat count.
  virtual bool HouseTutorialShown() { return false; }
  virtual int HouseCatNum() { return 0; }
  // The house name input of the settings window.
  virtual void OpenNameInputWindow() {}
  // A remote switch of the shop configuration ("EventButtonActive", "SaleFlag", ...).
  virtual bool ShopSwitch(const std::string& /*name*/) { return false; }
  virtual void OpenLifePointBuyWindow() {}
  // Event windows (weekly or not) and their ranking windows.
  virtual void OpenEventWindow(bool /*weekly*/) {}
  virtual bool EventRankingShown(bool /*weekly*/) { return false; }
  virtual void CloseEventRanking(bool /*weekly*/) {}
  virtual bool EventRunning(bool /*weekly*/) { return false; }
  virtual bool NoLifeWindowShown() { return false; }
  virtual void SetRankingFromStage(bool /*fromStage*/) {}
  // A form post to a game-server operation ("history/insertUserLogin") on the main request
  // layer; the result says whether the server accepted it.
  virtual void Post(const std::string& operation, const Fields& fields, Done result);

  static ShellServices& Current();
  // Installs the services (tests, later parts of the game); nullptr restores the idle ones.
  static void Use(ShellServices* services);
};

}  // namespace shell
