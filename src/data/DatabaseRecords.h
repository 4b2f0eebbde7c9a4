#pragma once
// One record per table of the user and master databases, with the column names as fields.
#include <optional>
#include <string>

namespace engine::sql {
class Row;
}

struct Tbl_Data_Int {
  int Id = 0;
  int Data = 0;
};

struct Tbl_Data_Str {
  int Id = 0;
  std::optional<std::string> Data;
};

struct Tbl_Stage {
  int Game_Mode = 0;
  int Stage_Id = 0;
  int Stage_Data = 0;
};

struct Tbl_Score {
  int Score = 0;
  std::string Name;
  std::string CountryCode;
  std::string InsertTime;
};

struct Tbl_User_Item {
  int category_id = 0;
  int item_id = 0;
  int use_flag = 0;
  int state01 = 0;
  int state02 = 0;
  int state03 = 0;
  int state04 = 0;
  int state05 = 0;
  std::string name;
};

struct Tbl_Utility {
  int id = 0;
};

struct Mst_Cat {
  int id = 0;
  std::optional<std::string> name;
  std::optional<std::string> name_en;
  int image_id = 0;
  int stage_no = 0;
  int condition_patterns1 = 0;
  int condition_patterns1_value = 0;
  int condition_patterns2 = 0;
  int condition_patterns2_value = 0;
  int condition_patterns3 = 0;
  int condition_patterns3_value = 0;
  std::optional<std::string> description;
  std::optional<std::string> description_en;
};

struct Mst_Level {
  int id = 0;
  int star = 0;
  int item_type = 0;
  int item_num = 0;
};

// Reading rows into records: a missing column or NULL keeps the field's default.
namespace DatabaseRecords {
Tbl_Stage ToStage(const engine::sql::Row& row);
Tbl_Score ToScore(const engine::sql::Row& row);
Tbl_User_Item ToUserItem(const engine::sql::Row& row);
Mst_Cat ToMstCat(const engine::sql::Row& row);
Mst_Level ToMstLevel(const engine::sql::Row& row);
}  // namespace DatabaseRecords
