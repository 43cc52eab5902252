// The catalogue on the window: the usable accounts in the drop-down list, the selected one's
// nickname and last login date on two labels. Written against two small views of those controls
// so that the same logic runs over the real window and over plain objects in tests.
#pragma once

#include "catalogue/account_catalogue.h"
#include "platform/text/text.h"

namespace catalogue {

// A drop-down list with 1-based entries; index 0 means no selection.
class ListView {
 public:
  virtual ~ListView() = default;
  virtual void AddItem(const Text& item) = 0;
  [[nodiscard]] virtual int ItemCount() const = 0;
  [[nodiscard]] virtual int CurrentItem() const = 0;
  virtual void CurrentItem(int index) = 0;  // selects without raising the selection event
  [[nodiscard]] virtual Text ItemText(int index) const = 0;  // empty outside 1 to count
};

class LabelView {
 public:
  virtual ~LabelView() = default;
  virtual void SetText(const Text& text) = 0;
};

struct AccountViews {
  ListView& accountList;
  LabelView& nicknameLabel;
  LabelView& lastLoginLabel;
};

// One entry per record whose RememberPassword is "1", in catalogue order; each such record whose
// mostrecent is "1" is selected in turn and shown, so the last of them stays selected.
void FillAccountList(const AccountCatalogue& catalogue, const AccountViews& views);

// Every record whose AccountName is the selected entry's text sets both labels; the last one in
// the catalogue is what stays shown.
void ShowAccountDetails(const AccountCatalogue& catalogue, const AccountViews& views);

// The two label texts for one record.
[[nodiscard]] Text NicknameText(const AccountRecord& record);
[[nodiscard]] Text LastLoginText(const AccountRecord& record);

}  // namespace catalogue
