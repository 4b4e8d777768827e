/*
 * Walks a PNG's chunks by their length fields and checks each CRC with a bitwise computation.
 * chunks_of does the walk, and animation_frames searches its result for the first usable acTL
 * chunk.
 */
#include "png_chunks.h"

namespace gaugetest {

namespace {

std::uint32_t slow_crc(const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
    }
    return ~crc;
}

}  // namespace

std::uint32_t read32(const std::uint8_t* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}

std::vector<PngChunk> chunks_of(const std::vector<std::uint8_t>& file) {
    std::vector<PngChunk> chunks;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = read32(&file[at]);
        // A length that runs past the file ends the walk and keeps the chunks before it. The loop
        // condition keeps this subtraction from wrapping.
        if (length > file.size() - at - 12) break;
        // The CRC covers the type and the data but not the length field, hence length + 4 bytes
        // from at + 4.
        PngChunk chunk{std::string(reinterpret_cast<const char*>(&file[at + 4]), 4),
                       std::vector<std::uint8_t>(&file[at + 8], &file[at + 8] + length),
                       slow_crc(&file[at + 4], length + 4) == read32(&file[at + 8 + length])};
        chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    return chunks;
}

std::uint32_t animation_frames(const std::vector<std::uint8_t>& file) {
    for (const PngChunk& chunk : chunks_of(file)) {
        if (chunk.type == "acTL" && chunk.data.size() >= 4) return read32(chunk.data.data());
    }
    return 0;
}

}  // namespace gaugetest
