// The information dialog: the server decides per occasion whether the player sees an update
// notice or a message with a link and a reward; the rules below decide whether it is shown.
#include <algorithm>
#include <cctype>
#include <climits>

#include "data/SaveData.h"
#include "engine/Engine.h"
#include "foundation/Debug.h"
#include "foundation/Global.h"
#include "foundation/WebCallJsonManager.h"
#include "foundation/WebCallPost.h"
#include "foundation/WebCallUrl.h"
#include "shell/ExternalUrl.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/ShellNeeds.h"
#include "shell/TouchMessage.h"

namespace {

namespace web = Velmora::SceneScript::WebCall::Json;
using Attribute = MainManagerIncentiveFlag::Attribute;

// Entry ids 1 to 9 own one decimal digit of the record's incentive marks; a larger id would
// run past the number's range.
constexpr int kMarkedIds = 9;

// Gives the place value of an id's digit: id 1 gives 1, id 3 gives 100, id 9 gives 100000000,
// which still fits an int. Callers check the id against kMarkedIds first.
int DigitValue(int id) {
  int p = 1;
  for (int i = 1; i < id; ++i) p *= 10;
  return p;
}

// Reads one decimal digit. With incentiveParam 100, id 3 gives 100 / 100 % 10 = 1 and counts as
// accepted, while id 1 gives 0. Ids without a digit are never accepted.
bool MarkedAccepted(int incentiveParam, int id) {
  if (id < 1 || id > kMarkedIds) return false;
  return incentiveParam / DigitValue(id) % 10 == 1;
}

// Compares before adding, because a signed sum past INT_MAX is undefined. The comparison itself
// needs a field that is not negative.
void AddCapped(int& field, int amount) {
  field = amount > INT_MAX - field ? INT_MAX : field + amount;
}

void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

void MoveToX(engine::GameObject* o, float x) {
  if (o) o->transform().localPosition.x = x;
}

}  // namespace

