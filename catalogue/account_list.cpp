#include "catalogue/account_list.h"

#include "catalogue/local_date.h"
#include "catalogue/timestamp.h"

namespace catalogue {

namespace {

// Flags of the account file are compared as text, exactly.
bool IsSet(const Text& flag) noexcept { return flag == "1"; }

}  // namespace

// A record whose credentials the client doesn't keep can't be switched to without a password,
// so it gets no entry, and its mostrecent flag is not looked at.
void FillAccountList(const AccountCatalogue& catalogue, const AccountViews& views) {
  for (const AccountRecord& record : catalogue) {
    if (!IsSet(record.RememberPassword)) continue;
    views.accountList.AddItem(record.AccountName);
    if (IsSet(record.mostrecent)) {
      views.accountList.CurrentItem(views.accountList.ItemCount());
      ShowAccountDetails(catalogue, views);
    }
  }
}

// The list keeps no link to its records, so the record is found again by its name, compared
// byte for byte. Nothing else changes the selection while this runs, so it is read once.
void ShowAccountDetails(const AccountCatalogue& catalogue, const AccountViews& views) {
  const Text selected = views.accountList.ItemText(views.accountList.CurrentItem());
  for (const AccountRecord& record : catalogue) {
    if (record.AccountName != selected) continue;
    views.nicknameLabel.SetText(NicknameText(record));
    views.lastLoginLabel.SetText(LastLoginText(record));
  }
}

Text NicknameText(const AccountRecord& record) {
  static const Text caption = TextFromUtf8("用户昵称: ");
  return caption + record.PersonaName;
}

Text LastLoginText(const AccountRecord& record) {
  static const Text caption = TextFromUtf8("上次登入: ");
  return caption + DateToText(TimestampToLocalDate(ReadTimestamp(record.Timestamp)));
}

}  // namespace catalogue
