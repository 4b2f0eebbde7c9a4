/*
 * Text, collection, enum and log-masking helpers are checked as plain functions on small inputs,
 * without an engine. A common thread is how each one treats absent and empty input: some skip it,
 * some leave the text alone, and others return no result and log an error. XML reading and enum
 * labels depend on descriptions supplied by the types themselves, a Fields method and an EnumInfo
 * specialisation, and these two report failure by throwing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CollectionsCustom.h"
#include "foundation/EnumHelpers.h"
#include "foundation/LogMask.h"
#include "foundation/StringCustom.h"
#include "support/LogCapture.h"

using foundation::TextArray;
using foundation::ValueArray;
using Velmora::Basic::String;
using Zorvan::StringCustom;

namespace {

// Absent and empty parts add nothing. In the form with a leading text, an empty lead or an empty
// list makes the whole result empty: "top:" with no parts gives "", not "top:".
TEST(TextHelpers, AppendSkipsAbsentAndEmptyParts) {
  EXPECT_EQ(String::Append(TextArray{"a", std::nullopt, "", "b"}), "ab");
  EXPECT_EQ(String::Append(
                ValueArray{std::string("mem "), 12, std::string("/"), 2.5, foundation::Value{}}),
            "mem 12/2.5");
  EXPECT_EQ(StringCustom::Append("", TextArray{"a", "b"}), "");
  EXPECT_EQ(StringCustom::Append("top:", TextArray{"a", std::nullopt, "b"}), "top:ab");
  EXPECT_EQ(StringCustom::Append("top:", TextArray{}), "");
}

TEST(TextHelpers, CuttingCountsSixteenBitUnitsFromOne) {
  struct Case {
    std::string got, want;
  };
  // Its four UTF-8 bytes become a surrogate pair in UTF-16, which is why the cuts below need a
  // length of 2 to take it whole.
  const std::string cat = "\xF0\x9F\x90\xB1";  // one character, two 16-bit units
  // Positions start at 1, and a range past the end is shortened: from 5 for 3 units in "abcdef"
  // leaves "ef". In the mixed text the two kana are units 1 and 2, so start 3 and length 2 select
  // exactly the cat.
  for (auto c : {
           Case{String::SubstringMiddle("abcdef", 1), "abcdef"},
           Case{String::SubstringMiddle("abcdef", 6), "f"},
           Case{String::SubstringMiddle("abcdef", 7), ""},
           Case{String::SubstringMiddle("abcdef", 5, 3), "ef"},
           Case{String::SubstringMiddle("abcdef", 2, 3), "bcd"},
           Case{String::SubstringLeft("abc", 5), "abc"},
           Case{String::SubstringRight("abcdef", 2), "ef"},
           Case{StringCustom::SubstringLeft("ねこねこ", 2), "ねこ"},
           Case{StringCustom::SubstringMiddle("ねこ" + cat + "x", 3, 2), cat},
           Case{StringCustom::SubstringRight("a" + cat, 2), cat},
           // A cut through a pair leaves a replacement character, never broken UTF-8.
           Case{StringCustom::SubstringLeft(cat + "b", 1), "\xEF\xBF\xBD"},
       }) {
    EXPECT_EQ(c.got, c.want);
  }
}

TEST(TextHelpers, OrderReplaceMarkersAreWholeNumbers) {
  // An empty replacement does not erase its marker: "#1" stays in the text, just as it does when
  // the entry is absent or beyond the list.
  EXPECT_EQ(StringCustom::OrderReplace("#0 and #1", TextArray{"cats", ""}), "cats and #1");
  TextArray eleven;
  for (int i = 0; i <= 10; ++i) eleven.push_back("v" + std::to_string(i));
  // With eleven entries "#10" must be read as ten; taking "#1" first would give "v10" only by
  // accident of the values and would break other lists.
  EXPECT_EQ(StringCustom::OrderReplace("#1,#10,#1", eleven), "v1,v10,v1");
  // Entry 10 does not exist here, so the marker stays whole instead of turning into "b0".
  EXPECT_EQ(StringCustom::OrderReplace("#1 #10", TextArray{"a", "b"}), "b #10");
  EXPECT_EQ(StringCustom::OrderReplace("#0", TextArray{"#0#0"}), "#0#0");  // no endless growth
  // Replaced text is never scanned again, whichever marker it holds.
  EXPECT_EQ(StringCustom::OrderReplace("#0 #1", TextArray{"a", "#0"}), "a #0");
  // A single pass over the original text: "#1" becomes "b" and "#0" becomes "#1", which is then
  // left alone. Replacing marker by marker over the whole text could change it again.
  EXPECT_EQ(StringCustom::OrderReplace("#1 #0", TextArray{"#1", "b"}), "b #1");
  EXPECT_EQ(StringCustom::OrderReplace("#0#1#2", TextArray{"#1", "#2", "#0"}), "#1#2#0");
  // A leading zero or a missing number does not form a marker.
  EXPECT_EQ(StringCustom::OrderReplace("#01 #", TextArray{"a", "b"}), "#01 #");
  EXPECT_EQ(StringCustom::OrderReplace("", TextArray{"x"}), "");
  EXPECT_EQ(StringCustom::OrderReplace("#0", TextArray{std::nullopt}), "#0");
}

TEST(TextHelpers, CompareAndSearch) {
  EXPECT_TRUE(String::CompareLikeSize("JP", "jp"));
  EXPECT_TRUE(String::CompareLikeSize("", ""));
  EXPECT_FALSE(String::CompareLikeSize("jp", "jpn"));
  EXPECT_TRUE(String::HasString("fizzmelt", "melt"));
  // An empty search text counts as not found, unlike std::string::find, which would report
  // position 0.
  EXPECT_FALSE(String::HasString("fizzmelt", ""));
  EXPECT_FALSE(String::HasString("", "a"));
}

// Fields names each member for a visitor, and the XML reader uses those names as element names. A
// member left out of it would not be read.
struct Shelf {
  std::string owner;
  int height = 0;
  bool open = false;
  std::vector<int> boxes;
  template <class V>
  void Fields(V& v) {
    v("owner", owner);
    v("height", height);
    v("open", open);
    v("boxes", boxes);
  }
};
struct Room {
  // A non-empty default makes it visible that a missing element leaves the member untouched.
  std::string name = "none";
  Shelf shelf;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("shelf", shelf);
  }
};

TEST(TextHelpers, ToXmlObjectReadsTheFieldsAndPassesEveryFailureOn) {
  // The input mixes in what the reader has to pass over: a declaration, a comment, an attribute
  // and an unknown element. The character references are hexadecimal 30DF for ミ and decimal 12465
  // for ケ, and list items are elements named after their type.
  auto room = Zorvan::StringCustom::ToXmlObject<Room>(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- a room -->\n"
      "<Room kind=\"cage\"><shelf><owner>Tama &amp; &#x30DF;&#12465;</owner><height>-3</height>"
      "<open>true</open><boxes><int>4</int><int>7</int></boxes></shelf><unknown/></Room>");
  EXPECT_EQ(room.name, "none");  // no element: the default stays
  EXPECT_EQ(room.shelf.owner, "Tama & ミケ");
  EXPECT_EQ(room.shelf.height, -3);
  EXPECT_TRUE(room.shelf.open);
  EXPECT_EQ(room.shelf.boxes, (std::vector<int>{4, 7}));

  std::string deep;  // deeper than the reader follows
  for (int i = 0; i < 300; ++i) deep += "<a>";
  // Besides depth, these fail for different reasons: no markup, a closing tag that does not match,
  // text where a number belongs, an unknown entity, and two root elements. All must surface as the
  // same exception type.
  for (const std::string& bad :
       {std::string("not xml"), std::string("<Room><name>x</Room>"),
        std::string("<Room><shelf><height>tall</height></shelf></Room>"),
        std::string("<Room>&bogus;</Room>"), std::string("<Room/><Room/>"), deep}) {
    // Names the failing input in the report, cut to 40 characters because the deep one is 900
    // long.
    SCOPED_TRACE(bad.substr(0, 40));
    EXPECT_THROW(Zorvan::StringCustom::ToXmlObject<Room>(bad), engine::XmlError);
  }
}

// Items are read in pairs as key, value. An odd count, a repeated key or an empty list gives no
// table at all, so a caller must test the result before using it.
TEST(Collections, PairsBecomeTablesOrNoneWithAnError) {
  testsupport::LogCapture log;
  auto d = Velmora::Basic::Collection::CollectionToDictionary(TextArray{"a", "1", "b", "2"});
  ASSERT_TRUE(d);
  EXPECT_EQ(d->at("a"), "1");
  EXPECT_EQ(d->at("b"), "2");
  EXPECT_FALSE(Zorvan::CollectionsCustom::CollectionToDictionary(TextArray{"a", "1", "b"}));
  EXPECT_TRUE(log.Contains("Hash requires an even number of arguments!"));
  log.Clear();
  EXPECT_FALSE(Zorvan::CollectionsCustom::CollectionToHashtable(
      ValueArray{std::string("k"), 1, std::string("k"), 2}));
  // The error names the repeated key.
  EXPECT_TRUE(log.Contains("\"k\""));
  EXPECT_FALSE(Zorvan::CollectionsCustom::CollectionToHashtable(TextArray{}));
  auto h = Zorvan::CollectionsCustom::CollectionToHashtable(ValueArray{std::string("n"), 3});
  ASSERT_TRUE(h);
  EXPECT_EQ(std::get<int>(h->at("n")), 3);

  std::optional<foundation::Dictionary> table;
  // This form fills the caller's table and returns null when the pairs are refused. The table is
  // created before the pairs are checked, so a refusal still leaves an empty one behind.
  EXPECT_EQ(Zorvan::CollectionsCustom::CollectionToDictionary(table, TextArray{"x"}), nullptr);
  EXPECT_TRUE(table && table->empty());  // made, though the pairs were refused
  ASSERT_NE(Zorvan::CollectionsCustom::CollectionToDictionary(table, TextArray{"x", std::nullopt}),
            nullptr);
  // The key is present with no value, and the check treats that the same as a missing key.
  EXPECT_TRUE(Zorvan::CollectionsCustom::IsNullOrEmpty(&*table, std::string("x")));  // absent value
  EXPECT_TRUE(Zorvan::CollectionsCustom::IsNullOrEmpty(&*table, std::string("missing")));
  EXPECT_EQ(Zorvan::CollectionsCustom::CollectionToDictionary(table, TextArray{"x", "again"}),
            nullptr);
  EXPECT_FALSE(table->at("x").has_value());  // the refused pairs changed nothing
}

TEST(Collections, ListsKeepOrSkipAbsentElements) {
  int a = 1, b = 2;
  std::vector<int*> array{&a, nullptr, &b};
  auto list = Velmora::Basic::Collection::ToList(array);
  // ToList keeps the null, giving 3 elements, while AddCollection skips it and gives 2. An empty
  // source yields no list.
  ASSERT_TRUE(list);
  EXPECT_EQ(list->size(), 3u);
  std::optional<std::vector<int*>> added;
  Velmora::Basic::Collection::AddCollection(added, array);
  EXPECT_EQ(added->size(), 2u);
  EXPECT_FALSE(Velmora::Basic::Collection::ToList(std::vector<int*>{}));
  Zorvan::CollectionsCustom::RemoveAtNull(list);
  EXPECT_EQ(list->size(), 2u);
  // With an index the check concerns one element: 1 holds a null, and 3 lies past the end of three
  // elements, which answers true instead of reading out of range.
  EXPECT_TRUE(Zorvan::CollectionsCustom::IsNullOrEmpty(&array, 1));
  EXPECT_TRUE(Zorvan::CollectionsCustom::IsNullOrEmpty(&array, 3));
  EXPECT_FALSE(Zorvan::CollectionsCustom::IsNullOrEmpty(&array, 0));
  EXPECT_TRUE(Zorvan::CollectionsCustom::IsNullOrEmpty(static_cast<std::vector<int*>*>(nullptr)));
}

enum class Mood { Calm = 0, Happy = 2, Grumpy = -1 };

}  // namespace

// An explicit specialisation cannot sit inside the unnamed namespace, so that is closed and
// reopened around it. It also has to come before the tests that first use it.
template <>
struct foundation::EnumInfo<Mood> {
  static std::span<const EnumMember<Mood>> Members() {
    // Static storage keeps the array alive for the span that is returned. The third column is the
    // label, and an empty one makes ToLabel throw.
    static const EnumMember<Mood> members[] = {{"Calm", Mood::Calm, "おだやか"},
                                               {"Happy", Mood::Happy, ""},
                                               {"Grumpy", Mood::Grumpy, "ふきげん"}};
    return members;
  }
};

namespace {

TEST(Enums, ParseByNameOrNumberWithDefaults) {
  using Velmora::Basic::Enum;
  EXPECT_EQ(Enum::Parse<Mood>(std::string("Happy")), Mood::Happy);
  EXPECT_EQ(Enum::Parse<Mood>(2), Mood::Happy);
  // Read as unsigned, -1 is the largest value, so Calm with 0 comes first even though Grumpy has
  // the lowest signed number.
  EXPECT_EQ(Enum::Parse<Mood>(std::string("happy")),
            Mood::Calm);  // case matters; first unsigned value
  EXPECT_EQ(Enum::Parse<Mood>(std::string("nope"), Mood::Grumpy), Mood::Grumpy);
  EXPECT_EQ(Zorvan::Ext::ToLabel(Mood::Calm), "おだやか");
  EXPECT_THROW(Zorvan::Ext::ToLabel(Mood::Happy), std::invalid_argument);
}

// Nine characters give five stars and the last four. A text of three is masked completely, since
// showing its last four would reveal all of it.
TEST(LogMask, KeepsOnlyTheLastFourCharacters) {
  EXPECT_EQ(foundation::MaskForLog("123456789"), "*****6789");
  EXPECT_EQ(foundation::MaskForLog("abc"), "***");
}

}  // namespace