// Starts the chain for one occasion: the reply goes to LoadIncentiveFlagSuccess, which hands it to
// ShowIncentive.
void MainManager::OpenInformationDialog(int dispType) {
  if (dispType < 0 || dispType >= static_cast<int>(IncentiveParamsType::Max)) return;
  if (incentiveMessageEndFlags[dispType]) return;
  // Set before the request goes out, so a failed request is not repeated either while the flag
  // stays set.
  incentiveMessageEndFlags[dispType] = true;
  incentiveDispType = dispType;
  std::string country = Global::country;
  // The lambda takes unsigned char because tolower is undefined for negative values, which a plain
  // char can hold.
  std::transform(country.begin(), country.end(), country.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The reply can come after this manager is gone; the callbacks test the handle before they use
  // it.
  engine::Handle<MainManager> self(this);
  auto op = web::JsonManager::Create(
      web::URL::LoadIncentiveFlgResource(),
      [self](JsonOperation& o) {
        if (self) self->LoadIncentiveFlagSuccess(o);
      },
      [self](JsonOperation& o) {
        if (self) self->LoadIncentiveFlagFailure(o);
      },
      nullptr,
      {web::Post::DeviceID, Global::deviceId, "country_code", country, "disp_type",
       std::to_string(dispType)});
  if (op) op->Start();
}

void MainManager::LoadIncentiveFlagSuccess(JsonOperation& op) {
  const IncentiveFlag* flag = op.GetJson<IncentiveFlag>();
  if (!flag) return;
  // Kept as a member because the button handlers look the entry up again, long after this reply
  // has been handled.
  incentiveFlag = *flag;
  ShowIncentive(*incentiveFlag);
}

void MainManager::LoadIncentiveFlagFailure(JsonOperation& op) {
  Debug::Log("LoadIncentiveFlagFailure");
  op.DebugLog();
}

// Takes the first active entry, checks it against the rules for its kind, then fills in the dialog
// and opens it. Entries after the first active one are not tried, even when that one is skipped.
void MainManager::ShowIncentive(const IncentiveFlag& flag) {
  SaveData* save = SaveData::instance;
  if (!save || !flag.incentive_list || flag.incentive_list->empty()) return;
  const auto& list = *flag.incentive_list;
  // Reset first, so that the button handlers ignore a press when no entry was picked.
  attributeIndex = -1;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] && list[i]->activeFlg == 1) {
      attributeIndex = static_cast<int>(i);
      break;
    }
  }
  if (attributeIndex < 0) return;
  const Attribute& a = *list[attributeIndex];
  const bool versionCheck = a.dispType == 3;
  // The entry appears on every intervalVolume-th login: with 5, login 10 shows it and login 11
  // skips it. A volume below 1 sets no interval and also keeps the remainder from dividing by
  // zero.
  bool skipped = a.intervalVolume >= 1 && save->data.loginTotal % a.intervalVolume != 0;
  // A one-time entry, marked by -1, is skipped once either answer has been recorded for its id.
  if (a.isOneTimeOnly == -1 && (save->GetDialogOkIdList(a.id) || save->GetDialogNoIdList(a.id)))
    skipped = true;
  if (skipped) {
    // A version notice that is not shown gives way to the TitleRate occasion. The end flag in
    // OpenInformationDialog keeps this from going round in circles.
    if (versionCheck) OpenInformationDialog(static_cast<int>(IncentiveParamsType::TitleRate));
    return;
  }
  if (!versionCheck && a.isOneTimeOnly == -1 && MarkedAccepted(save->data.incentiveParam, a.id))
    return;
  TouchMessage* normal = positiveMessage.Get();
  TouchMessage* update = positiveMessageVerCheck.Get();
  if (versionCheck) {
    // For a version notice, intervalType is compared with the app version: the notice shows only
    // when it is higher than the running one.
    if (a.intervalType <= kAppVersion) {
      OpenInformationDialog(static_cast<int>(IncentiveParamsType::TitleRate));
      return;
    }
    // Just one of the two touch messages is switched on, so a press on the positive button is
    // handled for the right kind of entry.
    if (update) update->onClickFlag = true;
    if (normal) normal->onClickFlag = false;
  } else {
    // For other entries, intervalType is a progress threshold: 10 needs at least 11 entries in
    // stageStars. The cast keeps the comparison signed, so a negative threshold passes.
    if (a.intervalType >= static_cast<int>(save->data.stageStars.size())) return;
    if (normal) normal->onClickFlag = true;
    if (update) update->onClickFlag = false;
  }
  if (engine::UILabel* title = informationDialogTitle.Get()) title->setText(a.title);
  MessageWindow* dialog = informationDialog.Get();
  if (dialog) dialog->setText(a.message);
  engine::GameObject* positive = informationDialogPositiveObject.Get();
  engine::GameObject* negative = informationDialogNegativeObject.Get();
  // An earlier entry with one button may have moved it to x 0, so both go back to the places
  // InitInformationDailog stored.
  if (positive) positive->transform().localPosition = positivePos;
  if (negative) negative->transform().localPosition = negativePos;
  Show(positive, true);
  Show(negative, true);
  bool positiveShown = true, negativeShown = true;
  // A button goes away when its text is empty or when textCode rules it out: 2 hides the positive
  // one, 1 the negative one. The button left over is centred at x 0.
  if (a.textOk.empty() || a.textCode == 2) {
    Show(positive, false);
    positiveShown = false;
    MoveToX(negative, 0);
  } else if (engine::UILabel* l = informationDialogPositiveLabel.Get()) {
    l->setText(a.textOk);
  }
  if (a.textNg.empty() || a.textCode == 1) {
    Show(negative, false);
    negativeShown = false;
    MoveToX(positive, 0);
  } else if (engine::UILabel* l = informationDialogNegativeLabel.Get()) {
    l->setText(a.textNg);
  }
  // With both buttons hidden the player would have no answer to give, so the dialog stays closed.
  if ((positiveShown || negativeShown) && dialog) dialog->Open();
}

