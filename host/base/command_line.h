// A program's command line as the host's text: the arguments as Windows gives them to wmain,
// in UTF-16, so that a name the ANSI code page lacks arrives whole, each turned into UTF-8.
#pragma once

#include <string>
#include <vector>

namespace panelhost {

// The arguments after the program's name. The console, where there is one, shows the
// UTF-8 that the program prints from then on; a pipe or a file gets the bytes as printed.
std::vector<std::string> utf8_arguments(int count, wchar_t** given);

}  // namespace panelhost
