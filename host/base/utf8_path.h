// The host's text is UTF-8 (command lines, panel.cfg lines, messages); Windows names files in
// UTF-16. A path is made from text and spelled as text through these, never through
// std::filesystem::path(std::string) or path::string(), which go through the ANSI code page
// and turn what it lacks into '?'.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace panelhost {

// Through the standard library's UTF-8 forms, so that the readers built on their own (the PE
// reader, and its fuzz target off Windows) need nothing more.
inline std::filesystem::path utf8_path(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}
inline std::string utf8_text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string utf8(std::wstring_view text);
std::wstring wide(std::string_view text);

}  // namespace panelhost
