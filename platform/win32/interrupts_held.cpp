#include "platform/win32/interrupts_held.h"

#include <windows.h>

#include <atomic>

namespace win32 {
namespace {

std::atomic<bool> interrupted{false};

// Runs on a thread the system starts for the event; answering TRUE keeps the program alive.
BOOL WINAPI Hold(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  interrupted = true;
  return TRUE;
}

}  // namespace

InterruptsHeld::InterruptsHeld() noexcept {
  interrupted = false;
  SetConsoleCtrlHandler(Hold, TRUE);
}

// The exit code is the one the system gives a program that Ctrl+C ends.
InterruptsHeld::~InterruptsHeld() {
  SetConsoleCtrlHandler(Hold, FALSE);
  if (interrupted) ExitProcess(STATUS_CONTROL_C_EXIT);
}

}  // namespace win32
