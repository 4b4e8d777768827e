/*
 * Reads and writes whole files through binary streams, which leave CR LF pairs untouched.
 */
#include "file_contents.h"

#include <fstream>
#include <iterator>

namespace gaugetest {

std::string file_text(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // A stream that failed to open yields the end iterator at once, hence the empty result.
    return {std::istreambuf_iterator<char>(file), {}};
}

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void write_file(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, flushing the text.
    std::ofstream(path, std::ios::binary) << text;
}

void write_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace gaugetest
