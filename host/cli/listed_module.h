// One module of a --list, loaded in a child process of its own: whatever the module does as
// it loads (fault, run on, corrupt the process) reaches no other module of the listing.
// The child is gaugehost itself, run with --list-module FILE; it prints one line per gauge,
// or one line of error, with its texts in hex so that any byte in a name comes through.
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
};

// The child's part: loads the module and prints its gauges, or the error that refused it.
// Returns the exit code.
int print_listed_module(const std::filesystem::path& path);

// The parent's part: runs the child for the module and reads its gauges back. Throws
// HostError with the child's error, or saying how the child ended where it printed none.
std::vector<ListedGauge> list_in_child(const std::filesystem::path& path);

}  // namespace gaugehost
