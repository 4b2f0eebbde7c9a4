/*
 * Turns the player record into rows of numbers and texts and back, without touching the database
 * itself. The integer direction runs through two tables of member pointers, which IntRows and
 * ApplyIntRow both walk, so one entry serves saving and loading alike. The diamond count and the
 * play lock timer need a conversion and are handled beside the tables in both functions. The text
 * rows have no table: StrRows and ApplyStrRow must be kept in step by hand.
 */
#include "data/RecordRows.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "data/SaveDataIndex.h"

namespace RecordRows {
namespace {

using namespace SaveDataIndex;

// Plain integer fields by row id.
struct IntField {
  int id;
  int SaveDataRecord::*field;
};

// ApplyIntRow stops at the first entry with a matching id, so a second entry under the same id
// would be saved but never loaded. The pairing is what counts, not the names: the id addchance
// holds the field chanceMax.
constexpr std::array kIntFields = {
    IntField{user_id, &SaveDataRecord::user_id},
    IntField{loginTotal, &SaveDataRecord::loginTotal},
    IntField{chancePoint, &SaveDataRecord::chancePoint},
    IntField{continuePoint, &SaveDataRecord::continuePoint},
    IntField{continueLoginTotal, &SaveDataRecord::continueLoginTotal},
    IntField{totalLoginDay, &SaveDataRecord::totalLoginDay},
    IntField{starBubblePoint, &SaveDataRecord::starBubblePoint},
    IntField{addchance, &SaveDataRecord::chanceMax},
    IntField{allColorBubblePoint, &SaveDataRecord::allColorBubblePoint},
    IntField{bombBubblePoint, &SaveDataRecord::bombBubblePoint},
    IntField{rainbowPoint, &SaveDataRecord::rainbowPoint},
    IntField{reflectionPoint, &SaveDataRecord::reflectionPoint},
    IntField{endressScore, &SaveDataRecord::endressScore},
    IntField{catCapacityCurrent, &SaveDataRecord::catCapacityCurrent},
    IntField{level, &SaveDataRecord::level},
    IntField{playLockStage, &SaveDataRecord::playLockStage},
    IntField{incentiveParam, &SaveDataRecord::incentiveParam},
    IntField{facebookFirstLogin, &SaveDataRecord::facebookFirstLogin},
    IntField{continueLoginTotalCat, &SaveDataRecord::continueLoginTotalCat},
    IntField{totalLoginDayCat, &SaveDataRecord::totalLoginDayCat},
    IntField{strokeAchieveId, &SaveDataRecord::strokeAchieveId},
    IntField{eatAchieveId, &SaveDataRecord::eatAchieveId},
    IntField{loginDayAchieveId, &SaveDataRecord::loginDayAchieveId},
    IntField{catNumAchieveId, &SaveDataRecord::catNumAchieveId},
    IntField{stageNumAchieveId, &SaveDataRecord::stageNumAchieveId},
    IntField{stageClearAchieveId, &SaveDataRecord::stageClearAchieveId},
    IntField{stageGameOverAchieveId, &SaveDataRecord::stageGameOverAchieveId},
    IntField{itemUseAchieveId, &SaveDataRecord::itemUseAchieveId},
    IntField{levelAchieveId, &SaveDataRecord::levelAchieveId},
    IntField{playTimeAchieveId, &SaveDataRecord::playTimeAchieveId},
    IntField{stageClearTotal, &SaveDataRecord::stageClearTotal},
    IntField{stageGameOverTotal, &SaveDataRecord::stageGameOverTotal},
    IntField{itemUseTotal, &SaveDataRecord::itemUseTotal},
    IntField{babyCatCapacityCurrent, &SaveDataRecord::babyCatCapacityCurrent},
    IntField{tapJoyPoints, &SaveDataRecord::tapJoyPoints},
    IntField{eventId, &SaveDataRecord::eventId},
    IntField{itemPack, &SaveDataRecord::itemPack},
    IntField{eventContinueTicket, &SaveDataRecord::eventContinueTicket},
    IntField{eventScore, &SaveDataRecord::eventScore},
    IntField{weeklyEventScore, &SaveDataRecord::weeklyEventScore},
    IntField{weeklyEventId, &SaveDataRecord::weeklyEventId},
    IntField{badgeNum, &SaveDataRecord::badgeNum},
    IntField{badgeAchieveId, &SaveDataRecord::badgeAchieveId},
    IntField{newUser, &SaveDataRecord::newUser},
    IntField{loveAchieveId, &SaveDataRecord::loveAchieveId},
    IntField{strokeNum, &SaveDataRecord::strokeNum},
    IntField{videoAdDaily, &SaveDataRecord::videoAdDaily},
    IntField{unlockStroke, &SaveDataRecord::unlockStroke},
    IntField{videoAdHeartNum, &SaveDataRecord::videoAdHeartNum},
    IntField{SaveDataIndex::sameColorBubblePoint, &SaveDataRecord::sameColorBubblePoint},
    IntField{SaveDataIndex::roulettePrizeCategory, &SaveDataRecord::roulettePrizeCategory},
    IntField{SaveDataIndex::roulettePrizeItemId, &SaveDataRecord::roulettePrizeItemId},
    IntField{SaveDataIndex::roulettePrizeNum, &SaveDataRecord::roulettePrizeNum},
    IntField{SaveDataIndex::roulettePrizeSectorId, &SaveDataRecord::roulettePrizeSectorId},
    IntField{SaveDataIndex::roulettePrizeWeight, &SaveDataRecord::roulettePrizeWeight},
    IntField{SaveDataIndex::loginBonusDay, &SaveDataRecord::loginBonusDay},
    IntField{SaveDataIndex::loginBonusCatDay, &SaveDataRecord::loginBonusCatDay},
    IntField{SaveDataIndex::rouletteSpinDay, &SaveDataRecord::rouletteSpinDay},
};

// Flags by row id; the switched-off ones are stored as "switched on".
struct FlagField {
  int id;
  bool SaveDataRecord::*field;
  // With true the stored number is the opposite of the field: a set muteFlag is written as 0, a
  // cleared one as 1.
  bool inverted;
};

constexpr std::array kFlagFields = {
    FlagField{muteFlag, &SaveDataRecord::muteFlag, true},
    FlagField{notificationFlag, &SaveDataRecord::notificationFlag, true},
    FlagField{muteSEFlag, &SaveDataRecord::muteSEFlag, true},
    FlagField{babyNotificationFlag, &SaveDataRecord::babyNotificationFlag, false},
    FlagField{pushNotificationFlag, &SaveDataRecord::pushNotificationFlag, false},
    FlagField{SaveDataIndex::mapHeartShared, &SaveDataRecord::mapHeartShared, false},
};

// Takes the text only when strtod uses all of it and the result is finite: "12.5" passes, while
// "", "12.5x", "inf" and "1e999" are refused and leave `out` untouched. The decimal point follows
// the C locale here and in FormatGeneral, so both must run under the same one.
bool ParseDouble(const std::string& text, double& out) {
  if (text.empty()) return false;
  // strtod reports a range error through errno but never clears it; a stale value would refuse
  // good text.
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// The same strictness for base 10 whole numbers. The value is not read through a double, which
// would round integers beyond 2^53.
bool ParseInt64(const std::string& text, int64_t& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end != text.c_str() + text.size()) return false;
  out = v;
  return true;
}

}  // namespace

// The result covers each table entry plus the diamonds and the timer, whether or not a value has
// changed since the last save.
std::vector<std::pair<int, int>> IntRows(const SaveDataRecord& data) {
  std::vector<std::pair<int, int>> rows;
  rows.reserve(kIntFields.size() + kFlagFields.size() + 1);
  for (const auto& f : kIntFields) rows.emplace_back(f.id, data.*f.field);
  rows.emplace_back(SaveDataIndex::diamondPoint, data.diamondPoint.value());
  // The comparison works as an exclusive or: a plain flag passes through, an inverted one is
  // flipped. For muteFlag, true != true gives 0.
  for (const auto& f : kFlagFields) rows.emplace_back(f.id, (data.*f.field != f.inverted) ? 1 : 0);
  // The row holds an integer, so the fraction is lost: 12.9 is stored as 12 and comes back as
  // 12.0.
  rows.emplace_back(playLockTimer, static_cast<int>(std::trunc(data.playLockTimer)));
  return rows;
}

// Tries the diamonds, the counters, the flags and then the timer; the first match ends the search.
// The unnamed StoredRows is not read.
bool ApplyIntRow(SaveDataRecord& data, int id, int value, const StoredRows&) {
  // Diamonds are no plain counter (DiamondCount.h): the stored value is put back as it is.
  if (id == SaveDataIndex::diamondPoint) {
    data.diamondPoint.Set(value);
    return true;
  }
  for (const auto& f : kIntFields) {
    if (f.id == id) {
      data.*f.field = value;
      return true;
    }
  }
  for (const auto& f : kFlagFields) {
    if (f.id == id) {
      // Undoes the write in IntRows. A value other than 0 counts as 1, so a stored 7 gives true
      // for a plain flag and false for an inverted one.
      data.*f.field = (value != 0) != f.inverted;
      return true;
    }
  }
  if (id == playLockTimer) {
    data.playLockTimer = static_cast<float>(value);
    return true;
  }
  // SaveData::Load does not look at this answer, so a row with an unknown id never stops a load.
  return false;
}

// The %g form drops trailing zeros and changes to an exponent for large values: with 7 digits
// 1234567.8 becomes 1234568 and 12345678 becomes 1.234568e+07. ParseDouble reads both forms.
std::string FormatGeneral(double value, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", digits, value);
  return buf;
}

std::vector<std::pair<int, std::optional<std::string>>> StrRows(const SaveDataRecord& data,
                                                                int64_t logoutTicks) {
  // The logout time comes from the argument, not from data.logoutTime. Fifteen digits for the
  // double and seven for the float are fewer than an exact round trip needs (17 and 9), so the
  // last digits may shift between a save and a load.
  return {
      {deviceId, data.deviceId},
      {userName, data.userName},
      {playTime, FormatGeneral(data.playTime, 15)},
      {addChanceTimer, FormatGeneral(data.addChanceTimer, 7)},
      {logoutTime, std::to_string(logoutTicks)},
      {resisteredId, data.resisteredId},
  };
}

// A missing text is a valid value for the three plain strings but a failure for the three numbers.
bool ApplyStrRow(SaveDataRecord& data, int id, const std::optional<std::string>& text,
                 std::string* error) {
  // `error` may be null, in which case the caller just gets false. A missing text appears in the
  // message as empty quotes.
  auto fail = [&](const char* what) {
    if (error)
      *error = std::string(what) + " row does not hold a number: \"" + text.value_or("") + "\"";
    return false;
  };
  switch (id) {
    case deviceId:
      data.deviceId = text;
      return true;
    case userName:
      data.userName = text;
      return true;
    case resisteredId:
      data.resisteredId = text;
      return true;
    case playTime: {
      // Parsing goes into a local, so a refused row leaves the record's field as it was.
      double v = 0;
      if (!text || !ParseDouble(*text, v)) return fail("playTime");
      data.playTime = v;
      return true;
    }
    case addChanceTimer: {
      double v = 0;
      if (!text || !ParseDouble(*text, v)) return fail("addChanceTimer");
      data.addChanceTimer = static_cast<float>(v);
      return true;
    }
    case logoutTime: {
      int64_t v = 0;
      if (!text || !ParseInt64(*text, v)) return fail("logoutTime");
      data.logoutTime = v;
      return true;
    }
    default:
      return true;  // ids that map to no field are ignored
  }
}

}  // namespace RecordRows
