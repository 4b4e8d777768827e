/*
 * Converts the arguments from index 1 on, so a count of 0 or 1 gives an empty list.
 */
#include "base/command_line.h"

#include <windows.h>

#include "base/utf8_path.h"

namespace panelhost {

std::vector<std::string> utf8_arguments(int count, wchar_t** given) {
    SetConsoleOutputCP(CP_UTF8);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(utf8(given[i]));
    return arguments;
}

}  // namespace panelhost
