#pragma once
// The ad placements. Each value is the row id of the ad table that decides the placement; a
// row of id + 1000 serves devices outside Japan and id + 2000 those in Taiwan.
namespace Zorvan {

enum class AdSetting : int {
  None = -1,
  Mediation = 1,
  InitInterstitical = 2,
  TitleExitDialog = 3,
  TitleInterstiticalIcon = 4,
  ResultIconLeft = 5,
  ResultIconCenter = 6,
  ResultIconRight = 7,
  ResultInterstitical = 8,
  NoLifeIconLeft = 9,
  NoLifeIconCenter = 10,
  NoLifeIconRight = 11,
  NoLifeGameFeatWall = 12,
  ReferrerInterstitical = 13,
  ReferrerExitDialog = 14,
  ScreenSwitchingInterstitical = 15,
  CloseEventInterstitical = 16,
  CloseShopInterstitical = 17,
  CloseMenuInterstitical = 18,
  CloseFurnitureShopInterstitical = 19,
  TitleCat = 20,
  StageSelectIcon = 21,
  CageIcon = 22,
  CageCat = 23,
  ResultIconFooter = 24,
};

}  // namespace Zorvan
