// The install-reward server ("/ZqvReward/rest/user/"): the operator's list of promoted apps,
// the installs devices report, and the claims. A claim is marked in the same transaction that
// answers it, so an app's reward is claimed once per device however often it is asked. Also the
// game server's records of the reward actions and the device's install-reward count.
#include "Routes.h"

#include "engine/Json.h"

namespace server {
namespace {

using engine::sql::Database;
using nlohmann::json;

// Installs refer to an app by pckg_name, not app_id, and no foreign key ties them, so the claimed
// marks outlive a replacement of the app list. ReplaceRewardApps inserts into reward_apps without
// naming columns, so the column order here is part of its contract.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS reward_apps (
  app_id INTEGER PRIMARY KEY,
  name_jp TEXT NOT NULL DEFAULT '',
  name_en TEXT NOT NULL DEFAULT '',
  desc_jp TEXT NOT NULL DEFAULT '',
  desc_en TEXT NOT NULL DEFAULT '',
  icon_path TEXT NOT NULL DEFAULT '',
  market_url TEXT NOT NULL DEFAULT '',
  push_type INTEGER NOT NULL DEFAULT 1,
  pckg_name TEXT NOT NULL UNIQUE
);
CREATE TABLE IF NOT EXISTS reward_installs (
  device_id TEXT NOT NULL,
  pckg_name TEXT NOT NULL,
  install_date TEXT NOT NULL,
  claimed INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (device_id, pckg_name)
);
CREATE TABLE IF NOT EXISTS reward_actions (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  device_id TEXT NOT NULL,
  action_category INTEGER NOT NULL,
  fields TEXT NOT NULL,
  created INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS install_reward_counts (
  device_id TEXT PRIMARY KEY,
  user_state06 INTEGER NOT NULL,
  country_code TEXT NOT NULL DEFAULT '',
  updated INTEGER NOT NULL
);
)";

// 1 (3 diamonds) or 2 (5 diamonds), whatever the operator stored.
int64_t PushType(int64_t stored) {
  // Applied both when the list is stored and when it is read, so a row written some other way is
  // still answered as 1 or 2: 0 gives 1, 7 gives 2.
  return stored >= 2 ? 2 : 1;
}

json AppList(const Form& form, Database& db) {
  std::string deviceId = form.Get("device_id");
  json apps = json::array();
  // The device is matched in the ON clause: in a WHERE it would drop the apps this device has not
  // installed. Those come back with an empty date and claimed 0.
  for (const auto& r : db.Query(
           "SELECT a.*, COALESCE(i.install_date, '') AS installed, COALESCE(i.claimed, 0) AS "
           "claimed FROM reward_apps a LEFT JOIN "
           "reward_installs i ON i.pckg_name = a.pckg_name AND i.device_id = ? ORDER BY a.app_id",
           {deviceId})) {
    apps.push_back({{"app_id", r.GetInt64("app_id")},
                    {"name_jp", r.GetText("name_jp")},
                    {"name_en", r.GetText("name_en")},
                    {"desc_jp", r.GetText("desc_jp")},
                    {"desc_en", r.GetText("desc_en")},
                    {"icon_path", r.GetText("icon_path")},
                    {"market_url", r.GetText("market_url")},
                    {"push_type", PushType(r.GetInt64("push_type"))},
                    {"install_date", r.GetText("installed")},
                    {"pckg_name", r.GetText("pckg_name")},
                    // This device has had the reward: its row offers no second claim.
                    {"claimed", r.GetInt64("claimed") != 0}});
  }
  return {{"app_list", apps}};
}

// `status` is about this device's unclaimed installs, while `list_size` counts the whole app list
// and is the same for every device.
json NewStatus(const Form& form, Database& db) {
  auto pending =
      db.QueryFirst("SELECT COUNT(*) AS n FROM reward_installs WHERE device_id = ? AND claimed = 0",
                    {form.Get("device_id")});
  auto listed = db.QueryFirst("SELECT COUNT(*) AS n FROM reward_apps");
  return {{"status", pending && pending->GetInt64("n") > 0},
          {"list_size", listed ? listed->GetInt64("n") : 0}};
}

// A device reports that it installed and started a promoted app (the app's own first start).
json InsertInstall(const Form& form, Database& db) {
  std::string deviceId = form.Get("device_id"), package = form.Get("package_name");
  if (deviceId.empty() || package.empty()) return {{"status", false}};
  // Only a listed package is recorded; an unknown one gets status false and leaves no row behind.
  if (!db.QueryFirst("SELECT app_id FROM reward_apps WHERE pckg_name = ?", {package}))
    return {{"status", false}};
  // A repeated report keeps the first row with its date and its mark. Replacing the row would set
  // claimed back to 0 and let the same reward be claimed again.
  bool ok = db.Execute(
      "INSERT OR IGNORE INTO reward_installs (device_id, pckg_name, install_date) VALUES (?, ?, ?)",
      {deviceId, package, UtcDateTime()});
  return {{"status", ok}};
}

// Claims the rewards of `where` (installed, not yet claimed) and answers what was claimed.
json Claim(Database& db, const std::string& deviceId, const std::string& package) {
  json list = json::array();
  if (deviceId.empty()) return {{"status", false}, {"reward_list", list}};
  engine::sql::Transaction tx(db);
  // The inner join passes over installs whose app is no longer listed. They are not marked either,
  // so they can still be claimed if the app returns to the list.
  std::string sql =
      "SELECT a.app_id, a.push_type, a.pckg_name FROM reward_installs i JOIN reward_apps a ON "
      "a.pckg_name = i.pckg_name WHERE i.device_id = ? AND i.claimed = 0";
  // An empty package means everything the device has pending. A named one yields at most one row,
  // since installs are unique per device and package, and apps per package.
  auto rows = package.empty() ? db.Query(sql + " ORDER BY a.app_id", {deviceId})
                              : db.Query(sql + " AND a.pckg_name = ?", {deviceId, package});
  for (const auto& r : rows) {
    // A failed mark answers with an empty list, not the part gathered so far: Commit is not
    // reached on this path, and the device must not be told of rewards whose marks were not
    // committed.
    if (!db.Execute("UPDATE reward_installs SET claimed = 1 WHERE device_id = ? AND pckg_name = ? "
                    "AND claimed = 0",
                    {deviceId, r.GetText("pckg_name")}))
      return {{"status", false}, {"reward_list", json::array()}};
    list.push_back(
        {{"app_id", r.GetInt64("app_id")}, {"push_type", PushType(r.GetInt64("push_type"))}});
  }
  if (!tx.Commit()) return {{"status", false}, {"reward_list", json::array()}};
  // Having nothing to claim is also status false. With two installs pending, the first request for
  // all lists both with true; the next one finds none and answers false with an empty list.
  return {{"status", !list.empty()}, {"reward_list", list}};
}

json SubmitReward(const Form& form, Database& db) {
  // One app: its package is the promoted app's; an empty one would claim them all.
  std::string package = form.Get("package_name");
  if (package.empty()) return {{"status", false}, {"reward_list", json::array()}};
  json r = Claim(db, form.Get("device_id"), package);
  // The single-app answer repeats the claim at its top level. The first entry is the only one, as
  // a named package matches one row at most; when nothing was claimed, app_id and push_type are
  // left out.
  r["claimed"] = r["status"];
  if (!r["reward_list"].empty()) {
    r["app_id"] = r["reward_list"][0]["app_id"];
    r["push_type"] = r["reward_list"][0]["push_type"];
  }
  return r;
}

// The empty package is what tells Claim to take all pending rewards.
json SubmitRewardAll(const Form& form, Database& db) {
  return Claim(db, form.Get("device_id"), "");
}

// The reward actions: a watched video (120 life button, 121 stage button) and the install
// rewards (10000 store page opened, 10001 reward received), with their numbers checked.
json InsertUserAction(const Form& form, Database& db) {
  json refusal = {{"status", false}, {"result", false}, {"count", 0}, {"eof", true}};
  auto category = ParseInteger(form.Get("action_category"));
  if (!category) return refusal;
  // Holds the fields that must parse as integers for this category. It stays empty for other
  // categories, and that emptiness later decides whether reward_actions gets a row.
  std::vector<const char*> numbers;
  if (*category == 120 || *category == 121)
    numbers = {"action_state01", "action_state02", "action_state03",
               "user_state01",   "user_state02",   "user_state03"};
  else if (*category == 10000 || *category == 10001)
    numbers = {"action_state01"};
  // Checked before the first insert, so a refused action leaves no trace in either table.
  for (const char* n : numbers)
    if (!ParseInteger(form.Get(n))) return refusal;
  bool ok =
      db.Execute("INSERT INTO history (operation, device_id, fields, created) VALUES (?, ?, ?, ?)",
                 {std::string("history/insertUserAction"), form.Get("device_id"),
                  engine::DumpJson(FormAsJson(form)), UtcSeconds()});
  // Category 120 with six good numbers is stored in both tables; category 5 goes to history alone.
  // A failed history insert skips this one.
  if (ok && !numbers.empty())
    ok = db.Execute(
        "INSERT INTO reward_actions (device_id, action_category, fields, created) VALUES (?, ?, "
        "?, ?)",
        {form.Get("device_id"), *category, engine::DumpJson(FormAsJson(form)), UtcSeconds()});
  return {{"status", ok}, {"result", ok}, {"count", ok ? 1 : 0}, {"eof", true}};
}

}  // namespace

