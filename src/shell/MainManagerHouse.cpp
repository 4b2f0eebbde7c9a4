// The house part of the backup: merging the server's cats and furniture into the owned rows,
// uploading them beside the record, and the cats and furniture given to the player.
#include <algorithm>

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "foundation/Global.h"
#include "foundation/WebCallJsonManager.h"
#include "foundation/WebCallPost.h"
#include "foundation/WebCallUrl.h"
#include "foundation/WidgetText.h"
#include "shell/HouseFurniture.h"
#include "shell/MainManager.h"

namespace {

namespace web = Velmora::SceneScript::WebCall::Json;

// Every database method here gets its access through this check and gives up on null, so none of
// them touches the database before the save data, its accessor and the database manager all exist.
ORMAccess* UserDatabase() {
  SaveData* save = SaveData::instance;
  return save && save->oRMAccess && save->oRMAccess->dbManager() ? save->oRMAccess : nullptr;
}

// All three callbacks are null, so neither a reply nor a failure reaches the caller. When Create
// gives no operation, nothing is sent.
void PostIgnoringReply(const std::string& url, const web::JsonOperation::Fields& fields) {
  if (auto op = web::JsonManager::Create(url, nullptr, nullptr, nullptr, fields)) op->Start();
}

// The rows of one kind (category and item number), none when there are none.
std::vector<Tbl_User_Item> RowsOfKind(ORMAccess& orm, int category, int itemNo) {
  return orm.GetDataItemListByNo(category, itemNo).value_or(std::vector<Tbl_User_Item>{});
}

// The identity of a row is kept in state03. An empty list also gives 0, the same answer as a
// single row with identity 0, so callers test for emptiness before they add one.
int LargestIdentity(const std::vector<Tbl_User_Item>& rows) {
  int largest = 0;
  for (const auto& r : rows) largest = std::max(largest, r.state03);
  return largest;
}

}  // namespace

// Merges one cat from the server into the row with the same number and identity. Numbers outside 1
// to the item limit are dropped before the database is touched.
void MainManager::LoadCatAsServer(const std::string& name, int strokeNum, int eatNum,
                                  int identityNo, int scale, int coupleTime, int catNo,
                                  int useFlag) {
  ORMAccess* orm = UserDatabase();
  if (!orm || catNo < 1 || catNo > shell::HouseFurniture::ItemLimit(ORMAccess::Cat)) return;
  if (auto row = orm->GetDataItemOne(ORMAccess::Cat, catNo, identityNo)) {
    // Both counters only ever grow, so each side keeps the larger.
    if (row->state01 < strokeNum)
      orm->UpdateDataState(ORMAccess::Cat, catNo, identityNo, ORMAccess::Stroke, strokeNum);
    if (row->state02 < eatNum)
      orm->UpdateDataState(ORMAccess::Cat, catNo, identityNo, ORMAccess::Eat, eatNum);
    // Unlike the two counters, scale and couple time are not compared: the server's value replaces
    // the local one.
    orm->UpdateDataState(ORMAccess::Cat, catNo, identityNo, ORMAccess::Scale, scale);
    orm->UpdateDataState(ORMAccess::Cat, catNo, identityNo, ORMAccess::CoupleTime, coupleTime);
  } else if (strokeNum >= 0) {
    // A new row is made only when strokeNum is zero or more, so a negative count from the server
    // never creates a cat.
    orm->InsertDataItem(ORMAccess::Cat, catNo, strokeNum, eatNum, identityNo, scale, coupleTime,
                        useFlag);
  }
  // An empty name from the server leaves the stored name as it is.
  if (!name.empty()) orm->UpdateName(ORMAccess::Cat, catNo, identityNo, name);
  save = true;
}

// Furniture merges on identity 0 alone, so one row stands for an item number here, whereas cats of
// one number are told apart by identity.
void MainManager::LoadItemAsServer(int itemNo, int useFlagType, int categoryType) {
  ORMAccess* orm = UserDatabase();
  if (!orm || itemNo <= 0 || itemNo > shell::HouseFurniture::ItemLimit(categoryType)) return;
  // The server speaks of -1 (not owned), 0 (owned) and 1 (placed); anything lower is no state.
  if (useFlagType < -1) return;
  if (orm->GetDataItemOne(categoryType, itemNo, 0)) {
    // The stored use flag is one lower than the server's state: placed 1 becomes 0, owned 0
    // becomes -1, not owned -1 becomes -2. UpdateItemStatus adds the one back on upload, so both
    // places must change together.
    orm->UpdateDataItem(categoryType, itemNo, 0, useFlagType - 1);
  } else if (useFlagType >= 0) {
    // An item the server calls not owned and that has no row here needs no row, so only 0 and 1
    // get this far.
    orm->InsertDataItem(categoryType, itemNo, 0, 0, 0, 0, 0, useFlagType - 1);
  }
  save = true;
}

