#include "draw/output_file.h"

#include <fstream>

#include "base/error.h"

namespace panelhost {

void write_output_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, const char* what) {
    std::filesystem::path temporary = path;
    temporary += ".partial";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file.flush()) {
            file.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw HostError(std::string("cannot write ") + what + " " + path.string());
        }
    }
    std::error_code renamed;
    std::filesystem::rename(temporary, path, renamed);
    if (renamed) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw HostError(std::string("cannot write ") + what + " " + path.string() + ": " + renamed.message());
    }
}

}  // namespace panelhost
