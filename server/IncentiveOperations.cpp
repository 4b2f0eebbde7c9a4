// The information dialog's entries: per display occasion the server offers a list of entries
// (update notices, messages with a link and a reward). The operator fills the table
// `incentives`; an entry with an empty country code is offered to every country.
#include "Routes.h"

namespace server {
namespace {

// Every column but the id has a default, so an operator may insert a row with just the fields that
// matter. The IF NOT EXISTS leaves a table already there as it is: a column added here does not
// reach an existing database without a step of its own.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS incentives (
  id INTEGER PRIMARY KEY,
  position INTEGER NOT NULL DEFAULT 0,
  country_code TEXT NOT NULL DEFAULT '',
  active_flg INTEGER NOT NULL DEFAULT 1,
  start_datetime TEXT NOT NULL DEFAULT '',
  end_datetime TEXT NOT NULL DEFAULT '',
  disp_type INTEGER NOT NULL DEFAULT 0,
  interval_type INTEGER NOT NULL DEFAULT 0,
  interval_volume INTEGER NOT NULL DEFAULT 0,
  state_code INTEGER NOT NULL DEFAULT 0,
  text_code INTEGER NOT NULL DEFAULT 0,
  is_one_time_only INTEGER NOT NULL DEFAULT 0,
  incentive_type INTEGER NOT NULL DEFAULT 0,
  incentive_volume INTEGER NOT NULL DEFAULT 0,
  title TEXT NOT NULL DEFAULT '',
  message TEXT NOT NULL DEFAULT '',
  text_ok TEXT NOT NULL DEFAULT '',
  text_ng TEXT NOT NULL DEFAULT '',
  image_name TEXT NOT NULL DEFAULT '',
  url TEXT NOT NULL DEFAULT ''
);
)";

// Turns the table's column names into the reply's keys. The position and country_code columns
// serve the query alone and are left out. The active flag and the two dates go out as stored,
// since the query does not filter on them.
nlohmann::json Entry(const engine::sql::Row& r) {
  return {{"id", r.GetInt64("id")},
          {"activeFlg", r.GetInt64("active_flg")},
          {"startDatetime", r.GetText("start_datetime")},
          {"endDatetime", r.GetText("end_datetime")},
          {"dispType", r.GetInt64("disp_type")},
          {"intervalType", r.GetInt64("interval_type")},
          {"intervalVolume", r.GetInt64("interval_volume")},
          {"stateCode", r.GetInt64("state_code")},
          {"textCode", r.GetInt64("text_code")},
          {"isOneTimeOnly", r.GetInt64("is_one_time_only")},
          {"incentiveType", r.GetInt64("incentive_type")},
          {"incentiveVolume", r.GetInt64("incentive_volume")},
          {"title", r.GetText("title")},
          {"message", r.GetText("message")},
          {"textOk", r.GetText("text_ok")},
          {"textNg", r.GetText("text_ng")},
          {"imageName", r.GetText("image_name")},
          {"url", r.GetText("url")}};
}

// A display type that cannot be parsed answers status false; one that parses but has no entries
// answers status true with an empty list.
nlohmann::json LoadIncentiveFlgResource(const Form& form, engine::sql::Database& db) {
  nlohmann::json list = nlohmann::json::array();
  auto dispType = ParseInteger(form.Get("disp_type"));
  if (!dispType) return {{"incentive_list", list}, {"status", false}, {"eof", true}};
  // The id settles equal positions: rows (position 0, id 7), (0, 3) and (1, 1) come out as ids 3,
  // 7, 1.
  for (const auto& row :
       db.Query("SELECT * FROM incentives WHERE disp_type = ? AND (country_code = '' OR "
                "country_code = ?) ORDER BY position, id",
                {*dispType, form.Get("country_code")})) {
    list.push_back(Entry(row));
  }
  // The whole list goes in one reply, so eof is true here as well.
  return {{"incentive_list", list}, {"status", true}, {"eof", true}};
}

}  // namespace

void RegisterIncentiveOperations(RouteTable& table) {
  table.AddSchema(kSchema);
  table.AddRead(kMainRoot, "user/loadIncentiveFlgResource", LoadIncentiveFlgResource);
}

}  // namespace server
