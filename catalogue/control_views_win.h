// The window's account list and labels as the catalogue's views, so the list logic, written
// against those views, runs over the real controls. Windows only: the controls are the kit's.
#pragma once

#include "catalogue/account_list.h"
#include "platform/ui/controls.h"

namespace catalogue {

class ComboBoxView final : public ListView {
 public:
  explicit ComboBoxView(ui::ComboBox& box) noexcept : box_(box) {}
  void AddItem(const Text& item) override { box_.AddItem(item); }
  int ItemCount() const override { return box_.ItemCount(); }
  int CurrentItem() const override { return box_.CurrentItem(); }
  void CurrentItem(int index) override { box_.CurrentItem(index); }
  Text ItemText(int index) const override { return box_.ItemText(index); }

 private:
  ui::ComboBox& box_;
};

class LabelControlView final : public LabelView {
 public:
  explicit LabelControlView(ui::Label& label) noexcept : label_(label) {}
  void SetText(const Text& text) override { label_.Text(text); }

 private:
  ui::Label& label_;
};

// The three views over one window's controls, for as long as one command runs.
struct ControlViews {
  ControlViews(ui::ComboBox& list, ui::Label& nickname, ui::Label& lastLogin) noexcept
      : accountList(list), nicknameLabel(nickname), lastLoginLabel(lastLogin) {}
  ControlViews(const ControlViews&) = delete;
  ControlViews& operator=(const ControlViews&) = delete;

  ComboBoxView accountList;
  LabelControlView nicknameLabel;
  LabelControlView lastLoginLabel;
  AccountViews views{accountList, nicknameLabel, lastLoginLabel};
};

}  // namespace catalogue
