#pragma once
// What the app shell needs of the parts of the game built after it, and of the app manager's
// own server flows: the server backup and restore, the information dialog, the shop
// configuration and its switches, advertisements, the install referrer, analytics, the house
// and the event windows. The backup, the information dialog and the form post run the app
// manager's own flows; the others do nothing (a switch answers off) until their owner takes
// their place at start-up, so the shell's start, pause and back-key sequences already run in
// their final order. Tests fill the fields with recording fakes.
#include <functional>
#include <string>
#include <vector>

#include "engine/Needs.h"

class MainManager;

namespace shell {

struct ShellNeeds : engine::Needs<ShellNeeds> {
  using Done = std::function<void(bool)>;
  using Fields = std::vector<std::string>;

  // The app manager's own flows (the defaults).
  static void LoadUserStatusOfAppManager();
  static void UpdateUserStatusOfAppManager();
  static void InitInformationDialogOfAppManager();
  static void OpenInformationDialogOfAppManager(int kind);
  static void UpdateInformationDialogOfAppManager();
  static void LeaveRankingToMap();
  static void PostOnMainRequestLayer(const std::string& operation, const Fields& fields,
                                     Done result);

  // Server backup of the player record: the first restore and the upload.
  std::function<void()> loadUserStatus = LoadUserStatusOfAppManager;
  std::function<void()> updateUserStatus = UpdateUserStatusOfAppManager;
  // The server-driven information dialog.
  std::function<void()> initInformationDialog = InitInformationDialogOfAppManager;
  std::function<void(int kind)> openInformationDialog = OpenInformationDialogOfAppManager;
  std::function<void()> updateInformationDialog = UpdateInformationDialogOfAppManager;
  // A form post to a game-server operation ("history/insertUserLogin") on the main request
  // layer; the result says whether the server accepted it.
  std::function<void(const std::string& operation, const Fields&, Done)> post =
      PostOnMainRequestLayer;

  // The shop configuration: its load, and a remote switch by name ("EventButtonActive",
  // "SaleFlag", ...; off for a name the shop does not know).
  std::function<void()> loadProductInfo = [] {};
  std::function<bool(const std::string& name)> shopSwitch = [](const std::string&) {
    return false;
  };
  // Moves whenever a configuration reply has been applied.
  std::function<int()> shopConfigVersion = [] { return 0; };
  // The life pack of the running screen's header (`Header::lifePointBuyButton`).
  std::function<void()> openLifePointBuyWindow = [] {};
  // Diamonds given by the server (an information dialog's reward) through the shop's central
  // grant, the one door to the purse besides a spend; false when nothing was granted.
  std::function<bool(int amount)> grantDiamonds = [](int) { return false; };

  // Advertisements and the install referrer.
  // Puts the advert slots in the app manager's `specialAd` and `referrerInterstitial`.
  std::function<void(MainManager&)> fillAdSlots = [](MainManager&) {};
  std::function<bool()> adTableLoaded = [] { return false; };
  std::function<void()> setUpReferrerAd = [] {};
  std::function<void()> loadRewardedVideo = [] {};
  std::function<bool()> videoAdAnimation = [] { return false; };

  // Analytics event hits (category, action, label).
  std::function<void(const std::string&, const std::string&, const std::string&)> sendEvent =
      [](const std::string&, const std::string&, const std::string&) {};

  // The house: its tutorial is finished, its cat count, a house name was saved, the name input
  // of the settings.
  std::function<bool()> houseTutorialFinished = [] { return false; };
  std::function<bool()> houseNameSaved = [] { return false; };
  std::function<int()> houseCatNum = [] { return 0; };
  std::function<void()> openNameInputWindow = [] {};

  // Event windows (weekly or not) and their ranking windows.
  std::function<void(bool weekly)> openEventWindow = [](bool) {};
  std::function<bool(bool weekly)> eventRankingShown = [](bool) { return false; };
  std::function<void(bool weekly)> closeEventRanking = [](bool) {};
  std::function<bool(bool weekly)> eventRunning = [](bool) { return false; };
  std::function<bool()> noLifeWindowShown = [] { return false; };
  // The map's window lock: set while a map window that keeps stage icons from opening another is
  // shown; whoever opens such a window tests and sets it. Unowned, a lock of its own.
  std::function<bool&()> mapWindowLock = []() -> bool& {
    static bool unowned = false;
    return unowned;
  };
  std::function<void(bool fromStage)> setRankingFromStage = [](bool) {};
  // The back key of the rankings: back where they were opened from (the map by default).
  std::function<void()> leaveRanking = LeaveRankingToMap;
};

}  // namespace shell
