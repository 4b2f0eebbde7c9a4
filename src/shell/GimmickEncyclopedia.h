#pragma once
// The gimmick encyclopedia as the scenes build it: a popup with the item grid, the description
// and the two pictures, and the gimmicks' paged help behind its "?" button. Both popups close
// with the back key, topmost first.
#include "engine/Component.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

class DescriptionBubbleManager;
class DescriptionItemManager;
class GimmickHelpManager;
class MessageWindow;
namespace engine {
class UILabel;
}

class GimmickEncyclopedia : public engine::Behaviour<GimmickEncyclopedia> {
 public:
  engine::Handle<MessageWindow> window;
  engine::Handle<DescriptionItemManager> items;
  engine::Handle<DescriptionBubbleManager> pictures;
  engine::Handle<GimmickHelpManager> help;
  engine::Handle<engine::UILabel> description;

  void Open();
  void Close();
  bool shown();
  static void BindMethods(engine::MethodTable& table);
};

namespace shell {

GimmickEncyclopedia* AddGimmickEncyclopedia(engine::Engine& engine, engine::Transform* parent,
                                            int depth);

}  // namespace shell
