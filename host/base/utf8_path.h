// The host's text is UTF-8 (command lines, panel.cfg lines, messages); Windows names files in
// UTF-16. A path is made from text and spelled as text through these, never through
// std::filesystem::path(std::string) or path::string(), which go through the ANSI code page
// and turn what it lacks into '?'.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace panelhost {

std::filesystem::path utf8_path(std::string_view text);
std::string utf8_text(const std::filesystem::path& path);

std::string utf8(std::wstring_view text);
std::wstring wide(std::string_view text);

}  // namespace panelhost
