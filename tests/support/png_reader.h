// Reading back the PNG files that gaugehost writes, for the tests of what it drew.
#pragma once

#include <filesystem>

#include "load/dib.h"

namespace gaugetest {

// The picture as RGBA pixels, top row first. Throws std::runtime_error when the file is no
// PNG that can be read.
panelhost::Pixels read_png(const std::filesystem::path& path);

}  // namespace gaugetest
