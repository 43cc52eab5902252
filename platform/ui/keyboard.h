// The dialog keys on kit windows, which are not dialogs: Tab moves the focus through the tab
// stops in creation order and Enter presses the focused button. Space, F4 and Alt+Down are the
// controls' own. The first key also turns the controls' focus cue on.
#pragma once

#include <windows.h>

namespace ui::detail {

// True when the message was a dialog key of a kit window and has been acted on; the message
// loop then neither translates nor dispatches it.
[[nodiscard]] bool RouteDialogKey(const MSG& message) noexcept;

}  // namespace ui::detail