// Goes by the field's presence, not its value: a form with an unusable count still belongs to
// StoreInstallRewardCount, which then refuses it.
bool IsInstallRewardCount(const Form& form) {
  return form.Has("user_state06");
}

// The first statement makes sure a row exists, starting at 0, and the second raises it. With 7
// stored, a late 5 leaves 7 and a 10 gives 10, but the country and the update time are taken from
// the request in both cases. A count of 0 is accepted, a negative one refused.
json StoreInstallRewardCount(const Form& form, Database& db) {
  std::string deviceId = form.Get("device_id");
  auto count = ParseInteger(form.Get("user_state06"));
  if (deviceId.empty() || !count || *count < 0) return {{"status", false}, {"eof", true}};
  // The count only grows on the device; a late, smaller one does not lower it.
  bool ok =
      db.Execute(
          "INSERT OR IGNORE INTO install_reward_counts (device_id, user_state06, updated) VALUES "
          "(?, 0, ?)",
          {deviceId, UtcSeconds()}) &&
      db.Execute(
          "UPDATE install_reward_counts SET user_state06 = MAX(user_state06, ?), country_code = ?, "
          "updated = ? WHERE device_id = ?",
          {*count, form.Get("country_code"), UtcSeconds(), deviceId});
  return {{"status", ok}, {"eof", true}};
}