// Records the acceptance, adds the reward, saves, and opens the link last, once the record is
// stored.
void MainManager::InformationDialogPositive() {
  SaveData* save = SaveData::instance;
  if (!save || !incentiveFlag || !incentiveFlag->incentive_list || attributeIndex < 0 ||
      attributeIndex >= static_cast<int>(incentiveFlag->incentive_list->size()))
    return;
  const auto& entry = (*incentiveFlag->incentive_list)[attributeIndex];
  if (!entry) return;
  // Copied by value, so the entry stays usable to the end even if a call below leads to
  // incentiveFlag being replaced.
  const Attribute a = *entry;
  SaveData::Data& d = save->data;
  if (a.isOneTimeOnly == -1) save->SaveDialogOkIdList(a.id, true);
  if (a.id >= 1 && a.id <= kMarkedIds) {
    int p = DigitValue(a.id);
    // The digit is raised only from 0: for id 3, a param of 5 becomes 105, and a param of 105
    // stays as it is. Adding again would make the digit 2, which MarkedAccepted does not take for
    // accepted.
    if (d.incentiveParam < p || d.incentiveParam / p % 10 == 0) AddCapped(d.incentiveParam, p);
  }
  // Types 1 to 3 add to counters in the record, type 21 goes through the shell's diamond grant,
  // and an unknown type gives nothing.
  if (a.incentiveVolume > 0) {
    switch (a.incentiveType) {
      case 1:
        AddCapped(d.continuePoint, a.incentiveVolume);
        break;
      case 2:
        AddCapped(d.starBubblePoint, a.incentiveVolume);
        break;
      case 3:
        AddCapped(d.chancePoint, a.incentiveVolume);
        break;
      case 21:
        shell::ShellNeeds::Get().grantDiamonds(a.incentiveVolume);
        break;
      default:
        break;
    }
  }
  // The acceptance mark is kept at once; the reward and the digit must be as lasting.
  save->Save();
  shell::ExternalUrl::Open(a.url);
}

void MainManager::InformationDialogNegative() {
  SaveData* save = SaveData::instance;
  if (!save || !incentiveFlag || !incentiveFlag->incentive_list || attributeIndex < 0 ||
      attributeIndex >= static_cast<int>(incentiveFlag->incentive_list->size()))
    return;
  const auto& entry = (*incentiveFlag->incentive_list)[attributeIndex];
  // Only one-time entries remember a refusal; ShowIncentive then skips them. Others may come back
  // on a later occasion.
  if (entry && entry->isOneTimeOnly == -1) save->SaveDialogNoIdList(entry->id);
}

// Passing false does nothing. Repeated calls with true send no further request while the end flag
// of that occasion is set.
void MainManager::CheckLatestVersion(bool verCheck) {
  if (verCheck) OpenInformationDialog(static_cast<int>(IncentiveParamsType::TitleRate));
}

// Has to run before the first ShowIncentive, which puts the buttons back to these positions and
// may then move one of them.
void MainManager::InitInformationDailog() {
  if (engine::GameObject* o = informationDialogPositiveObject.Get())
    positivePos = o->transform().localPosition;
  if (engine::GameObject* o = informationDialogNegativeObject.Get())
    negativePos = o->transform().localPosition;
}

void MainManager::UpdateInformationDialog() {
  // A timer at or below zero is idle. This check also makes the dialog open once, in the frame
  // where the countdown runs out, and not in each frame after it.
  if (dialogOpenTimer <= 0) return;
  dialogOpenTimer -= engine().time().deltaTime();
  if (dialogOpenTimer > 0) return;
  if (MessageWindow* dialog = informationDialog.Get()) dialog->Open();
}
