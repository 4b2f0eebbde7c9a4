// The game server's account, backup and device-transfer operations.
#include <optional>

#include "PlayerNames.h"
#include "Routes.h"

namespace server {
namespace {

using engine::sql::Database;
using engine::sql::Row;
using nlohmann::json;

constexpr int64_t kChangeCodeLifetime = 7 * 24 * 3600;
// Wrong transfer codes tried against one account before its code is withdrawn; the player then
// asks for a new one on the old device.
constexpr int64_t kChangeCodeAttempts = 5;

const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS users (
  user_id INTEGER PRIMARY KEY AUTOINCREMENT,
  device_id TEXT NOT NULL UNIQUE,
  resistered_id TEXT NOT NULL UNIQUE,
  user_name TEXT NOT NULL DEFAULT '',
  country_code TEXT NOT NULL DEFAULT '',
  app_ver TEXT NOT NULL DEFAULT '',
  user_state01 TEXT NOT NULL DEFAULT '0',
  user_state02 TEXT NOT NULL DEFAULT '0',
  user_state03 TEXT NOT NULL DEFAULT '0',
  user_state04 TEXT NOT NULL DEFAULT '0',
  user_state05 TEXT NOT NULL DEFAULT '0',
  user_state07 TEXT NOT NULL DEFAULT '0',
  user_state08 TEXT NOT NULL DEFAULT '0',
  user_state09 INTEGER NOT NULL DEFAULT 0,
  user_achieve TEXT NOT NULL DEFAULT '',
  user_event TEXT NOT NULL DEFAULT '',
  user_difficult TEXT NOT NULL DEFAULT '',
  user_items TEXT NOT NULL DEFAULT '',
  push_flag INTEGER NOT NULL DEFAULT 0,
  comment TEXT NOT NULL DEFAULT '',
  has_backup INTEGER NOT NULL DEFAULT 0,
  delete_flg INTEGER NOT NULL DEFAULT 0,
  change_code TEXT,
  change_expires INTEGER NOT NULL DEFAULT 0,
  updated INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS change_code_failures (
  user_id INTEGER PRIMARY KEY,
  count INTEGER NOT NULL DEFAULT 0
);
)";

// The backup fields of the upload, stored as received.
const char* kBackupFields[] = {"user_name",      "country_code", "app_ver",      "user_state01",
                               "user_state02",   "user_state03", "user_state04", "user_state05",
                               "user_state07",   "user_state08", "user_achieve", "user_event",
                               "user_difficult", "user_items",   "comment"};

std::optional<Row> UserByDevice(Database& db, const std::string& deviceId) {
  return db.QueryFirst("SELECT * FROM users WHERE device_id = ?", {deviceId});
}

// The columns the status reply and the upload need, not the whole backup.
std::optional<Row> StatusByDevice(Database& db, const std::string& deviceId) {
  return db.QueryFirst(
      "SELECT user_id, device_id, user_name, user_state01, user_state02, user_state03, "
      "user_state04, user_state05, user_state09, resistered_id, delete_flg FROM users "
      "WHERE device_id = ?",
      {deviceId});
}

// The texts of the status reply an upload may carry; the rest of the reply is the row's own.
constexpr const char* kReplyTexts[] = {"user_name",    "user_state01", "user_state02",
                                       "user_state03", "user_state04", "user_state05"};

bool IsReplyText(const std::string& field) {
  for (const char* f : kReplyTexts) {
    if (field == f) return true;
  }
  return false;
}

// The columns of the status reply that no upload carries, for an upload that carries the rest.
std::optional<Row> StatusKeysByDevice(Database& db, const std::string& deviceId) {
  return db.QueryFirst(
      "SELECT user_id, device_id, user_state09, resistered_id, delete_flg FROM users "
      "WHERE device_id = ?",
      {deviceId});
}

std::optional<Row> CreateUser(Database& db, const std::string& deviceId) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string registered = NewDigits(10);
    if (db.Execute("INSERT INTO users (device_id, resistered_id, updated) VALUES (?, ?, ?)",
                   {deviceId, registered, UtcSeconds()})) {
      return StatusByDevice(db, deviceId);
    }
    if (StatusByDevice(db, deviceId)) break;  // the device exists: not a code collision
  }
  return std::nullopt;
}

