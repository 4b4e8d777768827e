// The panel-file reader on any text: a window, or its one error type naming the line.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <cstdio>
#include <string>

#include "panel_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader takes a file: the input is written to one of this process's own.
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("fuzz_panel_" + std::to_string(getpid()) + ".cfg");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    try {
        gaugehost::read_panel_window(path, "Window00");
    } catch (const gaugehost::PanelError&) {
    }
    return 0;
}
