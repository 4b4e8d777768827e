// What gaugehost shows of a module without running its gauge: its binary facts (file size,
// exports, imports, resources), its gauge's records as installed at scale 1 (header,
// element tree, failure lists, nonlinearity table, mouse-area tree in gauge pixels), its
// bitmaps as .bmp files, and a folder's modules in brief.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "facts/fact_tree.h"
#include "host.h"
#include "pe/pe_file.h"

namespace gaugehost {

using panelhost::Fact;

// File size, export directory name, exports, imported libraries and their functions, and
// resources (type, id, language, size; for bitmaps width, height and bits per pixel).
// Throws HostError for a file that is no PE32 file.
Fact binary_facts(const std::filesystem::path& path);

// The gauge's records: linkage, header, element tree and mouse-area tree. Installs the
// gauge to read the areas against its background and kills it again. Throws HostError.
Fact gauge_records(panelhost::Gauge& gauge);

// A bitmap resource as a .bmp file: a BITMAPFILEHEADER in front of the resource's bytes.
std::vector<std::uint8_t> bmp_file(const std::vector<std::uint8_t>& dib);

// Each file of the folder, by name: its gauges with their header versions and sizes, or why
// it is not a gauge module. Each file that reads as a 32-bit x86 DLL is loaded in a child
// process of its own (panel/listed_module.h).
Fact folder_listing(const std::filesystem::path& folder);

}  // namespace gaugehost
