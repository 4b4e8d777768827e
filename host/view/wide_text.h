// Text between the viewer's UTF-8 strings and the UTF-16 of Windows's wide calls.
#pragma once

#include <string>

namespace gaugeview {

std::string utf8(const wchar_t* text);
std::wstring wide(const std::string& text);

}  // namespace gaugeview
