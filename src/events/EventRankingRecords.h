/*
 * Describes the server's event replies as plain structs that start from default values and offer
 * their members to a visitor. Fields passes the visitor a JSON key together with a reference to
 * the member, so the visitor decides what is done with the pair. Records nest through optionals
 * and vectors of optionals, which keeps a null record or row apart from one that merely holds
 * defaults. Ranking rows go through RankRow and RankRows, which are given the visitor, the key and
 * the member. The weekly records reuse the same inner types under lower-case keys.
 */
#pragma once
// The reply records of the score event's server operations; the field names are the JSON keys.
#include <optional>
#include <string>
#include <vector>

#include "events/RankRowsRead.h"

struct EventRankingRecords {
  // The event record of "battle/LoadCurrentEvent".
  struct EventInfoDto {
    // An unfilled record has id 0, while ResetState puts the run's EventId at -1, so the two
    // starting values must not be taken for each other.
    int eventId = 0;
    std::string eventName, eventNameEn;
    int rankingType01 = 0, rankingType02 = 0, rankingType03 = 0;
    // These four start above zero, so a record that nobody filled does not read as all zeros here.
    int eventState01 = 9, eventState02 = 9, eventState03 = 60, eventState04 = 5;
    std::string eventStartDatetime, eventEndDatetime, ttlStartDatetime, ttlEndDatetime;
    // The weekly event's period in English.
    std::string ttlStartDatetimeEn, ttlEndDatetimeEn;
    // Absent descriptions leave their block out of the how-to page.
    std::optional<std::string> description01, description02, description03;
    std::optional<std::string> description01En, description02En, description03En;
    int rewardFlag = 0;
    int activeFlag = 0;
    template <class V>
    void Fields(V& v) {
      // Nothing but this list ties a member to its key: a member added above without an entry here
      // is not offered to the visitor.
      v("eventId", eventId), v("eventName", eventName), v("eventNameEn", eventNameEn);
      v("rankingType01", rankingType01), v("rankingType02", rankingType02);
      v("rankingType03", rankingType03), v("eventState01", eventState01);
      v("eventState02", eventState02), v("eventState03", eventState03);
      v("eventState04", eventState04), v("eventStartDatetime", eventStartDatetime);
      v("eventEndDatetime", eventEndDatetime), v("ttlStartDatetime", ttlStartDatetime);
      v("ttlEndDatetime", ttlEndDatetime), v("description01", description01);
      v("ttlStartDatetimeEn", ttlStartDatetimeEn), v("ttlEndDatetimeEn", ttlEndDatetimeEn);
      v("description02", description02), v("description03", description03);
      v("description01En", description01En), v("description02En", description02En);
      v("description03En", description03En), v("rewardFlag", rewardFlag);
      v("activeFlag", activeFlag);
    }
  };

  struct EventInformation {
    using EventInfoDto = EventRankingRecords::EventInfoDto;
    std::optional<EventInfoDto> EventInfoBean, EventInfoBean2;
    int eventUserValue01 = 0;
    int isTtlStart = 0;
    std::string marketURL, marketURLiOS;
    template <class V>
    void Fields(V& v) {
      v("EventInfoBean", EventInfoBean), v("EventInfoBean2", EventInfoBean2);
      v("eventUserValue01", eventUserValue01), v("isTtlStart", isTtlStart);
      v("marketURL", marketURL), v("marketURLiOS", marketURLiOS);
    }
  };

  struct EventRewardDto {
    int id = 0;
    // Text here, but a number in EventInfoDto, so comparing the two ids needs a conversion.
    std::string eventId;
    // Of this row, RewardsForMap hands four values to the map: ptNeededEnd, presentCatId,
    // presentId and presentVolume.
    int rankingCatId = 0, rankingStatus01 = 0, ptNeededStart = 0, ptNeededEnd = 0;
    int presentCatId = 0, presentId = 0, presentVolume = 0;
    std::string description, descriptionEn;
    template <class V>
    void Fields(V& v) {
      v("id", id), v("eventId", eventId), v("rankingCatId", rankingCatId);
      v("rankingStatus01", rankingStatus01), v("ptNeededStart", ptNeededStart);
      v("ptNeededEnd", ptNeededEnd), v("presentCatId", presentCatId), v("presentId", presentId);
      v("presentVolume", presentVolume), v("description", description);
      v("descriptionEn", descriptionEn);
    }
  };

  struct EventReward {
    using EventRewardDto = EventRankingRecords::EventRewardDto;
    // Entries can be empty, so a loop has to test each one before reading it, as RewardsForMap
    // does.
    std::vector<std::optional<EventRewardDto>> EventRewardBeanList;
    template <class V>
    void Fields(V& v) {
      v("EventRewardBeanList", EventRewardBeanList);
    }
  };

  // One ranking entry (the player's own and the list's share the keys).
  struct RankEntry {
    std::string deviceId;
    int userRank = 0;
    std::string userName, countryCode, updateDatetime;
    int64_t userValue = 0;  // totals of accumulation events pass 2^31
    // The stage event's ranking: the stages reached.
    int userValue2 = 0;
    template <class V>
    void Fields(V& v) {
      v("deviceId", deviceId), v("userRank", userRank), v("userName", userName);
      v("countryCode", countryCode), v("updateDatetime", updateDatetime);
      v("userValue", userValue), v("userValue2", userValue2);
    }
  };

  struct RankListEvent {
    using SelfRank = RankEntry;
    using EventUserRankList = RankEntry;
    // Empty when there is no own entry; both aliases name RankEntry, so an own entry and a list
    // entry can be handled by the same code.
    std::optional<SelfRank> SelfUserRankDto;
    std::vector<std::optional<EventUserRankList>> EventUserRankDtoList;
    template <class V>
    void Fields(V& v) {
      events::RankRow(v, "SelfUserRankDto", SelfUserRankDto);
      events::RankRows(v, "EventUserRankDtoList", EventUserRankDtoList);
    }
  };

  // ---- the weekly twins: the same records under other keys.
  struct WeeklyEventInformation {
    // The inner record is the score event's, but the keys differ in case: "eventInfoBean" here,
    // "EventInfoBean" there.
    std::optional<EventInfoDto> eventInfoBean, eventInfoBean2;
    int maxScore = 0;
    int isTtlStart = 0;
    int isSunday = 0;
    template <class V>
    void Fields(V& v) {
      v("eventInfoBean", eventInfoBean), v("eventInfoBean2", eventInfoBean2);
      v("maxScore", maxScore), v("isTtlStart", isTtlStart), v("isSunday", isSunday);
    }
  };

  struct WeeklyEventReward {
    // Same row type as EventReward, held under another member name and key, so code written for
    // one list needs the other's name to read this one.
    std::vector<std::optional<EventRewardDto>> eventRewardList;
    template <class V>
    void Fields(V& v) {
      v("eventRewardList", eventRewardList);
    }
  };

  struct WeeklyRankListEvent {
    std::optional<RankEntry> selfRankDto;
    std::vector<std::optional<RankEntry>> eventRankList;
    template <class V>
    void Fields(V& v) {
      events::RankRow(v, "selfRankDto", selfRankDto);
      events::RankRows(v, "eventRankList", eventRankList);
    }
  };
};
