#pragma once
// The Windows API, without the rarely used parts and without the min and max macros that would
// break std::min and std::numeric_limits<>::max. Included on Windows only.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
