#include "app/carried_data.h"

#include <windows.h>

#include "platform/fault/fault_boundary.h"

// Resources need no freeing: LoadResource gives a view of the loaded image.
ByteSet CarriedData(int resourceId) noexcept {
  const HRSRC found =
      ::FindResourceW(nullptr, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (found == nullptr) return {};
  const HGLOBAL loaded = ::LoadResource(nullptr, found);
  const auto* bytes = static_cast<const std::uint8_t*>(::LockResource(loaded));
  const DWORD size = ::SizeofResource(nullptr, found);
  if (bytes == nullptr || size == 0) return {};
  return fault::GuardOperation(ByteSet(), [&] { return ByteSet(bytes, bytes + size); });
}