json UserStatusReply(const Row& u, bool isFirst) {
  json r = {{"user_id", u.GetInt64("user_id")},
            {"deviceId", u.GetText("device_id")},
            {"user_name", u.GetText("user_name")},
            {"user_state09", u.GetInt64("user_state09")},
            {"resistered_id", u.GetText("resistered_id")},
            {"delete_flg", u.GetInt64("delete_flg")},
            {"isFirst", isFirst ? 1 : 0},
            {"status", true},
            {"eof", true}};
  for (const char* f :
       {"user_state01", "user_state02", "user_state03", "user_state04", "user_state05"}) {
    r[f] = u.GetText(f);
  }
  return r;
}

// Progress worth keeping: a star anywhere or an item counter above zero.
bool Played(const Row& u) {
  for (const char* f : {"user_achieve", "user_event", "user_difficult"}) {
    std::string stars = u.GetText(f);
    if (stars.find_first_of("123") != std::string::npos) return true;
  }
  std::string items = u.GetText("user_items");
  return items.find_first_of("123456789") != std::string::npos;
}

json Refusal() {
  return {{"status", false}, {"eof", true}};
}

// The backup upload, and the delete-flag reset that shares its path. Everything taken from the
// form (the fields sent, the bounded name, the UPDATE's text and values) is made on the request's
// thread; the writer only finds the row and writes it; the reply is built after the commit.
class StatusUpload : public StagedWrite {
 public:
  explicit StatusUpload(const Form& form) : deviceId_(form.Get("device_id")) {
    if (IsInstallRewardCount(form)) {
      kind_ = Kind::InstallRewardCount;
      form_ = form;
      return;
    }
    if (form.Has("delete_flg")) {
      kind_ = Kind::DeleteFlag;
      deleteFlag_ = form.GetInt("delete_flg", 0) == 1 ? 1 : 0;
      return;
    }
    sql_ = "UPDATE users SET has_backup = 1, updated = ?";
    params_.emplace_back(int64_t{0});  // the time, taken when written
    for (const char* f : kBackupFields) {
      std::string name = f;
      bool sent = false;
      std::string value;
      for (auto& [n, v] : form.fields()) {
        if (n != name) continue;
        sent = true;
        value = v;
        break;
      }
      if (!sent) continue;
      sql_ += ", " + name + " = ?";
      if (name == "user_name") value = BoundedName(value);
      // The reply shows the stored values.
      shown_.emplace_back(name, value);
      params_.emplace_back(std::move(value));
    }
    if (form.Has("push_flag")) {
      sql_ += ", push_flag = ?";
      params_.emplace_back(form.GetInt("push_flag") == 1 ? 1 : 0);
    }
    size_t replyTexts = 0;
    for (auto& [name, value] : shown_) replyTexts += IsReplyText(name) ? 1 : 0;
    carriesReplyTexts_ = replyTexts == std::size(kReplyTexts);
    sql_ += " WHERE user_id = ?";
    params_.emplace_back(int64_t{0});  // the row's id, once found
  }

  void Write(Database& db) override {
    switch (kind_) {
      case Kind::InstallRewardCount:
        reply_ = StoreInstallRewardCount(form_, db);
        return;
      case Kind::DeleteFlag:
        return WriteDeleteFlag(db);
      case Kind::Backup:
        return WriteBackup(db);
    }
  }

  json Reply() override {
    if (kind_ == Kind::InstallRewardCount) return std::move(reply_);
    if (!user_) return Refusal();
    for (auto& [f, value] : shown_) {
      if (IsReplyText(f)) user_->Set(f, value);
    }
    return UserStatusReply(*user_, isFirst_);
  }

