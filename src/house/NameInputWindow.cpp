/*
 * Runs one name popup for two jobs, the user name and a cat's name, with catNameFlag choosing the
 * texts, the limit and where the result is stored. The opening methods put a starting name into
 * the field and into nameWork_, then InitText sets the words and the input's limit. SaveUserName
 * checks the typed text, closes the popup and writes to the save if the name differs from
 * nameWork_. For a newborn it ends by loading the active scene again.
 */
#include "house/NameInputWindow.h"
#include "engine/GameObject.h"

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "engine/Engine.h"
#include "house/CageManager.h"
#include "house/HouseName.h"
#include "shell/HelpManager.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/SceneManager2.h"

namespace {
bool Jp() {
  return MainManager::GetLanguageIsJapanese(false);
}
bool CatFeatures() {
  MainManager* m = MainManager::instance();
  // With no MainManager the cat features count as on.
  return !m || m->catFlag;
}
}  // namespace

bool NameInputWindow::AlreadyNameInputFlag() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e && e->preferences().GetInt(AlreadyNameInputFlag_SaveKey, 0) == 1;
}

void NameInputWindow::BindMethods(engine::MethodTable& t) {
  t.Bind("SaveUserName", &NameInputWindow::SaveUserName);
  t.Bind("Open", &NameInputWindow::Open);
}

int NameInputWindow::MaxCharacters() const {
  return catNameFlag ? housename::CatNameMax : housename::HouseNameMax;
}

void NameInputWindow::SetInput(const std::string& text) {
  if (engine::UIInput* in = inputName.Get()) in->setValue(text, false);
}

void NameInputWindow::SetNotice(const std::string& text) {
  if (engine::UILabel* l = noticeText.Get(); l && l->text() != text) l->setText(text);
}

void NameInputWindow::InitWindow() {
  if (catNameFlag) {
    nameWork_.clear();
    SetInput("");
    InitText();
    return;
  }
  if (AlreadyNameInputFlag()) return;
  HelpManager* help = catHelpManager.Get();
  // With the cat features on, the first prompt waits for the Cage scene, the help's HelpFlag and
  // the cat tutorial flag; a missing help manager does not hold it back. With them off it opens in
  // whatever scene it starts in.
  if (CatFeatures() && (engine().activeSceneName() != "Cage" || (help && !help->HelpFlag()) ||
                        !CageManager::CatTutorialFlag()))
    return;
  nameWork_.clear();
  SetInput("");
  if (MessageWindow* w = window.Get()) w->Open();
  InitText();
}

void NameInputWindow::Open() {
  SaveData* save = SaveData::instance;
  nameWork_ = save ? save->data.userName.value_or("") : "";
  SetInput(nameWork_);
  InitText();
  if (MessageWindow* w = window.Get()) w->Open();
}

void NameInputWindow::OpenCatName(const std::string& name, int catNo, int identityNo) {
  catNo_ = catNo;
  identityNo_ = identityNo;
  nameWork_ = name;
  SetInput(name);
  InitText();
  if (MessageWindow* w = window.Get()) {
    // A newborn is named (an empty name too) before the house goes on: only OK closes it.
    w->closesByOwnSteps = babyCatNameFlag;
    w->Open();
  }
}

void NameInputWindow::InitText() {
  bool jp = Jp();
  std::string hint, title;
  if (catNameFlag) {
    hint = jp ? "8文字以内で入力してください" : "in 8 characters or less.";
    title = !jp               ? "Please enter Animal name"
            : babyCatNameFlag ? "さっそく名前を決めましょう！"
                              : "どうぶつの名前を決めましょう！";
  } else {
    hint = jp ? "10文字以内で入力してください" : "in 10 characters or less.";
    if (CatFeatures()) {
      title = jp ? "広場の名前を決めましょう！" : "Please enter house name";
    } else {
      title = jp ? "名前を決めましょう！" : "Please enter name";
    }
  }
  if (engine::UIInput* in = inputName.Get()) {
    in->defaultText = hint;
    // Room for the limit and a trimmed space or two; the rules decide on confirm.
    in->characterLimit = 2 * MaxCharacters() + 4;
    in->setValue(in->value(), false);
  }
  if (engine::UILabel* l = titleText.Get()) l->setText(title);
  SetNotice("");
}

void NameInputWindow::SaveUserName() {
  std::string typed = inputName ? inputName->value() : std::string();
  housename::Checked checked = housename::Check(typed, MaxCharacters());
  if (checked.verdict != housename::Verdict::Accepted) {
    SetNotice(housename::RefusalText(checked.verdict, MaxCharacters(), Jp()));
    return;
  }
  const std::string& name = checked.name;
  // An empty user name leaves the popup open, while a cat may stay nameless.
  if (!catNameFlag && name.empty()) return;
  if (MessageWindow* w = window.Get()) w->Close();
  SaveData* save = SaveData::instance;
  // An unchanged name skips every write. After the first prompt nameWork_ is empty and an empty
  // user name was turned away above, so a name that gets here differs and, given a save, also sets
  // the preference that stops the prompt from coming back.
  if (name != nameWork_ && save) {
    if (catNameFlag) {
      if (save->oRMAccess) save->oRMAccess->UpdateName(ORMAccess::Cat, catNo_, identityNo_, name);
    } else {
      save->data.userName = name;
      if (MainManager* m = MainManager::instance()) m->InitUserStatus();
      engine().preferences().SetInt(AlreadyNameInputFlag_SaveKey, 1);
      engine().preferences().Save();
    }
    save->Save();
  }
  // The reload happens even if the name is unchanged or empty. It goes through SceneManager2 when
  // there is one, else straight to the engine.
  if (babyCatNameFlag) {
    if (SceneManager2* loader = SceneManager2::instance()) {
      loader->Load(engine().activeSceneName());
    } else {
      engine().LoadScene(engine().activeSceneName());
    }
  }
}
