// The built splitswitch.gau's one bitmap (what it shares with every module as a file is
// tested over all of them, in tests/reliability): two mid-grey faces framed and divided in
// dark grey, lettered N and D in the same dark grey, and nothing else.
#include <gtest/gtest.h>

#include "module_facts.h"
#include "pixels.h"
#include "selector.h"

namespace {

using gaugetest::first_pixel_failing;
using gaugetest::first_pixel_not;
using gaugetest::Rect;
using gaugetest::rgb;
using panelhost::Pixels;
using panelhost::Rgba;

constexpr Rgba face = rgb(97, 97, 97);
constexpr Rgba frame = rgb(32, 32, 32);

const panelhost::PeFile& module_file() { return gaugetest::module_file("splitswitch"); }

TEST(SplitswitchFile, CarriesTheOnePlate) {
    EXPECT_EQ(gaugetest::resource_differences(module_file(), {{0x1000, {31, 29}}}), gaugetest::no_differences);
}

TEST(SplitswitchBitmaps, PlateHoldsTwoColoursOnlyAndNoBlack) {
    const Pixels plate = gaugetest::bitmap(module_file(), 0x1000);
    EXPECT_EQ(first_pixel_failing(
                  plate, [](int, int) { return true; }, [](const Rgba& c) { return c == face || c == frame; }),
              "");
}

TEST(SplitswitchBitmaps, BorderAndDividerFrameTwoFaces) {
    const Pixels plate = gaugetest::bitmap(module_file(), 0x1000);
    const struct {
        const char* part;
        Rect rect;
    } frame_parts[] = {
        {"top border", {0, 0, 30, 0}},    {"bottom border", {0, 28, 30, 28}}, {"left border", {0, 0, 0, 28}},
        {"right border", {30, 0, 30, 28}}, {"divider", {15, 0, 15, 28}},
    };
    for (const auto& p : frame_parts) {
        SCOPED_TRACE(p.part);
        EXPECT_EQ(first_pixel_not(plate, p.rect, frame), "");
    }
}

TEST(SplitswitchBitmaps, EachFaceCarriesItsLetterInRowsSevenTo22) {
    const Pixels plate = gaugetest::bitmap(module_file(), 0x1000);
    const struct {
        const char* letter;
        Rect face;
    } faces[] = {{"N", {1, 1, 14, 27}}, {"D", {16, 1, 29, 27}}};
    for (const auto& f : faces) {
        SCOPED_TRACE(f.letter);
        int top = plate.height, bottom = -1;
        for (int y = f.face.top; y <= f.face.bottom; ++y) {
            for (int x = f.face.left; x <= f.face.right; ++x) {
                if (plate.at(x, y) != frame) continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        EXPECT_EQ(top, 7);
        EXPECT_EQ(bottom, 22);
        // Around the letter the face is bare, so the letter stands clear of the frame.
        EXPECT_EQ(first_pixel_not(plate, {f.face.left, f.face.top, f.face.right, 6}, face), "");
        EXPECT_EQ(first_pixel_not(plate, {f.face.left, 23, f.face.right, f.face.bottom}, face), "");
        EXPECT_EQ(first_pixel_not(plate, {f.face.left, 7, f.face.left, 22}, face), "");
        EXPECT_EQ(first_pixel_not(plate, {f.face.right, 7, f.face.right, 22}, face), "");
    }
    // The letters differ: N's diagonal runs where D is hollow.
    int different = 0;
    for (int y = 7; y <= 22; ++y) {
        for (int x = 1; x <= 14; ++x) different += plate.at(x, y) != plate.at(x + 15, y);
    }
    EXPECT_GT(different, 0);
}

}  // namespace
