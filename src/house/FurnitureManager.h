#pragma once
// One furniture slot of the house (bed, scratching board, floor, curtain, wall, window, mat,
// dangle decoration, attraction): shows the placed item of its category, or item 1 when the slot
// always shows something; the swing draws its back and front in two sprites.
#include "engine/Component.h"
#include "engine/UISprite.h"

class StationaryMove;

class FurnitureManager : public engine::Behaviour<FurnitureManager> {
 public:
  engine::Handle<StationaryMove> stationaryMove;
  engine::Handle<engine::UISprite> itemSprite;
  int itemType = 13;  // ORMAccess::CategoryType; Max until the scene sets it
  bool always = false;
  int itemNo = 1;

  void Start() override;
  void ChangeSprite(int itemNo);
  // A placed attraction whose item number is even is a slide, an odd one a swing.
  bool IsSlide() const;
  bool IsSwing() const;
  bool Placed() const;
};

class SwingSpriteChange : public engine::Behaviour<SwingSpriteChange> {
 public:
  engine::Handle<FurnitureManager> furnitureManager;
  engine::Handle<engine::UISprite> swingSprite1, swingSprite2;
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
};

// The new-items mark on the house's furniture shop button.
class GetFurnutureShopNew : public engine::Behaviour<GetFurnutureShopNew> {
 public:
  engine::Handle<engine::UISprite> newSprite;
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
};
