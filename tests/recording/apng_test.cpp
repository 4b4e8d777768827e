// Animated PNG output: the chunks around the writer's compressed frames, as a decoder reads
// them: one acTL with the frame count, a fcTL per frame with its delay, one sequence over
// fcTL and fdAT, valid CRCs; and the first frame is what a reader without animation shows.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "draw/apng.h"
#include "base/error.h"
#include "png_chunks.h"
#include "png_reader.h"
#include "printers.h"

namespace {

using panelhost::AnimatedPng;
using panelhost::Pixels;

using gaugetest::chunks_of;
using gaugetest::read32;
using Chunk = gaugetest::PngChunk;

Pixels filled(int width, int height, panelhost::Rgba colour) {
    Pixels picture = panelhost::blank_picture(width, height);
    std::fill(picture.rgba.begin(), picture.rgba.end(), colour);
    return picture;
}

TEST(AnimatedPng, HoldsEveryFrameWithItsDelayInOneSequence) {
    const panelhost::Rgba colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}};
    AnimatedPng animation;
    for (std::size_t i = 0; i < std::size(colours); ++i) {
        animation.add_frame(filled(5, 3, colours[i]), {.numerator = static_cast<std::uint16_t>(i + 1), .denominator = 18});
    }
    const std::vector<std::uint8_t> file = animation.bytes();
    ASSERT_GT(file.size(), 8u);
    EXPECT_EQ(std::memcmp(file.data(), "\x89PNG\r\n\x1a\n", 8), 0);

    std::vector<std::string> order;
    std::uint32_t expected_sequence = 0;
    int frame = 0;
    for (const Chunk& chunk : chunks_of(file)) {
        SCOPED_TRACE(chunk.type);
        EXPECT_TRUE(chunk.crc_ok);
        order.push_back(chunk.type);
        if (chunk.type == "acTL") {
            EXPECT_EQ(read32(&chunk.data[0]), 3u) << "frames";
            EXPECT_EQ(read32(&chunk.data[4]), 0u) << "plays for ever";
        } else if (chunk.type == "fcTL") {
            ASSERT_EQ(chunk.data.size(), 26u);
            EXPECT_EQ(read32(&chunk.data[0]), expected_sequence++);
            EXPECT_EQ(read32(&chunk.data[4]), 5u);
            EXPECT_EQ(read32(&chunk.data[8]), 3u);
            EXPECT_EQ(chunk.data[20] << 8 | chunk.data[21], frame + 1) << "delay numerator";
            EXPECT_EQ(chunk.data[22] << 8 | chunk.data[23], 18) << "delay denominator";
            ++frame;
        } else if (chunk.type == "fdAT") {
            EXPECT_EQ(read32(&chunk.data[0]), expected_sequence++);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"IHDR", "acTL", "fcTL", "IDAT", "fcTL", "fdAT", "fcTL", "fdAT", "IEND"}));

    char directory[MAX_PATH];
    GetTempPathA(MAX_PATH, directory);
    const std::string path = std::string(directory) + "apng_test_" + std::to_string(GetCurrentProcessId()) + ".png";
    animation.write(path);
    const Pixels first = gaugetest::read_png(path);
    EXPECT_EQ(first.width, 5);
    EXPECT_EQ(first.height, 3);
    EXPECT_EQ(first.at(2, 1), colours[0]) << "a reader without animation shows the first frame";
    DeleteFileA(path.c_str());
}

TEST(AnimatedPng, RefusesFramesOfAnotherSizeAndAnEmptyAnimation) {
    AnimatedPng animation;
    EXPECT_THROW(animation.bytes(), panelhost::HostError);
    animation.add_frame(filled(4, 4, {1, 2, 3, 255}), {1, 18});
    EXPECT_THROW(animation.add_frame(filled(4, 5, {1, 2, 3, 255}), {1, 18}), panelhost::HostError);
    EXPECT_EQ(animation.frames(), 1u);
}

TEST(AnimatedPng, AFailedWriteLeavesNoFile) {
    AnimatedPng animation;
    animation.add_frame(filled(2, 2, {9, 9, 9, 255}), {1, 18});
    const std::string path = "Z:\\no such folder here\\anim.png";
    EXPECT_THROW(animation.write(path), panelhost::HostError);
    EXPECT_EQ(GetFileAttributesA((path + ".partial").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(AnimatedPng, AFrameAfterTheFirstHoldsOnlyTheRegionThatChanged) {
    const panelhost::Rgba grey{90, 90, 90, 255}, red{255, 0, 0, 255};
    Pixels picture = filled(8, 6, grey);
    AnimatedPng animation;
    animation.add_frame(picture, {1, 18});
    picture.rgba[2 * 8 + 3] = red;  // (3, 2)
    picture.rgba[4 * 8 + 5] = red;  // (5, 4)
    animation.add_frame(picture, {1, 18});
    animation.add_frame(picture, {1, 18});  // the same again
    std::vector<std::vector<std::uint32_t>> regions;  // width, height, x, y of each frame
    for (const Chunk& chunk : chunks_of(animation.bytes())) {
        if (chunk.type != "fcTL") continue;
        regions.push_back({read32(&chunk.data[4]), read32(&chunk.data[8]), read32(&chunk.data[12]), read32(&chunk.data[16])});
    }
    EXPECT_EQ(regions, (std::vector<std::vector<std::uint32_t>>{{8, 6, 0, 0}, {3, 3, 3, 2}, {1, 1, 0, 0}}));
}

}  // namespace
