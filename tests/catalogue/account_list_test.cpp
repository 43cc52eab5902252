// The list and the two labels over plain views, at the local offset in force (TZ).
#include "catalogue/account_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue_from_bytes.h"
#include "platform/time/local_offset.h"
#include "tests/catalogue/time_zone.h"
#include "tests/support/account_files.h"

namespace {

// Runs the account list code against fakes that stand in for the window's list and labels, then
// compares what the fakes hold with the expected texts. FillAccountList gets records and a
// Window's views, adds the entries, selects one and shows its details; ShowAccountDetails shows
// them again once a test has moved the selection. The dates shown depend on the local offset, so a
// test that expects one sets its time zone first.
constexpr std::int64_t kHour = 36'000'000'000;

// Positions count from 1, and a current of 0 means nothing is selected. Adding an item leaves the
// selection alone, so a current other than 0 was set by the code under test or by the test itself.
class FakeList final : public catalogue::ListView {
 public:
  void AddItem(const Text& item) override { items.push_back(item); }
  int ItemCount() const override { return static_cast<int>(items.size()); }
  int CurrentItem() const override { return current; }
  void CurrentItem(int index) override {
    // An index outside the list is ignored, not clamped: with two items, asking for 3 leaves
    // current as it was.
    if (index >= 1 && index <= ItemCount()) current = index;
  }
  Text ItemText(int index) const override {
    return index >= 1 && index <= ItemCount() ? items[index - 1] : Text();
  }
  std::vector<Text> items;
  int current = 0;
};

// SetText replaces the whole caption, so the code under test has to write the prefix along with
// the value.
class FakeLabel final : public catalogue::LabelView {
 public:
  explicit FakeLabel(const char* caption) : text(TextFromUtf8(caption)) {}
  void SetText(const Text& t) override { text = t; }
  Text text;
};

// views refers to the three members before it, so they must stay declared ahead of it. In a copied
// Window, views would still reach the original's fakes.
struct Window {
  FakeList list;
  FakeLabel nickname{"用户昵称: "};
  FakeLabel lastLogin{"上次登入: "};
  catalogue::AccountViews views{list, nickname, lastLogin};
};

catalogue::AccountRecord Record(const char* name, const char* persona, const char* remember,
                                const char* mostRecent, const char* timestamp) {
  return {TextFromUtf8(name), TextFromUtf8(persona), remember, mostRecent, TextFromUtf8(timestamp)};
}

std::vector<Text> Texts(std::initializer_list<const char*> utf8) {
  std::vector<Text> texts;
  for (const char* t : utf8) texts.push_back(TextFromUtf8(t));
  return texts;
}

TEST(LocalOffset, FollowsTheTimeZone) {
  // POSIX zone strings count westward, so CST-8 lies eight hours ahead of UTC and EST5 five
  // behind. None names a daylight saving zone, so the offsets hold all year.
  const struct {
    const char* zone;
    std::int64_t offset;
  } cases[] = {{"CST-8", 8 * kHour}, {"EST5", -5 * kHour}, {"UTC0", 0}};
  int ran = 0;
  for (const auto& c : cases) {
    if (!time_zone::Use(c.zone)) continue;
    ++ran;
    EXPECT_EQ(LocalOffsetTicksNow(), c.offset) << c.zone;
  }
  // Without the count, a run in which every zone was refused would pass having checked nothing.
  if (ran == 0) GTEST_SKIP() << "no case for this zone";
}

// Goes from file bytes to labels in one run. beta_two is left out of the list because its
// RememberPassword is 0.
TEST(AccountList, TwoAccountExampleAtUtcPlus8) {
  USE_TIME_ZONE("CST-8");
  const catalogue::CatalogueLoad load =
      catalogue::CatalogueFromFileBytes(account_files::Bytes(account_files::kTwoAccounts));
  ASSERT_TRUE(load.parsed);
  Window window;
  catalogue::FillAccountList(load.records, window.views);
  EXPECT_EQ(window.list.items, Texts({"alpha_one"}));
  EXPECT_EQ(window.list.current, 1);
  EXPECT_EQ(window.nickname.text, TextFromUtf8("用户昵称: Alpha"));
  EXPECT_EQ(window.lastLogin.text, TextFromUtf8("上次登入: 2018年4月29日"));
}

struct LastLoginCase {
  const char* zone;
  const char* timestamp;
  const char* label;
};

TEST(AccountList, LastLoginIsTheLocalDate) {
  // 1525032000 is 20:00 UTC on 29 April 2018: 04:00 on the 30th at UTC+8, but 15:00 on the 29th at
  // UTC-5. Milliseconds and full-width digits give the same date as plain seconds. An empty
  // timestamp counts as 0, which is still 1969 at UTC-5.
  const LastLoginCase cases[] = {
      {"CST-8", "1525032000", "上次登入: 2018年4月30日"},
      {"CST-8", "1525032000000", "上次登入: 2018年4月30日"},
      {"CST-8", "１５２５０３２０００", "上次登入: 2018年4月30日"},
      {"CST-8", "", "上次登入: 1970年1月1日"},
      {"CST-8", "999999999", "上次登入: 2286年11月21日"},
      {"CST-8", "-20", "上次登入: 100年1月1日"},
      {"EST5", "", "上次登入: 1969年12月31日"},
      {"EST5", "1525032000", "上次登入: 2018年4月29日"},
  };
  int ran = 0;
  for (const LastLoginCase& c : cases) {
    if (!time_zone::Use(c.zone)) continue;
    SCOPED_TRACE(testing::Message() << c.zone << " " << c.timestamp);
    ++ran;
    EXPECT_EQ(catalogue::LastLoginText(Record("a", "A", "1", "1", c.timestamp)),
              TextFromUtf8(c.label));
  }
  if (ran == 0) GTEST_SKIP() << "no case for this zone";
}

struct ListCase {
  const char* name;
  catalogue::AccountCatalogue catalogue;
  std::vector<Text> entries;
  int selected;
  const char* nickname;  // after start-up, UTF-8
};

TEST(AccountList, ListsUsableAccountsAndSelectsTheMostRecent) {
  USE_TIME_ZONE("CST-8");
  // Only records whose RememberPassword is 1 are listed, and a most recent record that isn't
  // listed selects nothing. Details come from the last record of the selected name, listed or not,
  // hence "Second" for an entry that the first record put there.
  const ListCase cases[] = {
      {"empty catalogue", {}, {}, 0, "用户昵称: "},
      {"no credentials kept, even when most recent",
       {Record("a", "A", "0", "1", "1"), Record("b", "B", "", "1", "1")},
       {},
       0,
       "用户昵称: "},
      {"no listed record is most recent",
       {Record("a", "A", "1", "", "1"), Record("b", "B", "1", "0", "1"),
        Record("c", "C", "0", "1", "1")},
       Texts({"a", "b"}),
       0,
       "用户昵称: "},
      {"the later of two most recent stays selected",
       {Record("a", "A", "1", "1", "1"), Record("b", "B", "1", "0", "1"),
        Record("c", "C", "1", "1", "1")},
       Texts({"a", "b", "c"}),
       3,
       "用户昵称: C"},
      {"a record with another name's details is found by name",
       {Record("same", "First", "1", "1", "1"), Record("same", "Second", "0", "0", "1")},
       Texts({"same"}),
       1,
       "用户昵称: Second"},
      {"Chinese names and nicknames",
       {Record("账户", "昵称", "1", "1", "1")},
       Texts({"账户"}),
       1,
       "用户昵称: 昵称"},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    Window window;
    catalogue::FillAccountList(c.catalogue, window.views);
    EXPECT_EQ(window.list.items, c.entries);
    EXPECT_EQ(window.list.current, c.selected);
    EXPECT_EQ(window.nickname.text, TextFromUtf8(c.nickname));
    if (c.selected == 0) {
      EXPECT_EQ(window.lastLogin.text, TextFromUtf8("上次登入: "));
    }
  }
}

TEST(AccountList, PickingAnEntryShowsItsLastRecordOfThatName) {
  USE_TIME_ZONE("CST-8");
  // The second b is not listed but is the last of its name, so picking entry 2 shows its empty
  // nickname and its empty timestamp as 1970.
  const catalogue::AccountCatalogue catalogue = {
      Record("a", "Ay", "1", "1", "1525000000"),
      Record("b", "Bee", "1", "0", "1525032000"),
      Record("b", "", "0", "0", ""),
  };
  Window window;
  catalogue::FillAccountList(catalogue, window.views);
  ASSERT_EQ(window.list.current, 1);
  EXPECT_EQ(window.nickname.text, TextFromUtf8("用户昵称: Ay"));

  window.list.CurrentItem(2);
  catalogue::ShowAccountDetails(catalogue, window.views);
  EXPECT_EQ(window.nickname.text, TextFromUtf8("用户昵称: "));
  EXPECT_EQ(window.lastLogin.text, TextFromUtf8("上次登入: 1970年1月1日"));

  // Going back shows that the labels are written afresh, with nothing left over from b.
  window.list.CurrentItem(1);
  catalogue::ShowAccountDetails(catalogue, window.views);
  EXPECT_EQ(window.nickname.text, TextFromUtf8("用户昵称: Ay"));
  EXPECT_EQ(window.lastLogin.text, TextFromUtf8("上次登入: 2018年4月29日"));
}

}  // namespace
