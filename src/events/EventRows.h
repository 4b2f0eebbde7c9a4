#pragma once
// The row views of the event window's lists: one ranking entry and one reward. Plain holders of
// their widgets; the window fills them.
#include "engine/Component.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"

class RankingIndex : public engine::Behaviour<RankingIndex> {
 public:
  engine::Handle<engine::UILabel> playerName, rank, date, point, stage, country;
  engine::Handle<engine::UISprite> countrySprite;
  static void BindMethods(engine::MethodTable&) {}
  // A row with its labels under `parent` (the template and every copy are made this way).
  static RankingIndex* Build(engine::Engine& e, engine::Transform* parent, const std::string& name);
};

class RewardIndex : public engine::Behaviour<RewardIndex> {
 public:
  engine::Handle<engine::UILabel> getCountLabel, getRankLabel, itemNameLabel;
  engine::Handle<engine::UISprite> icon;
  int id = 0, presentType = 0, presentId = 0, elementVolume = 0;
  // The row's lowest drawing depth: above the frame of the window it lies in.
  int depth = 20;
  static void BindMethods(engine::MethodTable&) {}
  static RewardIndex* Build(engine::Engine& e, engine::Transform* parent, const std::string& name,
                            int depth = 20);
};
