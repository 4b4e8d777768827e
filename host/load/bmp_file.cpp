/*
 * Checks the file header of a .bmp file and hands the bytes after it to decode_dib, which does the
 * remaining checks and the decoding.
 */
#include "load/bmp_file.h"

#include <cstring>
#include <string>

#include "base/error.h"

namespace panelhost {

namespace {

constexpr std::size_t file_header_bytes = 14;
constexpr std::size_t rows_offset_at = 10;  // in the file header
// The information headers of OS/2's bitmaps, which Windows's 40-byte header replaced.
constexpr std::uint32_t os2_header_bytes[] = {12, 16, 64};

}  // namespace

Pixels decode_bmp_file(std::span<const std::uint8_t> file) {
    if (file.size() < 2 || file[0] != 'B' || file[1] != 'M') throw HostError("not a BMP file: it does not start with \"BM\"");
    // 18 bytes cover both reads below, at 10 to 13 and 14 to 17; a longer header that is cut short
    // is left to decode_dib.
    if (file.size() < file_header_bytes + 4) throw HostError("BMP file shorter than its headers");
    std::uint32_t rows_offset = 0, header_bytes = 0;
    std::memcpy(&rows_offset, file.data() + rows_offset_at, sizeof rows_offset);
    std::memcpy(&header_bytes, file.data() + file_header_bytes, sizeof header_bytes);
    for (std::uint32_t os2 : os2_header_bytes) {
        if (header_bytes == os2) throw HostError("an OS/2 bitmap header of " + std::to_string(os2) + " bytes, not a Windows one");
    }
    // Keeps the unsigned subtraction below from wrapping. An offset of 1078 in the file becomes
    // 1064 in the data passed on, which starts 14 bytes later.
    if (rows_offset < file_header_bytes) throw HostError("BMP file whose rows start inside its file header");
    return decode_dib(file.subspan(file_header_bytes),
                      {.true_colour = true, .rows_offset = std::size_t{rows_offset} - file_header_bytes});
}

}  // namespace panelhost
