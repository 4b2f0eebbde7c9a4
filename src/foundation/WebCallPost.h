/*
 * Defines the keys under which values are sent to the web service, next to a few ready-made
 * values. A request pairs a key with its value in a flat list, as in {DeviceID, id,
 * ActionCategory, "1"}, so the strings are part of the agreement with the server, while the C++
 * names can change freely.
 */
#pragma once
// The form-field names of the game's web service, and four fixed values.

namespace Velmora::SceneScript::WebCall::Json::Post {

// This and ENGINE_COUNTRY are values, not keys.
inline constexpr const char* ENGINE_DEVICE_ID = "123456789";
inline constexpr const char* ENGINE_COUNTRY = "JP";
// Also used by JsonOperation::Rules() as the name of the device field.
inline constexpr const char* DeviceID = "device_id";
inline constexpr const char* CountryCode = "country_code";
inline constexpr const char* UserName = "user_name";
// Same key as UserValue1 further down, so a request that sets both names the same field twice.
inline constexpr const char* UserValue01 = "user_value01";
inline constexpr const char* Period = "period";
inline constexpr const char* SortType = "sort_type";
inline constexpr const char* TotalPlaytime = "total_playtime";
// The key pads its number to two digits, which the C++ name does not: UserState1 is "user_state01"
// and UserState10 is "user_state10".
inline constexpr const char* UserState1 = "user_state01";
inline constexpr const char* UserState2 = "user_state02";
inline constexpr const char* UserState3 = "user_state03";
inline constexpr const char* UserState4 = "user_state04";
inline constexpr const char* UserState5 = "user_state05";
inline constexpr const char* UserState6 = "user_state06";
inline constexpr const char* UserState7 = "user_state07";
inline constexpr const char* UserState8 = "user_state08";
inline constexpr const char* UserState9 = "user_state09";
inline constexpr const char* UserState10 = "user_state10";
inline constexpr const char* UserAchieve = "user_achieve";
inline constexpr const char* UserEvent = "user_event";
inline constexpr const char* UserDifficult = "user_difficult";
inline constexpr const char* UserItems = "user_items";
// Spelled out as "flag" here, while DeleteFlg uses the short "flg"; the keys have to be kept
// exactly so.
inline constexpr const char* PushFlag = "push_flag";
inline constexpr const char* Comment = "comment";
inline constexpr const char* ActionCategory = "action_category";
inline constexpr const char* ActionState01 = "action_state01";
inline constexpr const char* ActionState02 = "action_state02";
inline constexpr const char* ActionState03 = "action_state03";
inline constexpr const char* DispType = "disp_type";
// AppVerStr is the key; AppVer below is a value, despite the similar name.
inline constexpr const char* AppVerStr = "app_ver";
inline constexpr const char* AppVer = "1";
inline constexpr const char* ItemCategory = "item_category";
inline constexpr const char* ItemRank = "item_rank";
inline constexpr const char* ItemBefore = "item_before";
inline constexpr const char* ItemAfter = "item_after";
// A separate key from "item_id", "present_id", "event_id" and the other longer ids.
inline constexpr const char* Id = "id";
inline constexpr const char* ItemId = "item_id";
inline constexpr const char* CoinType = "coin_type";
inline constexpr const char* CoinUsage = "coin_usage";
inline constexpr const char* CoinBefore = "coin_before";
inline constexpr const char* CoinAfter = "coin_after";
inline constexpr const char* PresentId = "present_id";
inline constexpr const char* EventId = "event_id";
inline constexpr const char* TypeId = "type_id";
// These five pad the number in the key, as the user_state keys do.
inline constexpr const char* UserValue1 = "user_value01";
inline constexpr const char* UserValue2 = "user_value02";
inline constexpr const char* UserValue3 = "user_value03";
inline constexpr const char* UserValue4 = "user_value04";
inline constexpr const char* UserValue5 = "user_value05";
inline constexpr const char* InvitationCode = "invitation_code";
inline constexpr const char* ChangeCode = "change_code";
inline constexpr const char* DeleteFlg = "delete_flg";
inline constexpr const char* CatState = "cat_state";
inline constexpr const char* CategoryId = "category_id";
inline constexpr const char* UserScore = "user_score";
// Unlike the numbered keys above, this one has no zero before its digit.
inline constexpr const char* UserScore2 = "user_score2";
// The one integer in this list; it has to be turned into text before it can stand among string
// fields.
inline constexpr int AppVerCode = 65;

}  // namespace Velmora::SceneScript::WebCall::Json::Post
