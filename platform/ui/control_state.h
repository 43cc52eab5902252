// What the kit keeps for each control beside its window, and the hooks through which the kit
// window hands a control its notifications and drawing requests.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/win32/handles.h"

namespace ui {

struct BaseControl::State {
  enum class Kind { Label, Button, ComboBox };

  explicit State(Kind controlKind) noexcept : kind(controlKind) {}

  Kind kind;
  HWND window = nullptr;
  WNDPROC classProc = nullptr;  // the window's procedure before the kit's took its messages
  RECT logical{};               // position and size at 96 DPI, relative to the parent
  int dpi = 96;
  Align align = Align::Near;
  Handler onClick;
  Handler onSelectionChanged;
  ByteSet iconFile;
  win32::UniqueIcon icon;
  std::wstring tip;
  HWND tooltip = nullptr;
  bool tooltipPending = false;  // asked for while the window was hidden, not made yet
  // The combo box's selection (0-based, -1 none) that the program last heard of or set itself:
  // a selection that ends up elsewhere by any path raises the event, one that stays does not.
  int reportedSelection = -1;
  // The combo box's selection as its list dropped (-1 none, or not dropped): a cancelled list
  // puts it back, whatever row the pointer rested on.
  int selectionWhenDropped = -1;
  bool hot = false;
  bool trackingMouse = false;
  // The combo box's rows of drop-down its window's height gives (FitDropHeight).
  int dropRows = 0;
  // Entries were added while the list was closed: its redraw, held since the first of them, is
  // let go as it drops, instead of once an entry.
  bool listRedrawHeld = false;
};

}  // namespace ui

namespace ui::detail {

[[nodiscard]] BaseControl::State* ControlOf(HWND window) noexcept;

// Makes the control's child window of a standard class, subclassed by the kit, at the logical
// rectangle scaled to the parent's DPI, in the kit's font (but for a combo box, which draws
// nothing itself); `extraHeight` pixels are added to its height (a combo box's list). Null on
// failure.
HWND CreateControlWindow(BaseControl::State& state, const wchar_t* className, DWORD style,
                         HWND parent, const std::wstring& text, int extraHeight = 0) noexcept;

void DestroyControlWindow(BaseControl::State& state) noexcept;

// From the kit window's procedure.
void HandleControlCommand(HWND control, UINT code) noexcept;
[[nodiscard]] bool DrawControlItem(const DRAWITEMSTRUCT& item) noexcept;
// Whether `message` is the kit's request to make a pending tooltip (which is then made).
[[nodiscard]] bool HandleMakeTooltip(BaseControl::State& state, UINT message) noexcept;
void MeasureControlItem(int dpi, MEASUREITEMSTRUCT& item) noexcept;

// Kind-specific parts, defined beside each control.
void DrawButton(const BaseControl::State& state, const DRAWITEMSTRUCT& item) noexcept;
void DrawLabel(const BaseControl::State& state, const DRAWITEMSTRUCT& item) noexcept;
void DrawComboItem(const BaseControl::State& state, const DRAWITEMSTRUCT& item) noexcept;
void PaintComboField(const BaseControl::State& state, HDC target) noexcept;
void FitComboHeight(BaseControl::State& state) noexcept;
// Gives the combo box's window the drop-down's rows for the entries it holds.
void FitDropHeight(BaseControl::State& state) noexcept;
// The drop-down list's own height for that many rows (at least one, at most a screenful).
[[nodiscard]] int DropListHeight(int rows, int dpi) noexcept;
// As the list drops: lets go of its redraw and fits it to the entries it holds.
void FitListToEntries(BaseControl::State& state) noexcept;
// The item height to answer a combo box's measuring of its field with.
[[nodiscard]] int ComboFieldItemHeight(int dpi) noexcept;
void LoadButtonIcon(BaseControl::State& state) noexcept;

// Runs a program handler; an exception from it stops at the kit, never unwinding through the
// system's window procedures.
void RunHandler(const Handler& handler) noexcept;

[[nodiscard]] std::wstring WindowTextOf(HWND window);

}  // namespace ui::detail