// Handlers that only select are added with AddRead, those that insert or update with Add; one that
// starts writing has to change over.
void RegisterRewardOperations(RouteTable& table) {
  table.AddSchema(kSchema);
  table.AddRead(kRewardRoot, "user/get_appli_list", AppList);
  table.AddRead(kRewardRoot, "user/check_new_status", NewStatus);
  table.Add(kRewardRoot, "user/insert_install_info", InsertInstall);
  table.Add(kRewardRoot, "user/submit_reward", SubmitReward);
  table.Add(kRewardRoot, "user/submit_reward_all", SubmitRewardAll);
  table.Add(kMainRoot, "history/insertUserAction", InsertUserAction);
}

// Swaps the whole list for `apps`; an empty array leaves no apps. Callers must go by the return
// value: `error` may be null, and it is not filled when the delete or the commit fails.
bool ReplaceRewardApps(Database& db, const json& apps, std::string* error) {
  if (!apps.is_array()) {
    if (error) *error = "the app list is not an array";
    return false;
  }
  // The delete and the inserts share one transaction, committed only after the last app is in. Two
  // apps with the same app_id or pckg_name break a table constraint and end the replacement.
  engine::sql::Transaction tx(db);
  if (!db.Execute("DELETE FROM reward_apps")) return false;
  for (const auto& a : apps) {
    // The order of the tests matters: on a const json object, [] may only be used for a key that
    // exists, so `contains` comes first.
    if (!a.is_object() || !a.contains("app_id") || !a["app_id"].is_number_integer() ||
        !a.contains("pckg_name") || !a["pckg_name"].is_string()) {
      if (error) *error = "every app needs an integer app_id and a pckg_name";
      return false;
    }
    // Optional texts that are absent or not strings become empty, which the NOT NULL columns
    // accept.
    auto text = [&](const char* k) {
      return a.contains(k) && a[k].is_string() ? a[k].get<std::string>() : std::string();
    };
    // A missing or non-integer push_type counts as 1.
    int64_t push = a.contains("push_type") && a["push_type"].is_number_integer()
                       ? a["push_type"].get<int64_t>()
                       : 1;
    if (!db.Execute("INSERT INTO reward_apps VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {a["app_id"].get<int64_t>(), text("name_jp"), text("name_en"), text("desc_jp"),
                     text("desc_en"), text("icon_path"), text("market_url"), PushType(push),
                     text("pckg_name")})) {
      if (error) *error = db.lastError();
      return false;
    }
  }
  return tx.Commit();
}

}  // namespace server
