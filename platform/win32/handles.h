// Scoped owners for every kind of system handle the program holds: one template over a traits
// type that knows the handle's "none" value and how to close it, and one alias per kind, so no
// close path is written by hand anywhere else.
#pragma once

#include <windows.h>

#include <utility>

namespace win32 {

// Traits: `using Type = ...; static Type Invalid() noexcept; static void Close(Type) noexcept;`
template <typename Traits>
class UniqueHandle {
 public:
  using Type = typename Traits::Type;

  UniqueHandle() noexcept = default;
  explicit UniqueHandle(Type handle) noexcept : handle_(handle) {}
  ~UniqueHandle() { reset(); }

  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  [[nodiscard]] Type get() const noexcept { return handle_; }
  [[nodiscard]] bool valid() const noexcept { return handle_ != Traits::Invalid(); }
  explicit operator bool() const noexcept { return valid(); }

  void reset(Type handle = Traits::Invalid()) noexcept {
    const Type old = std::exchange(handle_, handle);
    if (old != Traits::Invalid()) Traits::Close(old);
  }
  [[nodiscard]] Type release() noexcept { return std::exchange(handle_, Traits::Invalid()); }

  // For functions that hand a new handle back through a pointer: closes what is held first.
  [[nodiscard]] Type* put() noexcept {
    reset();
    return &handle_;
  }

 private:
  Type handle_ = Traits::Invalid();
};

namespace handle_traits {

template <typename T, T (*InvalidValue)() noexcept, auto CloseFunction>
struct Traits {
  using Type = T;
  static Type Invalid() noexcept { return InvalidValue(); }
  static void Close(Type handle) noexcept { CloseFunction(handle); }
};

inline HANDLE NullHandle() noexcept { return nullptr; }
inline HANDLE InvalidHandleValue() noexcept { return INVALID_HANDLE_VALUE; }
inline HKEY NullKey() noexcept { return nullptr; }
template <typename T>
T NullOf() noexcept {
  return nullptr;
}

inline void CloseKernelHandle(HANDLE handle) noexcept { ::CloseHandle(handle); }
inline void CloseFind(HANDLE handle) noexcept { ::FindClose(handle); }
inline void CloseKey(HKEY key) noexcept { ::RegCloseKey(key); }
template <typename T>
void DeleteGdiObject(T object) noexcept {
  ::DeleteObject(object);
}
inline void DeleteDeviceContext(HDC dc) noexcept { ::DeleteDC(dc); }
inline void DestroyIconHandle(HICON icon) noexcept { ::DestroyIcon(icon); }
template <typename T>
void FreeLocal(T memory) noexcept {
  ::LocalFree(memory);
}

}  // namespace handle_traits

// Kernel objects that use null for "none": processes, threads, events, mutexes.
using UniqueKernelHandle = UniqueHandle<
    handle_traits::Traits<HANDLE, handle_traits::NullHandle, handle_traits::CloseKernelHandle>>;
// Kernel objects that use INVALID_HANDLE_VALUE for "none": files and Toolhelp snapshots.
using UniqueFileHandle =
    UniqueHandle<handle_traits::Traits<HANDLE, handle_traits::InvalidHandleValue,
                                       handle_traits::CloseKernelHandle>>;
using UniqueSnapshot = UniqueFileHandle;
// A FindFirstFileW search.
using UniqueFindHandle = UniqueHandle<
    handle_traits::Traits<HANDLE, handle_traits::InvalidHandleValue, handle_traits::CloseFind>>;

using UniqueRegistryKey =
    UniqueHandle<handle_traits::Traits<HKEY, handle_traits::NullKey, handle_traits::CloseKey>>;

template <typename T>
using UniqueGdiObject = UniqueHandle<
    handle_traits::Traits<T, handle_traits::NullOf<T>, handle_traits::DeleteGdiObject<T>>>;
using UniqueFont = UniqueGdiObject<HFONT>;
using UniqueBrush = UniqueGdiObject<HBRUSH>;
using UniqueBitmap = UniqueGdiObject<HBITMAP>;

// A device context from CreateCompatibleDC or CreateDC.
using UniqueDc = UniqueHandle<
    handle_traits::Traits<HDC, handle_traits::NullOf<HDC>, handle_traits::DeleteDeviceContext>>;

using UniqueIcon = UniqueHandle<
    handle_traits::Traits<HICON, handle_traits::NullOf<HICON>, handle_traits::DestroyIconHandle>>;

// Memory the system allocated with LocalAlloc and hands over, typed as the caller reads it.
template <typename T>
using UniqueLocalMemory =
    UniqueHandle<handle_traits::Traits<T, handle_traits::NullOf<T>, handle_traits::FreeLocal<T>>>;
// CommandLineToArgvW's array of words.
using UniqueArgv = UniqueLocalMemory<LPWSTR*>;

// A window's (or, with no window, the screen's) device context from GetDC: given back with
// ReleaseDC, which needs the window too, so it is a small class of its own.
class WindowDc {
 public:
  explicit WindowDc(HWND window) noexcept : window_(window), dc_(::GetDC(window)) {}
  ~WindowDc() {
    if (dc_ != nullptr) ::ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;

  [[nodiscard]] HDC get() const noexcept { return dc_; }
  explicit operator bool() const noexcept { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

// Selects an object into a device context and puts the previous one back when it goes.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) noexcept
      : dc_(dc), previous_(::SelectObject(dc, object)) {}
  ~SelectedObject() {
    if (previous_ != nullptr && previous_ != HGDI_ERROR) ::SelectObject(dc_, previous_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace win32
