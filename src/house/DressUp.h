#pragma once
// A dress-up picture (head, clothes, face) switched by item number.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/UISprite.h"

class DressUp : public engine::Behaviour<DressUp> {
 public:
  enum class Type : int { head = 0, clothes = 1, face = 2, Max = 3 };
  enum class No : int { _1 = 0, _2, _3, _4, _5, _6, _7, _8, _9 };
  static constexpr std::array<int, 4> TypeItemMax{10, 10, 10, 0};

  engine::Handle<engine::UISprite> sprite;
  Type type = Type::head;
  No no = No::_1;
  bool set = false;

  int ItemNo() const { return itemNo_; }
  void SetItemNo(int value);
  static int GetTypeMaxNum(Type type);
  static std::string GetSpriteName(Type type, int itemNo, No no);
  // Reads the type and the variant from the sprite's name ("clothes_3_2"); a name of fewer than
  // three parts, or whose type or variant is not known, leaves them as they were.
  void Set();

 private:
  engine::UISprite* Sprite();
  int itemNo_ = 0;
};
