// The names of the house and the cats: the rules as a table, and the window that applies them.
#include "engine/UIInput.h"
#include "house/HouseFixture.h"
#include "house/HouseName.h"
#include "house/NameInputWindow.h"
#include "shell/MessageWindow.h"

namespace housetest {
namespace {

using housename::Verdict;

// The limit counts characters, not bytes: ten kana take thirty bytes in UTF-8 and still pass at
// 10, while an eleventh is TooLong. Blank input is Accepted with an empty name, so a caller that
// needs a real name has to test for that itself.
TEST(HouseNameRules, RefusedAndAcceptedNames) {
  struct Case {
    const char* typed;
    int max;
    Verdict verdict;
    // Expected result: the trimmed name when accepted, and empty for every refusal, so refused
    // text is never handed on.
    const char* name;
  };
  const Case cases[] = {
      {"たまのおうち", 10, Verdict::Accepted, "たまのおうち"},
      {"  Tama  ", 10, Verdict::Accepted, "Tama"},
      {"\xe3\x80\x80ミケ\xe3\x80\x80", 8, Verdict::Accepted, "ミケ"},  // ideographic spaces
      {"   ", 10, Verdict::Accepted, ""},                              // blank is empty
      {"", 8, Verdict::Accepted, ""},
      {"あいうえおかきくけこ", 10, Verdict::Accepted, "あいうえおかきくけこ"},  // 10 characters
      {"あいうえおかきくけこさ", 10, Verdict::TooLong, ""},
      {"あいうえおかきく", 8, Verdict::Accepted, "あいうえおかきく"},
      {"あいうえおかきくけ", 8, Verdict::TooLong, ""},
      {"two\nlines", 10, Verdict::ControlCharacter, ""},
      {"tab\there", 10, Verdict::ControlCharacter, ""},
      {"bell\x07", 10, Verdict::ControlCharacter, ""},
      {"sep\xe2\x80\xa8", 10, Verdict::ControlCharacter, ""},  // U+2028
      {"bad\xff", 10, Verdict::NotText, ""},
      {"\xc0\xaf", 10, Verdict::NotText, ""},  // an overlong slash
      {"Robert'); DROP TABLE Tbl_User_Item;--", 40, Verdict::Accepted,
       "Robert'); DROP TABLE Tbl_User_Item;--"},
  };
  for (const Case& c : cases) {
    housename::Checked got = housename::Check(c.typed, c.max);
    EXPECT_EQ(got.verdict, c.verdict) << c.typed;
    EXPECT_EQ(got.name, c.name) << c.typed;
  }
}

class NameWindowTest : public HouseTest {
 protected:
  void SetUp() override {
    HouseTest::SetUp();
    // A player who has not named the house yet.
    engine->preferences().SetInt(NameInputWindow::AlreadyNameInputFlag_SaveKey, 0);
    OpenHouse();
    window = House()->nameInputWindow.Get();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
    // window without checking it again.
    ASSERT_NE(window, nullptr);
  }
  // Sets the field's value directly, with no key events involved.
  void Type(const std::string& text) { window->inputName->setValue(text); }
  // Reads the popup's open flag; window->Open() is the call that opens the house name form.
  bool Open() { return window->window->openFlag(); }
  NameInputWindow* window = nullptr;
};

TEST_F(NameWindowTest, AHouseNameIsTrimmedSavedAndMarked) {
  window->Open();
  Type("  ねこ広場 ");
  window->SaveUserName();
  EXPECT_FALSE(Open());
  EXPECT_EQ(save->data.userName, std::string("ねこ広場"));
  EXPECT_TRUE(NameInputWindow::AlreadyNameInputFlag());
  // After the restart the name has to come from stored data, which shows that SaveUserName wrote
  // it and did not only change memory.
  Restart();
  EXPECT_EQ(save->data.userName, std::string("ねこ広場"));
}

TEST_F(NameWindowTest, RefusedAndBlankHouseNamesKeepTheWindowOpen) {
  // The blank entry passes housename::Check, so its refusal here is the window's own rule for
  // houses. The last entry has 12 characters.
  for (const char* typed : {"   ", "line\nbreak", "あいうえおかきくけこさし"}) {
    window->Open();
    Type(typed);
    window->SaveUserName();
    EXPECT_TRUE(Open()) << typed;
    EXPECT_EQ(save->data.userName, std::string());
  }
  EXPECT_NE(window->noticeText->text(), "");
  EXPECT_FALSE(NameInputWindow::AlreadyNameInputFlag());
}

TEST_F(NameWindowTest, AnUnchangedNameClosesWithoutSaving) {
  save->data.userName = std::string("Tama");
  window->Open();
  // Nothing is typed after Open, so the field still holds the current name. The window closes, yet
  // the flag stays unset because no name was saved.
  window->SaveUserName();
  EXPECT_FALSE(Open());
  EXPECT_FALSE(NameInputWindow::AlreadyNameInputFlag());
}

TEST_F(NameWindowTest, ACatNameReachesItsRowAsTyped) {
  window->catNameFlag = true;
  window->OpenCatName("", 1, 0);
  // The trailing space is trimmed before the write, and the apostrophe must reach the row
  // unchanged.
  Type("O'Malley ");
  window->SaveUserName();
  EXPECT_EQ(Db().GetDataItemOne(ORMAccess::Cat, 1, 0)->name, "O'Malley");
  // An empty cat name is accepted and stored over the old one.
  window->OpenCatName("O'Malley", 1, 0);
  // Unlike a blank house name, which keeps the window open, an empty cat name closes it and
  // overwrites the row.
  Type("");
  window->SaveUserName();
  EXPECT_FALSE(Open());
  EXPECT_EQ(Db().GetDataItemOne(ORMAccess::Cat, 1, 0)->name, "");
}

}  // namespace
}  // namespace housetest
