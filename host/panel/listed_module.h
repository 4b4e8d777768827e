// One module listed, loaded in a child process of its own: whatever the module does as it
// loads (fault, run on, corrupt the process) reaches no other module of the listing, nor the
// program that lists it. The child is a program of this host's, gaugehost or gaugeview, run
// with --list-module FILE; it prints one line per gauge, or one line of error, with its texts
// in hex so that any byte in a name comes through. gaugehost's --list and the add list of
// gaugeview's layout mode list modules so.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gaugehost {

struct ListedGauge {
    std::optional<std::string> name;  // none: the header names none
    std::uint32_t header_version;
    std::optional<std::int32_t> width_px, height_px;  // none: no background bitmap
    std::uint32_t default_width;  // the header's first size field: the width a line without w takes
};

// The child's part: loads the module and prints its gauges, or the error that refused it.
// Returns the exit code.
int print_listed_module(const std::filesystem::path& path);

// The program running, which lists modules when it is given --list-module.
std::filesystem::path this_program();

// The parent's part: a file that reads as a 32-bit x86 DLL is loaded by `lister` run as the
// child, and its gauges read back. Throws HostError for any other file, with the child's
// error, or saying how the child ended where it printed none.
std::vector<ListedGauge> list_module(const std::filesystem::path& path, const std::filesystem::path& lister);

}  // namespace gaugehost
