// The binary facts that every gauge module shares, checked on its built file. Each check
// returns what differs, one line per fact ("exports ImportTable, Linkage, Extra"); empty when
// nothing does, so that a test reads EXPECT_EQ(..., no_differences).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "load/dib.h"
#include "host_records.h"
#include "pe/pe_file.h"

namespace gaugetest {

inline const std::vector<std::string> no_differences;

// An i386 DLL whose export directory is named "<module>.gau" and which exports exactly
// ImportTable and Linkage, both in initialised, writable sections that hold no code.
std::vector<std::string> module_boundary_differences(const panelhost::PeFile& file, std::string_view module);

// Version resource 1: the fixed file info's signature, file and product version `version`
// ("1.0.0.0"), one string table 040904B0 holding exactly CompanyName (not empty) and
// ProductName, and the one translation 0x0409 / 1200.
std::vector<std::string> version_differences(const panelhost::PeFile& file, std::string_view product_name,
                                             std::string_view version);

// The resources are the version resource and exactly the bitmaps listed, numbered and in US
// English; each bitmap a device-independent bitmap with the 40-byte header, 8 bits per pixel,
// uncompressed, bottom-up, with a full 256-entry palette, at the listed width and height, and
// one that decodes.
std::vector<std::string> resource_differences(const panelhost::PeFile& file, const std::map<std::uint32_t, PIXPOINT>& bitmap_sizes);

// The bitmap resource, decoded. Throws std::runtime_error when the file has none by that ID.
panelhost::Pixels bitmap(const panelhost::PeFile& file, std::uint32_t id);

}  // namespace gaugetest
