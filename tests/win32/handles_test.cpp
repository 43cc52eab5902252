/*
 * Runs the owning handle wrappers against real event objects, asking the system after a move, a
 * scope end, a release or a put whether the handle value is still open, and converts text between
 * its code page 936 bytes and UTF-16.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/win32/handles.h"
#include "platform/win32/wide.h"

namespace {

bool IsOpen(HANDLE handle) {
  DWORD flags = 0;
  // The call fails for a value that names no open handle; the flags it reads are not needed.
  return GetHandleInformation(handle, &flags) != 0;
}

TEST(UniqueHandle, ClosesOnceWhateverPathTheOwnershipTakes) {
  HANDLE raw = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(raw, nullptr);
  {
    win32::UniqueKernelHandle first(raw);
    win32::UniqueKernelHandle second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(second.get(), raw);
    EXPECT_TRUE(IsOpen(raw));
  }
  EXPECT_FALSE(IsOpen(raw));

  win32::UniqueKernelHandle kept(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  HANDLE released = kept.release();
  EXPECT_FALSE(kept);
  EXPECT_TRUE(IsOpen(released));
  // After release() the wrapper no longer closes the handle, so the test has to.
  CloseHandle(released);
}

TEST(UniqueHandle, PutClosesTheOldHandleBeforeTakingANewOne) {
  win32::UniqueKernelHandle owner(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  const HANDLE old = owner.get();
  win32::UniqueKernelHandle source(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), source.get(), GetCurrentProcess(), owner.put(),
                              0, FALSE, DUPLICATE_SAME_ACCESS));
  EXPECT_TRUE(owner);
  // The system may hand the freed value out again; otherwise the old handle must be gone.
  EXPECT_TRUE(owner.get() == old || !IsOpen(old));
}

TEST(UniqueHandle, SnapshotTreatsInvalidHandleValueAsNone) {
  win32::UniqueSnapshot none(INVALID_HANDLE_VALUE);
  EXPECT_FALSE(none);
  win32::UniqueKernelHandle nullHandle;
  EXPECT_FALSE(nullHandle);
}

TEST(Wide, TextsCrossAsUtf16WhateverTheAnsiCodePage) {
  EXPECT_EQ(win32::WideFromText("\xD6\xD0\xCE\xC4"), L"\u4E2D\u6587");
  // U+00F1 has no form in code page 936 and comes out as "?"; the space stays.
  EXPECT_EQ(win32::TextFromWide(L"\u4E2D\u6587 \u00F1"), "\xD6\xD0\xCE\xC4 ?");
}

}  // namespace
