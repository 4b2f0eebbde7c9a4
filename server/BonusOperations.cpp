// The daily login bonus ("user/checkUtil") and the shop configuration ("user/loadProductInfo").
// An account's bonus is due once per local calendar day, whichever device it is played on (a
// device transfer keeps the day); a device that has no account yet is counted by itself; a login on
// the day after the last one continues the streak. The day's answer is given again to the device it
// was given to for as long as that day lasts, so a reply lost on its way (or a game stopped before
// it granted) costs nothing: the game grants a day once. A day not later than the last one answered
// (a clock set back) is due nothing. The shop configuration is the same fixed set of switches for
// everyone.
#include <ctime>
#include <optional>

#include "Routes.h"

namespace server {
namespace {

const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS login_days (
  device_id TEXT PRIMARY KEY,
  last_day TEXT NOT NULL,
  country_code TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS login_streaks (
  device_id TEXT PRIMARY KEY,
  day TEXT NOT NULL,
  is_renzoku INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS account_login_days (
  user_id INTEGER PRIMARY KEY,
  last_day TEXT NOT NULL,
  is_renzoku INTEGER NOT NULL,
  device_id TEXT NOT NULL,
  country_code TEXT NOT NULL DEFAULT ''
);
)";

// The last day a bonus was answered and the streak it came with; an empty day when none was.
struct LoginDay {
  std::string day;
  int streak = 0;
  std::string device;  // the device it was answered to
};

LoginDay DeviceDay(engine::sql::Database& db, const std::string& device) {
  auto row = db.QueryFirst("SELECT last_day FROM login_days WHERE device_id = ?", {device});
  if (!row) return {};
  LoginDay d{row->GetText("last_day"), 1, device};
  auto streak = db.QueryFirst(
      "SELECT is_renzoku FROM login_streaks WHERE device_id = ? AND day = ?", {device, d.day});
  if (streak) d.streak = static_cast<int>(streak->GetInt("is_renzoku"));
  return d;
}

// An account's day; before its first, that of the device it plays on (a day counted while the
// device had no account yet, or before days were counted by account).
LoginDay AccountDay(engine::sql::Database& db, int64_t user, const std::string& device) {
  auto row = db.QueryFirst(
      "SELECT last_day, is_renzoku, device_id FROM account_login_days WHERE user_id = ?", {user});
  if (!row) return DeviceDay(db, device);
  return {row->GetText("last_day"), static_cast<int>(row->GetInt("is_renzoku")),
          row->GetText("device_id")};
}

std::string LocalDay(int64_t offsetDays) {
  std::time_t t = static_cast<std::time_t>(UtcSeconds() + offsetDays * 86400);
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
  return text;
}

// Today's roulette: the normal wheel's eight sectors of lives, diamonds, continues and bubble
// items, and the share wheel's four richer ones (the game offers a share only with the share
// spin switched on, and that spin needs sectors of its own), all drawn the same size.
nlohmann::json RouletteList() {
  struct Sector {
    int wheel, cat, id, vol, weight;
    const char* name;
  };
  constexpr int kNormal = 1, kShare = 2;
  const Sector sectors[] = {
      {kNormal, 5, 1, 1, 30, "ライフ1"},        {kNormal, 21, 1, 1, 25, "ダイヤ1"},
      {kNormal, 3, 1, 1, 10, "コンティニュー"}, {kNormal, 11, 1, 1, 10, "スターバブル"},
      {kNormal, 5, 1, 3, 10, "ライフ3"},        {kNormal, 12, 1, 1, 8, "リフレクション"},
      {kNormal, 14, 1, 1, 5, "ボムバブル"},     {kNormal, 21, 1, 5, 2, "ダイヤ5"},
      {kShare, 21, 1, 3, 40, "ダイヤ3"},        {kShare, 5, 1, 3, 30, "ライフ3"},
      {kShare, 3, 1, 2, 20, "コンティニュー2"}, {kShare, 21, 1, 10, 10, "ダイヤ10"}};
  nlohmann::json list = nlohmann::json::array();
  int id = 1;
  for (const auto& s : sectors) {
    list.push_back({{"id", id},
                    {"r_id", s.wheel},
                    {"name", s.name},
                    {"weight", s.weight},
                    {"e_cat", s.cat},
                    {"e_id", s.id},
                    {"e_vol", s.vol}});
    ++id;
  }
  return list;
}

nlohmann::json CheckUtil(const Form& form, engine::sql::Database& db) {
  std::string device = form.Get("device_id");
  nlohmann::json reply = {{"bonus_flg", 0},
                          {"is_renzoku", 0},
                          {"roulette_list", nlohmann::json::array()},
                          {"roulette_haba_type", 1},
                          {"eof", true}};
  if (device.empty()) return reply;
  std::string today = LocalDay(0);
  auto user = db.QueryFirst("SELECT user_id FROM users WHERE device_id = ?", {device});
  std::optional<int64_t> userId;
  if (user) userId = user->GetInt64("user_id");
  LoginDay last = userId ? AccountDay(db, *userId, device) : DeviceDay(db, device);
  // The dates are yyyy-mm-dd, so their order as text is their order in time.
  if (!last.day.empty() && last.day > today) return reply;
  int streak = 0;
  if (last.day == today) {
    // The account's day was given on another device (it has moved since): not a second time.
    if (last.device != device) return reply;
    // Today's answer again: the streak it was given with, not one counted from today.
    streak = last.streak;
  } else {
    streak = last.day == LocalDay(-1) ? 1 : 0;
    engine::sql::Transaction tx(db);
    bool stored =
        tx.ok() &&
        (!userId || db.Execute("INSERT OR REPLACE INTO account_login_days (user_id, last_day, "
                               "is_renzoku, device_id, country_code) VALUES (?, ?, ?, ?, ?)",
                               {*userId, today, static_cast<int64_t>(streak), device,
                                form.Get("country_code")})) &&
        db.Execute(
            "INSERT OR REPLACE INTO login_days (device_id, last_day, country_code) VALUES (?, ?, "
            "?)",
            {device, today, form.Get("country_code")}) &&
        db.Execute(
            "INSERT OR REPLACE INTO login_streaks (device_id, day, is_renzoku) VALUES (?, ?, ?)",
            {device, today, static_cast<int64_t>(streak)}) &&
        tx.Commit();
    if (!stored) return reply;
  }
  reply["is_renzoku"] = streak;
  reply["bonus_flg"] = 1;
  reply["roulette_list"] = RouletteList();
  return reply;
}

nlohmann::json Product(int id, int volume, int priceJp = 0, const std::string& descriptionJp = "") {
  return {
      {"id", id},          {"productId", ""},    {"name", ""},     {"spriteName", ""},
      {"volume", volume},  {"priceJp", priceJp}, {"price", ""},    {"descriptionJp", descriptionJp},
      {"description", ""}, {"deleteFlg", 0},     {"categoryId", 0}};
}

// The event and difficult-world buttons on (difficult stages still cost lives), no sale, the
// roulette's share spin on, one rewarded-video heart a day of five videos, and the stage-start
// reward offer from stage 10 at 20 percent. No advertisements: there are no ad networks here.
nlohmann::json LoadProductInfo(const Form&, engine::sql::Database&) {
  nlohmann::json list =
      nlohmann::json::array({Product(109, 0), Product(110, 0), Product(112, 0), Product(114, 1),
                             Product(118, 1, 1, "5"), Product(123, 10, 20)});
  return {{"othersList", list}, {"eof", true}};
}

}  // namespace

void RegisterBonusOperations(RouteTable& table) {
  table.AddSchema(kSchema);
  table.Add(kMainRoot, "user/checkUtil", CheckUtil);
  table.AddRead(kMainRoot, "user/loadProductInfo", LoadProductInfo);
}

}  // namespace server
