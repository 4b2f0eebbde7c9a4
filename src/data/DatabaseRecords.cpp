#include "data/DatabaseRecords.h"

#include "engine/Database.h"

namespace DatabaseRecords {
namespace {
std::optional<std::string> OptText(const engine::sql::Row& row, const char* column) {
  if (!row.Has(column) || row.IsNull(column)) return std::nullopt;
  return row.GetText(column);
}
}  // namespace

Tbl_Stage ToStage(const engine::sql::Row& row) {
  return {row.GetInt("Game_Mode"), row.GetInt("Stage_Id"), row.GetInt("Stage_Data")};
}

Tbl_Score ToScore(const engine::sql::Row& row) {
  return {row.GetInt("Score"), row.GetText("Name"), row.GetText("CountryCode"),
          row.GetText("InsertTime")};
}

Tbl_User_Item ToUserItem(const engine::sql::Row& row) {
  Tbl_User_Item item;
  item.category_id = row.GetInt("category_id");
  item.item_id = row.GetInt("item_id");
  item.use_flag = row.GetInt("use_flag");
  item.state01 = row.GetInt("state01");
  item.state02 = row.GetInt("state02");
  item.state03 = row.GetInt("state03");
  item.state04 = row.GetInt("state04");
  item.state05 = row.GetInt("state05");
  item.name = row.GetText("name");
  return item;
}

Mst_Cat ToMstCat(const engine::sql::Row& row) {
  Mst_Cat cat;
  cat.id = row.GetInt("id");
  cat.name = OptText(row, "name");
  cat.name_en = OptText(row, "name_en");
  cat.image_id = row.GetInt("image_id");
  cat.stage_no = row.GetInt("stage_no");
  cat.condition_patterns1 = row.GetInt("condition_patterns1");
  cat.condition_patterns1_value = row.GetInt("condition_patterns1_value");
  cat.condition_patterns2 = row.GetInt("condition_patterns2");
  cat.condition_patterns2_value = row.GetInt("condition_patterns2_value");
  cat.condition_patterns3 = row.GetInt("condition_patterns3");
  cat.condition_patterns3_value = row.GetInt("condition_patterns3_value");
  cat.description = OptText(row, "description");
  cat.description_en = OptText(row, "description_en");
  return cat;
}

Mst_Level ToMstLevel(const engine::sql::Row& row) {
  return {row.GetInt("id"), row.GetInt("star"), row.GetInt("item_type"), row.GetInt("item_num")};
}

}  // namespace DatabaseRecords
