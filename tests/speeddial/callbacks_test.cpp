// The speeddial callbacks as the host drives them: token 61 set in the host's token store,
// then an update, which calls the needle update callback with the needle's token record and
// the readout callback with the value of the string's first token.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "speeddial_gauge.h"
#include "elements/string.h"
#include "elements/needle.h"

namespace {

using speeddial_test::SpeeddialGauge;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Seventeen significant digits tell any two finite doubles apart, and the hexadecimal bits also
// show what the decimal text may not, such as the payload of a NaN.
std::string bits_of(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g (0x%016llx)", value,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    return text;
}

// googletest builds a new fixture for each test, so every test starts with its own gauge. It is
// installed before the body runs and killed afterwards, even when a fatal assertion ended the body
// early.
class SpeeddialCallbacks : public testing::Test {
  protected:
    void SetUp() override { speeddial.gauge.install(); }
    void TearDown() override { speeddial.gauge.kill(); }

    SpeeddialGauge speeddial;
};

TEST_F(SpeeddialCallbacks, NeedleIsHeldWithinTheScaleAndOtherwiseShowsTheValueUnchanged) {
    struct Row {
        double knots;
        double needle;
    };
    // Values are held to 0 through 330, and NaN shows as 0. The rows next to each limit, the
    // double just above 330 and the smallest negative one, catch a limit applied with a tolerance.
    const Row rows[] = {
        {330.0, 330.0},
        {330.000001, 330.0},
        {std::nextafter(330.0, inf), 330.0},
        {345.7, 330.0},
        {1e300, 330.0},
        {inf, 330.0},
        {0.0, 0.0},
        {-0.0, -0.0},  // passes the test "greater than or equal to 0" unchanged
        {-0.000001, 0.0},
        {-std::numeric_limits<double>::denorm_min(), 0.0},
        {-1e300, 0.0},
        {-inf, 0.0},
        {nan, 0.0},
        {-nan, 0.0},
        {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::denorm_min()},
        {157.25, 157.25},
        {329.999999, 329.999999},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("token 61 at " + bits_of(row.knots));
        speeddial.show_knots(row.knots);
        const double shown = speeddial.state(speeddial.needle.header).as<panelhost::NeedleState>().value;
        // Bits are compared because 0.0 == -0.0 would hide the sign of zero: -0.0 must come
        // through as -0.0, while -0.000001 must become +0.0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(shown), std::bit_cast<std::uint64_t>(row.needle))
            << "got " << bits_of(shown) << ", expected " << bits_of(row.needle);
    }
}

TEST_F(SpeeddialCallbacks, ReadoutWritesThreeCharactersTruncatedAndHeldAtTheEndsOfWhatFits) {
    struct Row {
        double knots;
        std::string_view text;
    };
    // The width in "%03d" includes the sign, so -5.7 is cut to -5 and printed "-05". Converting
    // NaN or a double beyond the int range to int is undefined in C++, so these have to be dealt
    // with before the conversion; the rows at 2147483648 and -2147483649 lie just past a 32-bit
    // range.
    const Row rows[] = {
        // As described: truncated toward zero, "%03d".
        {0.0, "000"},
        {7.9, "007"},
        {99.99, "099"},
        {330.0, "330"},
        {345.7, "345"},
        {-0.9, "000"},
        {-5.7, "-05"},
        {-99.5, "-99"},
        {999.99, "999"},
        {-0.0, "000"},
        // Beyond three characters: held at 999 or -99.
        {1000.0, "999"},
        {12345.6, "999"},
        {1e10, "999"},
        {2147483648.0, "999"},
        {1e300, "999"},
        {inf, "999"},
        {-100.0, "-99"},
        {-99999.0, "-99"},
        {-1e10, "-99"},
        {-2147483649.0, "-99"},
        {-inf, "-99"},
        {nan, "000"},
        {-nan, "000"},
    };
    const panelhost::TextBuffer& text = *speeddial.state(speeddial.readout.header).as<panelhost::StringState>().text;
    // Fatal if it fails, because the loop below fills the whole capacity and then reads four
    // bytes.
    ASSERT_EQ(text.capacity_bytes(), 4u) << "three characters and the terminator";
    char* buffer = speeddial.readout.text;
    for (const Row& row : rows) {
        SCOPED_TRACE("token 61 at " + bits_of(row.knots));
        // Filling the buffer first keeps a previous row's text from passing for this one; several
        // neighbouring rows expect the same "999" or "-99".
        std::memset(buffer, 0xcc, text.capacity_bytes());
        speeddial.show_knots(row.knots);
        // The view has an explicit length of 4, so the terminator is compared too and must have
        // been written anew over the fill.
        EXPECT_EQ(std::string_view(buffer, 4), std::string(row.text) + '\0');
        EXPECT_TRUE(text.intact()) << "the readout wrote outside its buffer";
        // The host keeps the value the callback returned, neither cut nor held: at 345.7 the text
        // is "345" but the stored value is still 345.7.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(speeddial.state(speeddial.readout.header).as<panelhost::StringState>().readout_value),
                  std::bit_cast<std::uint64_t>(row.knots));
    }
}

TEST_F(SpeeddialCallbacks, ReadoutReturnsItsArgumentBitForBit) {
    // Quiet NaNs only: a signalling NaN is quieted by the x87 register that the calling
    // convention returns a 64-bit float in, whatever the callee does.
    const std::uint64_t values[] = {
        std::bit_cast<std::uint64_t>(0.0),   std::bit_cast<std::uint64_t>(-0.0),
        std::bit_cast<std::uint64_t>(345.7), std::bit_cast<std::uint64_t>(-5.7),
        std::bit_cast<std::uint64_t>(1e300), std::bit_cast<std::uint64_t>(-inf),
        std::bit_cast<std::uint64_t>(inf),   0x0000000000000001,  // the smallest subnormal
        0x7ff8000000000000,                  0x7ff8000000000001,  // quiet NaNs with payloads
        0xfff80000deadbeef,                  0x7fffffffffffffff,
    };
    for (std::uint64_t bits : values) {
        const double value = std::bit_cast<double>(bits);
        SCOPED_TRACE("argument " + bits_of(value));
        // The callback is called directly here, without a token or an update in between, so the
        // argument's bits reach it unaltered by the host.
        const double returned = speeddial.readout.readout_callback(value);
        // NaN never equals itself, so only a comparison of bits can check the NaN rows.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(returned), bits) << "got " << bits_of(returned);
        EXPECT_TRUE(speeddial.state(speeddial.readout.header).as<panelhost::StringState>().text->intact());
    }
}

TEST_F(SpeeddialCallbacks, AreaShowsTheTooltipAndAClickSendsNothing) {
    // The centre and three corners; the face is 302 pixels square, so 301 is the last column and
    // row.
    for (PIXPOINT point : {PIXPOINT{0, 0}, PIXPOINT{151, 151}, PIXPOINT{301, 0}, PIXPOINT{301, 301}}) {
        SCOPED_TRACE("at (" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")");
        const panelhost::Hover hover = speeddial.gauge.hover(point);
        EXPECT_NE(hover.area, nullptr);
        EXPECT_EQ(hover.help_id, 0xa809u);
        EXPECT_EQ(hover.cursor, Cursor::none);
        EXPECT_EQ(speeddial.gauge.click(point).kind, panelhost::MouseAction::Kind::nothing);
        EXPECT_EQ(speeddial.gauge.drag(point).kind, panelhost::MouseAction::Kind::nothing);
    }
    // Checked once after all the points, so it covers every click and drag made above.
    EXPECT_TRUE(speeddial.host.journal().key_events().empty());
}

}  // namespace
