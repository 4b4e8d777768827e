// The chunks of a PNG file as a decoder walks them, for the tests of what the host's writers
// put in a file: the animation's frame count and delays, each chunk's CRC.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gaugetest {

struct PngChunk {
    std::string type;
    std::vector<std::uint8_t> data;
    bool crc_ok;  // by a CRC-32 of the tests' own, bit by bit, not the writer's table
};

// A big-endian 32-bit number, as PNG stores them.
std::uint32_t read32(const std::uint8_t* at);

// Every chunk after the 8-byte signature, in file order.
std::vector<PngChunk> chunks_of(const std::vector<std::uint8_t>& file);

// The frame count of the file's acTL chunk; 0 where it has none.
std::uint32_t animation_frames(const std::vector<std::uint8_t>& file);

}  // namespace gaugetest