 private:
  enum class Kind { Backup, DeleteFlag, InstallRewardCount };

  void WriteDeleteFlag(Database& db) {
    engine::sql::Transaction tx(db);
    auto user = StatusByDevice(db, deviceId_);
    if (!user) return;
    if (!db.Execute("UPDATE users SET delete_flg = ? WHERE user_id = ?",
                    {deleteFlag_, user->GetInt64("user_id")}) ||
        !tx.Commit())
      return;
    user->Set("delete_flg", int64_t{deleteFlag_});
    user_ = std::move(user);
  }

  void WriteBackup(Database& db) {
    // The writer is what every upload waits for: it reads of the row only what the reply needs
    // and the upload does not carry.
    std::optional<Row> user;
    if (!deviceId_.empty())
      user = carriesReplyTexts_ ? StatusKeysByDevice(db, deviceId_) : StatusByDevice(db, deviceId_);
    // A new account's row and its backup are one change: a failed backup takes the row back.
    std::optional<engine::sql::Transaction> created;
    if (!user) {
      if (deviceId_.empty()) deviceId_ = NewToken(32);
      created.emplace(db);
      user = CreateUser(db, deviceId_);
      if (!user) return;
      isFirst_ = true;
    }
    // While the account waits for this device to restore, its backup must not be overwritten by
    // the device's fresh record.
    if (user->GetInt64("delete_flg") == 0) {
      params_.front() = UtcSeconds();
      params_.back() = user->GetInt64("user_id");
      if (!db.Execute(sql_, params_)) return;
    } else {
      // The reply shows the backup kept, not the upload.
      shown_.clear();
      if (carriesReplyTexts_ && !created) user = StatusByDevice(db, deviceId_);
      if (!user) return;
    }
    if (created && !created->Commit()) return;
    user_ = std::move(user);
  }

  Kind kind_ = Kind::Backup;
  std::string deviceId_;
  Form form_;
  int deleteFlag_ = 0;
  std::string sql_;
  std::vector<engine::sql::Param> params_;
  std::vector<std::pair<std::string, std::string>> shown_;
  bool carriesReplyTexts_ = false;  // every text the reply shows
  // What the writer found: the row (none: refused), or the install count's own reply.
  std::optional<Row> user_;
  bool isFirst_ = false;
  json reply_;
};

json LoadUserStatusItems(const Form& form, Database& db) {
  json r = {{"status", false}, {"eof", true}, {"userCats", json::array()}};
  for (const char* a :
       {"c1Array", "c2Array", "c3Array", "h1Array", "b1Array", "t1Array", "f1Array", "ct1Array",
        "fd1Array", "w1Array", "wd1Array", "m1Array", "d1Array", "to1Array"}) {
    r[a] = json::array();
  }
  auto user = UserByDevice(db, form.Get("device_id"));
  if (!user || user->GetInt64("has_backup") == 0) return r;
  r["status"] = true;
  r["userAchieve"] = user->GetText("user_achieve");
  r["userItems"] = user->GetText("user_items");
  r["userEvent"] = user->GetText("user_event");
  r["userDifficult"] = user->GetText("user_difficult");
  AddHouseBackup(db, user->GetText("device_id"), r);
  return r;
}

json LoadChangeCode(const Form& form, Database& db) {
  auto user = UserByDevice(db, form.Get("device_id"));
  if (!user) return {{"eof", true}};
  std::string code = NewDigits(8);
  int64_t expires = UtcSeconds() + kChangeCodeLifetime;
  engine::sql::Transaction tx(db);
  if (!db.Execute("UPDATE users SET change_code = ?, change_expires = ? WHERE user_id = ?",
                  {code, expires, user->GetInt64("user_id")}) ||
      !db.Execute("DELETE FROM change_code_failures WHERE user_id = ?",
                  {user->GetInt64("user_id")}) ||
      !tx.Commit()) {
    return {{"eof", true}};
  }
  return {{"newDeviceChangeCode", code},
          {"expirationDatetime", UtcDateTime(kChangeCodeLifetime)},
          {"eof", true}};
}

