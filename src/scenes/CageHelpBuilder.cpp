/*
 * Assembles the house's four help pages in Japanese and English and hooks them into the house. The
 * texts are registered as one book under two name prefixes, and a single tab carries the same
 * prefixes to the help pages. The resulting help manager is handed to the house and to its name
 * input window if there is one, and closing the help sends the house a message.
 */
#include "scenes/CageHelpBuilder.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UIBoxCollider.h"
#include "house/CageManager.h"
#include "house/NameInputWindow.h"
#include "shell/HelpManager.h"
#include "shell/HelpPages.h"

namespace scenes {
namespace {

// Over everything of the house, the tutorial's finger included.
constexpr int kHelpDepth = 600;

std::vector<shell::HelpPage> Pages(bool jp) {
  using P = shell::HelpPage;
  // Both languages share one list of pictures, so only the title and the text depend on jp.
  // Adjacent literals join into one string before the choice is made.
  return {
      P{jp ? "どうぶつを呼ぼう" : "Call an animal",
        jp ? "「どうぶつ」ボタンから好きな\nどうぶつを選ぶと、おうちに\nやってきます。"
           : "Pick an animal with the Animals\nbutton and it comes into\nthe house.",
        {{"cat1_1", {-50, 0}, 110}, {"finger", {60, -40}, 56, 20}}},
      P{jp ? "なでよう" : "Stroke it",
        jp ? "どうぶつにさわると、なでることが\nできます。長押しすると好きな\n場所へ連れて行けます"
             "。"
           : "Touch an animal to stroke it.\nHold it to carry it where\nyou like.",
        {{"cat1_21", {0, 0}, 120}, {"heart", {55, 55}, 40}}},
      P{jp ? "えさをあげよう" : "Feed it",
        jp ? "えさ置き場をタッチすると\nえさが入ります。なでて、食べて、\n愛情度がたまります。"
           : "Touch the bowl to fill it.\nStrokes and meals fill\nthe animal's love.",
        {{"bowl_1", {-40, -20}, 90}, {"cat1_8", {60, 10}, 100}}},
      P{jp ? "ミックス" : "Mixing",
        jp ? "二匹のどうぶつをミックスすると、\n12時間で子供が生まれます。"
           : "Mix two animals and a baby\nis born in 12 hours.",
        {{"cat1_1", {-80, 0}, 90}, {"mix_heart", {0, 0}, 44}, {"cat2_1", {80, 0}, 90}}},
  };
}

}  // namespace

// The house must not be null. A missing name input window or tab is skipped silently, so the
// window has to be set on the house before this call to be given the help manager.
void BuildCageHelp(engine::Engine& e, engine::Transform* root, CageManager* house) {
  shell::AddStandInHelpBook("help_cat_jp_", "help_cat_en_", Pages(true), Pages(false));
  // The 4 equals the number of pages that Pages returns for either language, so a page added there
  // needs this count raised too.
  std::vector<shell::HelpTab> tabs = {{"help_cat_jp_", "help_cat_en_", 4, "おうち", "House"}};
  HelpManager* help = shell::AddHelpPages(e, root, tabs, kCageHelpFlagKey, kHelpDepth);
  house->catHelpManager = help;
  if (NameInputWindow* name = house->nameInputWindow.Get()) name->catHelpManager = help;
  // One book: its tab is the pages' title, not a button.
  if (engine::Transform* tab = help->transform().Find("Help Paper/Help Tab 0"))
    if (auto* box = tab->gameObject().GetComponent<engine::UIBoxCollider>()) box->setEnabled(false);
  // Leaving the pages, however they are left, begins the house's first visit.
  help->onClose.emplace_back(&house->gameObject(), "EndPaper", engine::MessageArg(std::string()));
}

}  // namespace scenes
