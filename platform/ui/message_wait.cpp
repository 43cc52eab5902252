#include "platform/ui/message_wait.h"

#include <windows.h>

#include "platform/ui/kit.h"

namespace ui {

// Dispatches whatever is queued, then sleeps in MsgWaitForMultipleObjectsEx until a message
// arrives or the deadline comes, so the processor is never spun. Messages go through the kit's
// dispatch, so the main window's Tab and Enter still work during the pause. The elapsed time is
// taken as a difference of tick counts, which stays right across the tick count's wrap-around.
// A WM_QUIT met here belongs to the main loop: it is held back (dispatching stops, the pause
// still runs its course) and posted again at the end so that loop still sees it.
void WaitDispatchingMessages(std::uint32_t milliseconds) noexcept {
  const DWORD start = GetTickCount();
  bool quitSeen = false;
  WPARAM quitCode = 0;
  for (;;) {
    MSG message;
    while (!quitSeen && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        quitSeen = true;
        quitCode = message.wParam;
        break;
      }
      ui::DispatchThreadMessage(message);
    }
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed > milliseconds) break;
    const DWORD remaining = milliseconds - elapsed + 1;
    if (quitSeen) {
      Sleep(remaining);
    } else {
      MsgWaitForMultipleObjectsEx(0, nullptr, remaining, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
  }
  if (quitSeen) PostQuitMessage(static_cast<int>(quitCode));
}

}  // namespace ui
