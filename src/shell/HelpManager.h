#pragma once
// The illustrated help: one or more tabs, each a numbered series of pages, with previous and
// next buttons, a page counter, a close button and a one-time flag that the help was read to the
// end (other screens consult it: the house opens its name input and cat selection by itself
// only after its help was read). Page n of a tab is the resource-folder file named the tab's
// prefix in the player's text language followed by n.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EventDelegate.h"
#include "engine/Math.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UISprite.h"
#include "shell/ResourceFolderBytesLoader.h"

class HelpManager : public engine::Behaviour<HelpManager> {
 public:
  struct HelpStatus {
    std::string spriteNameJp = "help_jp_";
    std::string spriteNameEn = "help_jp_";
    int paperMax = 8;
    int paperNo = -1;  // 1-based; -1 = not shown yet
    std::vector<engine::Handle<engine::UISprite>> tabSpriteList;
    std::vector<engine::Handle<engine::UILabel>> tabLabelList;
    std::string tabTextJp;
    std::string tabTextEn;
  };

  std::vector<HelpStatus> helpStatusList;
  int statusIndex = 0;
  engine::Color tabColorOn = engine::Color::White();
  engine::Color tabColorOff = engine::Color::White();
  std::string HelpFlagKey = "HelpFlagKey";
  engine::Handle<ResourceFolderBytesLoader> resourceFolderBytesLoader;
  engine::Handle<engine::GameObject> helpPaper;
  engine::Handle<engine::UISprite> prevPaperButton;
  engine::Handle<engine::UISprite> nextPaperButton;
  engine::Handle<engine::UILabel> pageIndexLabel;
  engine::Handle<engine::UILabel> endLabel;
  engine::Handle<engine::GameObject> endObject;
  engine::Handle<engine::GameObject> flagEndObject;
  engine::Handle<engine::UIPanel> endPanel;
  std::string paperName;
  // Told whenever the help is left, by its end button, its close mark or the back key alike.
  std::vector<engine::EventDelegate> onClose;

  void OpenHelp();
  void NextPaper();
  void PrevPaper();
  // The end button: the help was read to the end.
  void EndPaper();
  // Leaves the help without reading it to the end (the back key, the close mark).
  void ClosePaper();
  void ChangeHelp(const std::string& stringIndex);

  bool HelpFlag() const;
  void SetHelpFlag(bool value);
  HelpStatus* HelpStatusNow();
  std::string SpriteNameJp();
  std::string SpriteNameEn();
  int PaperMax();
  int PaperNo();
  void SetPaperNo(int page);
  bool shown() const;

  static void BindMethods(engine::MethodTable& table);

 private:
  void InitPaper();
  void SetPageIndex();
  void SetTabColor(int onIndex);
  void LoadPage();
};
