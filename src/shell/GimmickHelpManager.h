#pragma once
// The gimmicks' paged help window: one page at a time with previous and next buttons and a
// page counter, in a popup.
#include <vector>

#include "engine/Component.h"
#include "engine/UILabel.h"

class MessageWindow;

class GimmickHelpManager : public engine::Behaviour<GimmickHelpManager> {
 public:
  engine::Handle<engine::UILabel> pageLabel;
  std::vector<engine::Handle<engine::GameObject>> pageList;
  engine::Handle<engine::GameObject> prevButton, nextButton;
  engine::Handle<MessageWindow> window;
  int pageNumber = 0;

  void Start() override;
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
  void OpenHelp();
  void EndPaper();
  void NextPaper();
  void PrevPaper();
  static void BindMethods(engine::MethodTable& table);

 private:
  void ShowPage(int page, bool on);
  int Pages() const { return static_cast<int>(pageList.size()); }
};
