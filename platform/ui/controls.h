// The kit's controls. Each wraps a real child window of a standard class (STATIC, BUTTON,
// COMBOBOX) and keeps its caption or entries as that window's text or list strings.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "platform/text/text.h"

namespace ui {

using Handler = std::function<void()>;

enum class Align { Near = 0, Centre = 1, Far = 2 };

class BaseControl {
 public:
  BaseControl() noexcept;
  virtual ~BaseControl();
  BaseControl(const BaseControl&) = delete;
  BaseControl& operator=(const BaseControl&) = delete;

  [[nodiscard]] HWND WindowHandle() const noexcept;
  bool Tips(const ::Text& tip) noexcept;

  // Destroys the control's window (if it still has one) and forgets its settings; the object
  // can then be created again.
  void Release() noexcept;

  // Opaque outside the kit.
  struct State;

 protected:
  std::unique_ptr<State> state_;
};

class Label : public BaseControl {
 public:
  bool Create(HWND parent, int x, int y, int width, int height, const ::Text& caption,
              Align align = Align::Near) noexcept;
  void Text(const ::Text& text) noexcept;
};

class Button : public BaseControl {
 public:
  bool Create(HWND parent, int x, int y, int width, int height, const ::Text& caption) noexcept;
  bool Icon(const ByteSet& icoFile) noexcept;
  void OnClick(Handler handler) noexcept;
};

class ComboBox : public BaseControl {
 public:
  bool Create(HWND parent, int x, int y, int width, int height,
              const ::Text& caption = {}) noexcept;
  // Runs each time the user picks an entry, also the one already selected.
  void OnSelectionChanged(Handler handler) noexcept;
  void AddItem(const ::Text& item) noexcept;
  [[nodiscard]] int ItemCount() const noexcept;
  [[nodiscard]] int CurrentItem() const noexcept;           // 1-based; 0 for none
  void CurrentItem(int index) noexcept;                     // 1 to count selects; raises no event
  [[nodiscard]] ::Text ItemText(int index) const noexcept;  // empty outside 1 to count
};

}  // namespace ui