// Sends all cats as one text: records joined by '&', each a name and seven numbers joined by '_'.
// A cat might read "Tama_12_3_0_1_0_5_-1", where 5 is the item number and -1 the use flag. The
// order of the numbers is the format, so it must not be rearranged.
void MainManager::UpdateCatStatus() {
  ORMAccess* orm = UserDatabase();
  if (!orm) return;
  std::string text;
  bool first = true;
  for (const auto& row : orm->GetDataItemList(ORMAccess::Cat)) {
    // The check is given a copy, so the name in the row list keeps its text.
    std::string name = row.name;
    UIInputCheckIllegal::CheckIllegalReflect(name);
    if (!first) text += '&';
    first = false;
    text += name;
    for (int v : {row.state01, row.state02, row.state03, row.state04, row.state05, row.item_id,
                  row.use_flag})
      text += "_" + std::to_string(v);
  }
  // With no cats, first is still true and the cat request is left out. The furniture below is sent
  // either way.
  if (!first) {
    if (auto op = web::JsonManager::Create(
            web::URL::UpdateCatStatus2(), &MainManager::SaveCatStatusFinish,
            &MainManager::SaveCatStatusFailure, nullptr,
            {web::Post::DeviceID, Global::deviceId, "cat_state", text}))
      op->Start();
  }
  for (const auto& furniture : shell::HouseFurniture::All())
    UpdateItemStatus(furniture.category, furniture.url());
}

void MainManager::UpdateItemStatus(int categoryType, const std::string& url) {
  ORMAccess* orm = UserDatabase();
  const shell::HouseFurniture* furniture = shell::HouseFurniture::Find(categoryType);
  if (!orm || !furniture) return;
  auto rows = orm->GetDataItemList(categoryType);
  if (rows.empty()) return;
  web::JsonOperation::Fields fields = {web::Post::DeviceID, Global::deviceId};
  // Walks every item number rather than the rows, so items without a row are reported too, as
  // "-1".
  for (int j = 1; j <= furniture->itemCount; ++j) {
    auto it = std::find_if(rows.begin(), rows.end(), [j](const Tbl_User_Item& r) {
      return r.item_id == j && r.state03 == 0;
    });
    fields.emplace_back(furniture->code + std::to_string(j) + "_1");
    // Turns the stored flag back into the server's state: 0 is sent as "1", -1 as "0".
    fields.emplace_back(it == rows.end() ? std::string("-1") : std::to_string(it->use_flag + 1));
  }
  PostIgnoringReply(url, fields);
}

void MainManager::GetCatGift(int category, int itemNo, int scale) {
  ORMAccess* orm = UserDatabase();
  if (!orm || itemNo <= 0 || itemNo > shell::HouseFurniture::ItemLimit(category)) return;
  auto rows = RowsOfKind(*orm, category, itemNo);
  // The first of a kind gets identity 0, later ones the largest identity plus one. With identities
  // 0, 1 and 4 the new row gets 5; counting the rows would give 3, which a later gift could bring
  // into conflict with 4.
  int identity = rows.empty() ? 0 : LargestIdentity(rows) + 1;
  // The row keeps the given scale in both cases, but for the first of a kind the server is told 0.
  int reported = rows.empty() ? 0 : scale;
  orm->InsertDataItem(category, itemNo, 0, 0, identity, scale, 0, ORMAccess::Waiting);
  SaveData::instance->SendGetCatData(itemNo, identity, reported, category);
}

// Works out the identity GetCatGift would give next, without inserting a row. The result 0 means
// either the first of its kind or an item number out of range.
int MainManager::GetIdentityNo(int category, int itemNo) {
  ORMAccess* orm = UserDatabase();
  if (!orm || itemNo <= 0 || itemNo > shell::HouseFurniture::ItemLimit(category)) return 0;
  auto rows = RowsOfKind(*orm, category, itemNo);
  return rows.empty() ? 0 : LargestIdentity(rows) + 1;
}
