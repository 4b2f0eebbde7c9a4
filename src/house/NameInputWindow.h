#pragma once
// The popup in which the player names the house (the player's user name) or a cat: a one-line
// text input, a title, the confirm button. A name that breaks the rules (HouseName.h) keeps the
// window open and says why.
#include <string>

#include "engine/Component.h"
#include "engine/UIInput.h"
#include "engine/UILabel.h"

class HelpManager;
class MessageWindow;

class NameInputWindow : public engine::Behaviour<NameInputWindow> {
 public:
  engine::Handle<engine::UIInput> inputName;
  engine::Handle<MessageWindow> window;
  engine::Handle<engine::UILabel> titleText;
  // Where a refused name is explained.
  engine::Handle<engine::UILabel> noticeText;
  bool catNameFlag = false;
  bool babyCatNameFlag = false;
  // The house's help: the house asks for its name only once its help was read to the end.
  engine::Handle<HelpManager> catHelpManager;
  static constexpr const char* AlreadyNameInputFlag_SaveKey = "AlreadyNameInputFlag";
  // A changed user name has been saved once.
  static bool AlreadyNameInputFlag();

  void Start() override { InitWindow(); }
  static void BindMethods(engine::MethodTable& t);
  void InitWindow();
  void Open();
  void OpenCatName(const std::string& name, int catNo, int identityNo);
  void InitText();
  void SaveUserName();
  const std::string& nameWork() const { return nameWork_; }

 private:
  int MaxCharacters() const;
  void SetInput(const std::string& text);
  void SetNotice(const std::string& text);
  int catNo_ = -1;
  int identityNo_ = -1;
  std::string nameWork_;
};
