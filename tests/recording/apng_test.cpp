// Animated PNG output, streamed to its file: the chunks around the writer's compressed frames,
// as a decoder reads them: one acTL with the frame count, a fcTL per frame with its delay, one
// sequence over fcTL and fdAT, valid CRCs; the first frame is what a reader without animation
// shows; the file is in place whole or not at all, and at its limit holds the frames before,
// complete; the frames compressed on worker threads come back in their order, each as it was
// drawn; and the memory it takes does not grow with the frames written.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <span>
#include <string>
#include <thread>

#include "base/error.h"
#include "draw/apng.h"
#include "draw/png.h"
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

// Every frame of the animation as a viewer shows it: each frame's image data made a PNG file
// of its own and read back, then drawn in its place over what the frames before drew (blend
// over, where the writer leaves out pixels as fully transparent) or in place of it (source).
std::vector<Pixels> shown_frames(const std::vector<std::uint8_t>& file, const std::filesystem::path& folder) {
    std::vector<Pixels> shown;
    Pixels canvas;
    std::vector<std::uint8_t> header, control, image;
    const auto put = [](std::vector<std::uint8_t>& out, std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    const auto draw = [&] {
        if (control.empty()) return;
        const std::uint32_t width = read32(&control[4]), height = read32(&control[8]);
        const std::uint32_t x0 = read32(&control[12]), y0 = read32(&control[16]);
        std::vector<std::uint8_t> png(8);
        std::memcpy(png.data(), "\x89PNG\r\n\x1a\n", 8);
        const auto chunk = [&](const char* type, std::span<const std::uint8_t> data) {
            put(png, static_cast<std::uint32_t>(data.size()));
            png.insert(png.end(), type, type + 4);
            png.insert(png.end(), data.begin(), data.end());
            put(png, 0);  // the reader does not check a CRC
        };
        std::vector<std::uint8_t> frame_header;
        put(frame_header, width);
        put(frame_header, height);
        frame_header.insert(frame_header.end(), header.begin() + 8, header.end());
        chunk("IHDR", frame_header);
        chunk("IDAT", image);
        chunk("IEND", {});
        const std::filesystem::path one = folder / "one frame.png";
        std::ofstream(one, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        const Pixels part = gaugetest::read_png(one);
        const bool over = control[25] == 1;
        for (std::uint32_t y = 0; y < height; ++y) {
            for (std::uint32_t x = 0; x < width; ++x) {
                const panelhost::Rgba& pixel = part.at(static_cast<int>(x), static_cast<int>(y));
                if (!over || pixel.a != 0) canvas.rgba[(y0 + y) * canvas.width + x0 + x] = pixel;
            }
        }
        shown.push_back(canvas);
        control.clear();
        image.clear();
    };
    for (const Chunk& chunk : chunks_of(file)) {
        if (chunk.type == "IHDR") {
            header = chunk.data;
            canvas = panelhost::blank_picture(static_cast<int>(read32(&header[0])),
                                              static_cast<int>(read32(&header[4])));
        } else if (chunk.type == "fcTL" || chunk.type == "IEND") {
            draw();
            control = chunk.data;
        } else if (chunk.type == "IDAT") {
            image.insert(image.end(), chunk.data.begin(), chunk.data.end());
        } else if (chunk.type == "fdAT") {
            image.insert(image.end(), chunk.data.begin() + 4, chunk.data.end());
        }
    }
    return shown;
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

    const std::filesystem::path sized = folder.path() / "sized.png";
    AnimatedPng animation(sized);
    animation.add_frame(filled(4, 4, {1, 2, 3, 255}), {1, 18});
    EXPECT_THROW(animation.add_frame(filled(4, 5, {1, 2, 3, 255}), {1, 18}), panelhost::HostError);
    animation.finish();  // the frame refused leaves the recording as it was
    EXPECT_EQ(animation.frames(), 1u);
    EXPECT_EQ(gaugetest::animation_frames(file_bytes(sized)), 1u);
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
    {
        // Its workers still compressing, more frames waiting: they stop, and leave no file.
        AnimatedPng dropped(path);
        for (std::uint32_t i = 0; i < 64; ++i) dropped.add_frame(noise(128, 128, i), {1, 18});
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
// frames before, within the limit; one whose first frame is larger is refused. Whether a
// frame fits is known once it is compressed: add_frame says false from then on, which is at
// the latest when the frames in flight behind the first left out have been waited for.
TEST(AnimatedPng, AtItsLimitTheFileHoldsTheFramesBeforeItComplete) {
    gaugetest::ScratchFolder folder("apng_limit");
    const std::filesystem::path path = folder.path() / "anim.png";
    constexpr std::uint64_t limit = 40 << 10;  // each noise frame takes 64 x 64 x 4 bytes and more
    AnimatedPng animation(path, limit);
    std::vector<bool> added;
    for (std::uint32_t i = 0; i < 3 + panelhost::most_frames_in_flight && (added.empty() || added.back()); ++i) {
        added.push_back(animation.add_frame(noise(64, 64, i), {1, 18}));
    }
    ASSERT_FALSE(added.back()) << "the cut is known once the frames in flight have been written";
    EXPECT_GE(added.size(), 3u) << "two frames of 16 KB fit in 40 KB";
    EXPECT_TRUE(animation.cut());
    EXPECT_FALSE(animation.add_frame(filled(64, 64, {1, 1, 1, 255}), {1, 18})) << "not even a small one after";
    animation.finish();
    EXPECT_TRUE(animation.cut());
    EXPECT_EQ(animation.frames(), 2u) << "two frames of 16 KB fit in 40 KB, three do not";
    const std::vector<std::uint8_t> file = file_bytes(path);
    EXPECT_LE(file.size(), limit);
    EXPECT_EQ(checked_chunks(file), (std::vector<std::string>{"IHDR", "acTL", "fcTL", "IDAT", "fcTL", "fdAT", "IEND"}));
    EXPECT_EQ(gaugetest::read_png(path).at(10, 10), noise(64, 64, 0).at(10, 10));

    // Known once compressed, at the next call or at the end; every call after says so again.
    const std::filesystem::path small = folder.path() / "small.png";
    AnimatedPng too_small(small, 10 << 10);
    const std::string refused = "cannot record " + small.string() + ": its first frame takes ";
    for (const char* call : {"the first", "the next"}) {
        SCOPED_TRACE(std::string(call) + " call after the first frame");
        try {
            too_small.add_frame(noise(64, 64, 0), {1, 18});
            too_small.finish();
            ADD_FAILURE() << "a first frame larger than the limit taken";
        } catch (const panelhost::HostError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(refused, 0), 0u) << error.what();
        }
    }
    EXPECT_FALSE(std::filesystem::exists(small));
}

// A recording holds only the frames in flight, whatever it has written: the process holds as
// much after twice the frames, each of which the writer cannot compress, but for what the
// frames in flight took at that moment (their pictures and files, as large for such frames),
// which is a few of the frames that each half holds.
TEST(AnimatedPng, ItsMemoryDoesNotGrowWithTheFramesWritten) {
    gaugetest::ScratchFolder folder("apng_memory");
    AnimatedPng animation(folder.path() / "anim.png");
    constexpr int side = 256, frames = 160;  // 256 KB a frame: 40 MB for each half
    constexpr std::size_t in_flight_bytes = 2 * panelhost::most_pixels_in_flight * sizeof(panelhost::Rgba);
    static_assert(in_flight_bytes * 4 < std::size_t{frames} * side * side * sizeof(panelhost::Rgba));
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
    EXPECT_LT(after_all, after_half + in_flight_bytes + (1 << 20))
        << "committed after " << frames << " frames: " << after_half << ", after " << 2 * frames << ": " << after_all;
    animation.finish();
}

// The frames come back in their order, each as it was drawn, though compressed on several
// threads while the next were drawn: small and large changes, and whole frames too large to
// be in flight with others, which are compressed as they come once those before are written;
// a frame the same as the one before, changes drawn over and changes that replace what is there.
TEST(AnimatedPng, FramesCompressedBesideDrawingComeBackInTheirOrder) {
    gaugetest::ScratchFolder folder("apng_order");
    const std::filesystem::path path = folder.path() / "anim.png";
    constexpr int width = 2048, height = panelhost::most_pixels_in_flight / width + 1;  // whole: too large
    constexpr std::uint32_t steps = 40, ground_changes = 30, repeated = 13;
    const auto scene = [&](std::uint32_t step) {
        if (step == repeated) --step;
        Pixels picture = filled(width, height, step < ground_changes ? panelhost::Rgba{90, 90, 90, 255}
                                                                     : panelhost::Rgba{20, 40, 160, 255});
        const int square_x = 10 + 7 * static_cast<int>(step);
        for (int y = 20; y < 60; ++y) {  // a red square moving right, over its last place
            std::fill_n(&picture.rgba[y * width + square_x], 40, panelhost::Rgba{255, 0, 0, 255});
        }
        if (step == ground_changes - 1) {  // a large change, still being compressed as the ground changes
            const Pixels patch = noise(1800, 480, step);
            static_assert(1800 * 480 <= panelhost::most_pixels_in_flight);
            for (int y = 0; y < patch.height; ++y) {
                std::copy_n(&patch.at(0, y), patch.width, &picture.rgba[(30 + y) * width + 200]);
            }
        }
        if (step >= 10) {  // a patch of changing translucency: replaces what is there
            const panelhost::Rgba translucent{0, 255, 0, static_cast<std::uint8_t>(100 + step)};
            for (int y = 100; y < 105; ++y) std::fill_n(&picture.rgba[y * width + 100], 5, translucent);
        }
        return picture;
    };
    {
        AnimatedPng animation(path);
        for (std::uint32_t step = 0; step < steps; ++step) ASSERT_TRUE(animation.add_frame(scene(step), {1, 18}));
        animation.finish();
        EXPECT_EQ(animation.frames(), steps);
    }
    const std::vector<std::uint8_t> file = file_bytes(path);
    checked_chunks(file);
    const std::vector<Pixels> shown = shown_frames(file, folder.path());
    ASSERT_EQ(shown.size(), steps);
    for (std::uint32_t step = 0; step < steps; ++step) {
        SCOPED_TRACE("frame " + std::to_string(step));
        EXPECT_TRUE(shown[step].rgba == scene(step).rgba);
    }
}

// The writer's settings are not shared between threads: each picture encoded on several
// threads at once, at either compression, is the file it is when encoded alone.
TEST(Png, EncodedOnSeveralThreadsAtOnceAsAlone) {
    const Pixels picture = noise(96, 64, 7);
    const auto encoded = [&](panelhost::Compression compression) {
        std::vector<std::uint8_t> bytes;
        panelhost::encode_png(picture, compression,
                              [&](std::span<const std::uint8_t> png) { bytes.assign(png.begin(), png.end()); });
        return bytes;
    };
    const std::vector<std::uint8_t> small = encoded(panelhost::Compression::small);
    const std::vector<std::uint8_t> fast = encoded(panelhost::Compression::fast);
    ASSERT_NE(small, fast);
    std::vector<int> differing(4, 0);
    {
        std::vector<std::jthread> threads;
        for (std::size_t t = 0; t < differing.size(); ++t) {
            threads.emplace_back([&, t] {
                const bool at_fast = t % 2 == 1;
                const auto compression = at_fast ? panelhost::Compression::fast : panelhost::Compression::small;
                for (int i = 0; i < 200; ++i) differing[t] += encoded(compression) != (at_fast ? fast : small);
            });
        }
    }
    EXPECT_EQ(differing, std::vector<int>(differing.size(), 0)) << "files unlike the one encoded alone, by thread";
}

}  // namespace
