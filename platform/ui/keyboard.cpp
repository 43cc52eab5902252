/*
 * Looks up the top-level window of a key message and leaves it alone unless it has a Frame. A key
 * press there turns the focus cues on, then Tab moves the focus and Enter sends the focused
 * button's click to its parent. A false result hands the message back for ordinary dispatch.
 */
#include "platform/ui/keyboard.h"

#include "platform/ui/control_state.h"
#include "platform/ui/frame.h"

namespace ui::detail {
namespace {

// GetKeyState follows the messages the thread has taken, so this is the key's state as of the
// current message; the high bit means down.
bool KeyDown(int key) noexcept { return (::GetKeyState(key) & 0x8000) != 0; }

void MoveFocus(HWND top, bool backwards) noexcept {
  const HWND focus = ::GetFocus();
  const HWND from = focus != nullptr && ::IsChild(top, focus) ? focus : nullptr;
  if (from != nullptr && ::SendMessageW(from, CB_GETDROPPEDSTATE, 0, 0) != FALSE &&
      ControlOf(from) != nullptr && ControlOf(from)->kind == BaseControl::State::Kind::ComboBox) {
    ::SendMessageW(from, CB_SHOWDROPDOWN, FALSE, 0);
  }
  const HWND next = ::GetNextDlgTabItem(top, from, backwards ? TRUE : FALSE);
  if (next != nullptr) ::SetFocus(next);
}

// As a dialog does: the button's parent hears of a click, exactly as from the mouse.
bool PressFocusedButton() noexcept {
  const HWND focus = ::GetFocus();
  const BaseControl::State* state = ControlOf(focus);
  // Another kind of control, or a disabled button, gives false, so Enter still reaches it as a
  // plain key.
  if (state == nullptr || state->kind != BaseControl::State::Kind::Button ||
      !::IsWindowEnabled(focus)) {
    return false;
  }
  ::SendMessageW(::GetParent(focus), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(focus), BN_CLICKED),
                 reinterpret_cast<LPARAM>(focus));
  return true;
}

}  // namespace

bool RouteDialogKey(const MSG& message) noexcept {
  const bool keyDown = message.message == WM_KEYDOWN;
  const bool systemKeyDown = message.message == WM_SYSKEYDOWN;
  if ((!keyDown && !systemKeyDown) || message.hwnd == nullptr) return false;
  const HWND top = ::GetAncestor(message.hwnd, GA_ROOT);
  if (FrameOf(top) == nullptr) return false;
  ShowKeyboardCues(top);
  // Tested after the cues are on: Alt and Ctrl combinations show them too, but are not acted on
  // here.
  if (systemKeyDown || KeyDown(VK_CONTROL) || KeyDown(VK_MENU)) return false;
  switch (message.wParam) {
    case VK_TAB:
      MoveFocus(top, KeyDown(VK_SHIFT));
      return true;
    case VK_RETURN:
      return PressFocusedButton();
    default:
      return false;
  }
}

}  // namespace ui::detail
