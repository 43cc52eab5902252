// GDI+'s C++ headers, made to build with NOMINMAX and WIN32_LEAN_AND_MEAN, which they assume off.
#pragma once

#include <windows.h>
#include <objidl.h>

#include <algorithm>

namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus

#include <gdiplus.h>
