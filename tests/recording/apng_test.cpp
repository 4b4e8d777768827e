// Animated PNG output, streamed to its file: the chunks around the writer's compressed frames,
// as a decoder reads them: one acTL with the frame count, a fcTL per frame with its delay, one
// sequence over fcTL and fdAT, valid CRCs; the first frame is what a reader without animation
// shows; the file is in place whole or not at all, and at its limit holds the frames before,
// complete; and the memory it takes does not grow with the frames written.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "base/error.h"
#include "draw/apng.h"
#include "file_contents.h"
#include "png_chunks.h"
#include "png_reader.h"
#include "printers.h"
#include "process_resources.h"
#include "scratch_folder.h"

namespace {

using panelhost::AnimatedPng;
using panelhost::Pixels;

using gaugetest::chunks_of;
using gaugetest::file_bytes;
using gaugetest::read32;
using Chunk = gaugetest::PngChunk;

Pixels filled(int width, int height, panelhost::Rgba colour) {
    Pixels picture = panelhost::blank_picture(width, height);
    std::fill(picture.rgba.begin(), picture.rgba.end(), colour);
    return picture;
}

// Opaque pixels that no compressor can shorten, a new picture for every seed.
Pixels noise(int width, int height, std::uint32_t seed) {
    Pixels picture = panelhost::blank_picture(width, height);
    std::uint32_t state = seed * 2654435761u + 1;
    for (panelhost::Rgba& pixel : picture.rgba) {
        state = state * 1664525u + 1013904223u;
        pixel = {static_cast<std::uint8_t>(state >> 24), static_cast<std::uint8_t>(state >> 16),
                 static_cast<std::uint8_t>(state >> 8), 255};
    }
    return picture;
}

std::filesystem::path partial(std::filesystem::path path) { return path += ".partial"; }

// What a decoder checks of the whole file: the signature, every CRC, IHDR then acTL first,
// IEND last, one fcTL per frame as acTL counts them, and one sequence over fcTL and fdAT.
// Returns the chunk types in order.
std::vector<std::string> checked_chunks(const std::vector<std::uint8_t>& file) {
    EXPECT_GT(file.size(), 8u);
    EXPECT_EQ(std::memcmp(file.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    std::vector<std::string> order;
    std::uint32_t expected_sequence = 0, frame_controls = 0;
    for (const Chunk& chunk : chunks_of(file)) {
        SCOPED_TRACE(chunk.type + " chunk " + std::to_string(order.size()));
        EXPECT_TRUE(chunk.crc_ok);
        order.push_back(chunk.type);
        if (chunk.type == "fcTL" || chunk.type == "fdAT") {
            EXPECT_EQ(read32(&chunk.data[0]), expected_sequence++);
        }
        frame_controls += chunk.type == "fcTL";
    }
    EXPECT_GE(order.size(), 5u);
    if (order.size() < 2) return order;
    EXPECT_EQ(order[0], "IHDR");
    EXPECT_EQ(order[1], "acTL");
    EXPECT_EQ(order.back(), "IEND");
    EXPECT_EQ(gaugetest::animation_frames(file), frame_controls) << "acTL counts the frames";
    return order;
}

TEST(AnimatedPng, HoldsEveryFrameWithItsDelayInOneSequence) {
    gaugetest::ScratchFolder folder("apng_frames");
    const std::filesystem::path path = folder.path() / "anim.png";
    const panelhost::Rgba colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}};
    {
        AnimatedPng animation(path);
        for (std::size_t i = 0; i < std::size(colours); ++i) {
            EXPECT_TRUE(animation.add_frame(filled(5, 3, colours[i]),
                                            {.numerator = static_cast<std::uint16_t>(i + 1), .denominator = 18}));
        }
        EXPECT_FALSE(std::filesystem::exists(path)) << "in place only once finished";
        animation.finish();
    }
    const std::vector<std::uint8_t> file = file_bytes(path);
    EXPECT_EQ(checked_chunks(file),
              (std::vector<std::string>{"IHDR", "acTL", "fcTL", "IDAT", "fcTL", "fdAT", "fcTL", "fdAT", "IEND"}));
    int frame = 0;
    for (const Chunk& chunk : chunks_of(file)) {
        if (chunk.type == "acTL") {
            EXPECT_EQ(read32(&chunk.data[0]), 3u) << "frames";
            EXPECT_EQ(read32(&chunk.data[4]), 0u) << "plays for ever";
        } else if (chunk.type == "fcTL") {
            SCOPED_TRACE("frame " + std::to_string(frame));
            ASSERT_EQ(chunk.data.size(), 26u);
            EXPECT_EQ(read32(&chunk.data[4]), 5u);
            EXPECT_EQ(read32(&chunk.data[8]), 3u);
            EXPECT_EQ(chunk.data[20] << 8 | chunk.data[21], frame + 1) << "delay numerator";
            EXPECT_EQ(chunk.data[22] << 8 | chunk.data[23], 18) << "delay denominator";
            ++frame;
        }
    }
    const Pixels first = gaugetest::read_png(path);
    EXPECT_EQ(first.width, 5);
    EXPECT_EQ(first.height, 3);
    EXPECT_EQ(first.at(2, 1), colours[0]) << "a reader without animation shows the first frame";
    EXPECT_FALSE(std::filesystem::exists(partial(path)));
}

TEST(AnimatedPng, RefusesFramesOfAnotherSizeAndAnEmptyAnimation) {
    gaugetest::ScratchFolder folder("apng_refused");
    const std::filesystem::path empty = folder.path() / "empty.png";
    AnimatedPng nothing(empty);
    EXPECT_THROW(nothing.finish(), panelhost::HostError);
    EXPECT_FALSE(std::filesystem::exists(empty));
    EXPECT_FALSE(std::filesystem::exists(partial(empty)));

    AnimatedPng animation(folder.path() / "sized.png");
    animation.add_frame(filled(4, 4, {1, 2, 3, 255}), {1, 18});
    EXPECT_THROW(animation.add_frame(filled(4, 5, {1, 2, 3, 255}), {1, 18}), panelhost::HostError);
    EXPECT_EQ(animation.frames(), 1u);
}

// Whole or not at all: a file that cannot be begun, and a recording dropped before its end,
// leave nothing; a file already there is replaced only by a finished one.
TEST(AnimatedPng, AFileIsInPlaceWholeOrNotAtAll) {
    const std::string nowhere = "Z:\\no such folder here\\anim.png";
    EXPECT_THROW(AnimatedPng{nowhere}, panelhost::HostError);
    EXPECT_FALSE(std::filesystem::exists(partial(nowhere)));

    gaugetest::ScratchFolder folder("apng_whole");
    const std::filesystem::path path = folder.path() / "anim.png";
    std::ofstream(path) << "an earlier file";
    {
        AnimatedPng dropped(path);
        dropped.add_frame(filled(2, 2, {9, 9, 9, 255}), {1, 18});
        dropped.add_frame(filled(2, 2, {8, 8, 8, 255}), {1, 18});
    }
    EXPECT_FALSE(std::filesystem::exists(partial(path)));
    const std::vector<std::uint8_t> earlier = file_bytes(path);
    EXPECT_EQ(std::string(earlier.begin(), earlier.end()), "an earlier file");
    AnimatedPng finished(path);
    finished.add_frame(filled(2, 2, {9, 9, 9, 255}), {1, 18});
    finished.finish();
    EXPECT_EQ(gaugetest::animation_frames(file_bytes(path)), 1u);
}

TEST(AnimatedPng, AFrameAfterTheFirstHoldsOnlyTheRegionThatChanged) {
    gaugetest::ScratchFolder folder("apng_region");
    const std::filesystem::path path = folder.path() / "anim.png";
    const panelhost::Rgba grey{90, 90, 90, 255}, red{255, 0, 0, 255};
    Pixels picture = filled(8, 6, grey);
    AnimatedPng animation(path);
    animation.add_frame(picture, {1, 18});
    picture.rgba[2 * 8 + 3] = red;  // (3, 2)
    picture.rgba[4 * 8 + 5] = red;  // (5, 4)
    animation.add_frame(picture, {1, 18});
    animation.add_frame(picture, {1, 18});  // the same again
    animation.finish();
    std::vector<std::vector<std::uint32_t>> regions;  // width, height, x, y of each frame
    for (const Chunk& chunk : chunks_of(file_bytes(path))) {
        if (chunk.type != "fcTL") continue;
        regions.push_back({read32(&chunk.data[4]), read32(&chunk.data[8]), read32(&chunk.data[12]), read32(&chunk.data[16])});
    }
    EXPECT_EQ(regions, (std::vector<std::vector<std::uint32_t>>{{8, 6, 0, 0}, {3, 3, 3, 2}, {1, 1, 0, 0}}));
}

// At its limit a recording takes no more frames, and its file is a complete animation of the
// frames before, within the limit; one whose first frame is larger is refused.
TEST(AnimatedPng, AtItsLimitTheFileHoldsTheFramesBeforeItComplete) {
    gaugetest::ScratchFolder folder("apng_limit");
    const std::filesystem::path path = folder.path() / "anim.png";
    constexpr std::uint64_t limit = 40 << 10;  // each noise frame takes 64 x 64 x 4 bytes and more
    AnimatedPng animation(path, limit);
    std::size_t added = 0;
    for (std::uint32_t i = 0; i < 20; ++i) added += animation.add_frame(noise(64, 64, i), {1, 18});
    EXPECT_TRUE(animation.cut());
    EXPECT_EQ(added, 2u) << "two frames of 16 KB fit in 40 KB, three do not";
    EXPECT_EQ(animation.frames(), added);
    EXPECT_FALSE(animation.add_frame(filled(64, 64, {1, 1, 1, 255}), {1, 18})) << "not even a small one after";
    animation.finish();
    const std::vector<std::uint8_t> file = file_bytes(path);
    EXPECT_LE(file.size(), limit);
    EXPECT_EQ(checked_chunks(file), (std::vector<std::string>{"IHDR", "acTL", "fcTL", "IDAT", "fcTL", "fdAT", "IEND"}));
    EXPECT_EQ(gaugetest::read_png(path).at(10, 10), noise(64, 64, 0).at(10, 10));

    const std::filesystem::path small = folder.path() / "small.png";
    AnimatedPng too_small(small, 10 << 10);
    try {
        too_small.add_frame(noise(64, 64, 0), {1, 18});
        ADD_FAILURE() << "a first frame larger than the limit taken";
    } catch (const panelhost::HostError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("cannot record " + small.string() + ": its first frame takes ", 0), 0u)
            << error.what();
    }
}

// A recording holds one frame in memory, whatever it has written: the process holds as much
// after twice the frames, each of which the writer cannot compress.
TEST(AnimatedPng, ItsMemoryDoesNotGrowWithTheFramesWritten) {
    gaugetest::ScratchFolder folder("apng_memory");
    AnimatedPng animation(folder.path() / "anim.png");
    constexpr int side = 256, frames = 40;  // 256 KB a frame: 10 MB for each half
    Pixels picture = noise(side, side, 0);
    const auto record = [&](std::uint32_t first) {
        for (std::uint32_t i = first; i < first + frames; ++i) {
            picture = noise(side, side, i);
            ASSERT_TRUE(animation.add_frame(picture, {1, 18}));
        }
    };
    record(0);
    const std::size_t after_half = gaugetest::process_resources().committed_private_bytes;
    record(frames);
    const std::size_t after_all = gaugetest::process_resources().committed_private_bytes;
    EXPECT_LT(after_all, after_half + (1 << 20)) << "committed after " << frames << " frames: " << after_half
                                                 << ", after " << 2 * frames << ": " << after_all;
    animation.finish();
}

}  // namespace
