// Paths in messages and reports as the user wrote them: a file in a folder is joined with the
// separator the folder's text already uses, so that "out/ex" gives "out/ex/4096.bmp", not
// the "out/ex\4096.bmp" of the standard library's join on Windows.
#pragma once

#include <filesystem>
#include <string>

namespace gaugehost {

// `name` in `folder`, joined by the folder's last separator; a folder written with none
// takes Windows's "\". An empty folder gives the name alone.
std::filesystem::path file_in(const std::filesystem::path& folder, const std::string& name);

}  // namespace gaugehost