// One more wrong code for the account; the last allowed one withdraws its code.
void CountWrongCode(Database& db, int64_t userId) {
  db.Execute("INSERT OR IGNORE INTO change_code_failures (user_id, count) VALUES (?, 0)", {userId});
  db.Execute("UPDATE change_code_failures SET count = count + 1 WHERE user_id = ?", {userId});
  auto failures =
      db.QueryFirst("SELECT count FROM change_code_failures WHERE user_id = ?", {userId});
  if (failures && failures->GetInt64("count") >= kChangeCodeAttempts) {
    db.Execute("UPDATE users SET change_code = NULL, change_expires = 0 WHERE user_id = ?",
               {userId});
    db.Execute("DELETE FROM change_code_failures WHERE user_id = ?", {userId});
  }
}

json ExecuteDeviceChange(const Form& form, Database& db) {
  auto refuse = [](int code) {
    return json{{"isComplete", false}, {"errorCode", code}, {"eof", true}};
  };
  std::string newDevice = form.Get("device_id");
  std::string invitation = form.Get("invitation_code");
  std::string change = form.Get("change_code");
  if (newDevice.empty() || invitation.empty() || change.empty()) return refuse(1);
  engine::sql::Transaction tx(db);
  auto user = db.QueryFirst("SELECT * FROM users WHERE resistered_id = ?", {invitation});
  if (!user || user->IsNull("change_code")) return refuse(1);
  if (user->GetText("change_code") != change) {
    CountWrongCode(db, user->GetInt64("user_id"));
    tx.Commit();
    return refuse(1);
  }
  if (user->GetText("device_id") == newDevice) return refuse(1);
  if (user->GetInt64("change_expires") < UtcSeconds()) return refuse(2);
  // The new device's own fresh account gives way to the one it takes over; one that has been
  // played is kept under a retired id (its house with it) rather than deleted.
  if (auto own = UserByDevice(db, newDevice); own && Played(*own)) {
    std::string retired = "retired-" + std::to_string(own->GetInt64("user_id")) + "-" + NewToken(8);
    if (!db.Execute("UPDATE users SET device_id = ?, change_code = NULL, change_expires = 0 WHERE "
                    "user_id = ?",
                    {retired, own->GetInt64("user_id")}) ||
        !MoveHouseBackup(db, newDevice, retired)) {
      return refuse(1);
    }
  }
  if (!db.Execute("DELETE FROM users WHERE device_id = ?", {newDevice}) ||
      !MoveHouseBackup(db, user->GetText("device_id"), newDevice) ||
      !db.Execute("DELETE FROM change_code_failures WHERE user_id = ?",
                  {user->GetInt64("user_id")}) ||
      !db.Execute(
          "UPDATE users SET device_id = ?, delete_flg = 1, change_code = NULL, change_expires = 0, "
          "updated = ? WHERE user_id = ?",
          {newDevice, UtcSeconds(), user->GetInt64("user_id")}) ||
      !tx.Commit()) {
    return refuse(1);
  }
  return {{"isComplete", true}, {"errorCode", 0}, {"eof", true}};
}

}  // namespace

void RegisterAccountOperations(RouteTable& table) {
  table.AddSchema(kSchema);
  table.AddSchema(kBoundNamesSql);
  table.AddStaged(kMainRoot, "user/updateUserStatus",
                  [](const Form& form) { return std::make_unique<StatusUpload>(form); });
  table.AddRead(kMainRoot, "user/loadUserStatusKestrin12d", LoadUserStatusItems);
  table.AddRead(kMainRoot, "user/loadUserStatusKestrin12b", LoadUserStatusItems);
  table.Add(kMainRoot, "device/loadChangeCode", LoadChangeCode);
  table.Add(kMainRoot, "device/executeDeviceChange", ExecuteDeviceChange);
}

}  // namespace server
