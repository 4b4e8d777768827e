// What the gauge sources take from Windows, for a native build of them under the
// sanitizers. It is forced into every gauge source and also stands in for <windows.h>.
// The export and calling-convention keywords mean nothing on this target; the constants keep
// Windows' values; wsprintfA is a stand-in that writes as Windows' own does.
#pragma once

#include <cstdint>

#define __declspec(attributes)
#define __stdcall

using COLORREF = std::uint32_t;

constexpr COLORREF RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return COLORREF{red} | COLORREF{green} << 8 | COLORREF{blue} << 16;
}

inline constexpr int FW_NORMAL = 400;
inline constexpr int DEFAULT_CHARSET = 1;
inline constexpr unsigned DT_CENTER = 0x1;
inline constexpr unsigned DT_VCENTER = 0x4;
inline constexpr unsigned DT_SINGLELINE = 0x20;

// Formats "%03d" straight into `buffer`, as many characters as the number needs and the
// terminator, and returns the count without the terminator. Any other format stops the
// program: the stand-in would not write what Windows writes.
extern "C" int wsprintfA(char* buffer, const char* format, ...);
