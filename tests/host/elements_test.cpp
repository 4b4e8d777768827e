// The element tree on hand-made records, with the bitmaps of the wheellamps module:
// install, token refresh and callbacks, text buffers, and kill.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "arguments.h"
#include "elements/element_tree.h"
#include "base/error.h"
#include "host.h"
#include "base/module_call.h"
#include "elements/string.h"
#include "elements/slider.h"
#include "elements/needle.h"
#include "elements/icon.h"

namespace {

using panelhost::ElementTree;
using panelhost::HostError;

// What the test callbacks saw and are to return.
double icon_result = 0.0;
std::vector<double> icon_token_values;
// The values are kept in call order, so a test can check both what the icon's token record held at
// the call and how often the callback ran. The result is whatever the test last put in
// icon_result.
double HOST_CALL choose_image(MODULE_VAR* token) {
    icon_token_values.push_back(token->value.number);
    return icon_result;
}
// Halving lets a test tell the callback's result from the raw token: token 8 at 100 must show as
// 50.
double HOST_CALL needle_value(MODULE_VAR* token) { return token->value.number / 2; }

// The readout callback is handed only a number, so it finds its string record through this
// pointer. SetUp must set it before any update reaches write_readout.
struct ELEMENT_STRING* readout_string = nullptr;
const char* readout_text = "";
std::vector<double> readout_values;
// The copy has no length check. With max_characters at 3 the buffer is 4 bytes, so "330" and its
// terminator just fit, while "1234" puts a fifth byte behind the end, which the overrun test
// depends on.
double HOST_CALL write_readout(double value) {
    readout_values.push_back(value);
    std::strcpy(readout_string->text, readout_text);
    return value;
}

// A root (the wheellamps background) with an icon of the lamps' three images, a needle, a
// slider and a string.
struct HandMadeTree {
    // Fields not named in these initializers start as zero or null, so each record begins with no
    // image attached, as install demands of the root. The token ids 7 to 13 are all different,
    // which lets a test trace each value to one record.
    ELEMENT_ICON icon{
        .header = {.element_type = ElementKind::icon, .resource_id = 0x2000},
        .token = {.id = 7},
        .update_callback = choose_image,
        .number_of_images = 3,
    };
    ELEMENT_NEEDLE needle{
        .header = {.element_type = ElementKind::needle, .resource_id = 0x3000},
        .token = {.id = 8},
        .update_callback = needle_value,
    };
    ELEMENT_SLIDER slider{
        .header = {.element_type = ElementKind::slider, .resource_id = 0x4000},
        .x_token = {.id = 9},
        .y_token = {.id = 10},
    };
    // This is the one element without a bitmap; it gets a text buffer instead. Of its three tokens
    // only the first, 11, feeds the readout.
    ELEMENT_STRING string{
        .header = {.element_type = ElementKind::string, .resource_id = no_bitmap},
        .tokens = {{.id = 11}, {.id = 12}, {.id = 13}},
        .readout_callback = write_readout,
        .max_characters = 3,
    };
    // A null pointer ends the list. Members are initialized in declaration order, so the four
    // elements have to stand above this array and the root below it. The pointers lead into this
    // very object: a copied HandMadeTree would still point at the records of its source.
    ELEMENT_HEADER* children[5] = {&icon.header, &needle.header, &slider.header, &string.header, nullptr};
    ELEMENT_STATIC_IMAGE root{
        .header = {.element_type = ElementKind::static_image, .resource_id = 0x1000, .next_element = children},
    };
};

class ElementTreeTest : public testing::Test {
  protected:
    // The callbacks' variables are globals and outlive a single test, while the records are new
    // for each one. Without this reset a test would see its predecessor's values, and
    // readout_string would point into a destroyed fixture.
    void SetUp() override {
        icon_result = 0.0;
        icon_token_values.clear();
        readout_values.clear();
        readout_string = &records.string;
        readout_text = "";
    }
    void install(double scale = 1.0) { tree.install(&records.root.header, module.handle(), scale); }
    // Updates as the update routine would: inside a call into the module.
    void update() {
        panelhost::call_module(host.journal(), "test update", [this] { tree.update(host.tokens()); });
    }

    // The order of these members matters: the module comes from the host and the tree is built on
    // the host's journal. Destruction runs backwards, so a tree still installed at the end of a
    // test goes before the records and the host it refers to.
    panelhost::Host host;
    panelhost::Module& module = host.load(gaugetest::argument(0, "wheellamps.gau"));
    HandMadeTree records;
    ElementTree tree{host.journal()};
};

TEST_F(ElementTreeTest, InstallAttachesAnImageRecordPerBitmapAtTheScale) {
    // The second round also shows that the same records can be installed again after a kill.
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        install(scale);
        const auto& root = tree.state(records.root.header);
        ASSERT_EQ(root.images.size(), 1u);
        EXPECT_EQ(records.root.image.final, &root.images[0]->image);
        EXPECT_EQ(root.images[0]->pixels.width, 67);
        EXPECT_EQ(root.images[0]->pixels.height, 68);
        // The scale changes only the size stored in the image record: at 2.0 that is 134 by 136,
        // while the pixels stay at 67 by 68.
        EXPECT_EQ(records.root.image.final->dim.x, 67 * scale);
        EXPECT_EQ(records.root.image.final->dim.y, 68 * scale);

        const auto& icon = tree.state(records.icon.header);
        ASSERT_EQ(icon.images.size(), 3u);
        ASSERT_NE(records.icon.image_sets, nullptr);
        for (std::size_t i = 0; i < 3; ++i) {
            // The images of one icon are 3 ids apart, so the three here are 0x2000, 0x2003 and
            // 0x2006.
            EXPECT_EQ(icon.images[i]->resource_id, 0x2000 + 3 * static_cast<std::int32_t>(i));
            EXPECT_EQ(records.icon.image_sets[i].final, &icon.images[i]->image);
        }
        EXPECT_EQ(records.needle.needle_image.final, &tree.state(records.needle.header).images[0]->image);
        EXPECT_EQ(records.slider.image.final, &tree.state(records.slider.header).images[0]->image);
        ASSERT_NE(records.string.text, nullptr);
        // Three characters and the terminator make 4 bytes.
        EXPECT_EQ(tree.state(records.string.header).as<panelhost::StringState>().text->capacity_bytes(), 4u);

        tree.kill();
        EXPECT_EQ(records.root.image.final, nullptr);
        EXPECT_EQ(records.icon.image_sets, nullptr);
        EXPECT_EQ(records.needle.needle_image.final, nullptr);
        EXPECT_EQ(records.slider.image.final, nullptr);
        EXPECT_EQ(records.string.text, nullptr);
        EXPECT_TRUE(tree.held().empty());
    }
}

TEST_F(ElementTreeTest, AMissingBitmapLeavesNothingAttached) {
    // A fourth image would be 0x2000 + 3 * 3 = 0x2009. The root and the icon's first three bitmaps
    // do exist, so the checks below show that a failed install leaves no part of the tree
    // attached.
    records.icon.number_of_images = 4;  // 0x2009 is no resource
    try {
        install();
        ADD_FAILURE() << "installed";
    } catch (const HostError& error) {
        EXPECT_STREQ(error.what(), "bitmap 0x2009: no such bitmap resource");
    }
    EXPECT_FALSE(tree.installed());
    EXPECT_EQ(records.root.image.final, nullptr);
    EXPECT_EQ(records.icon.image_sets, nullptr);
    EXPECT_TRUE(tree.held().empty());
}

TEST_F(ElementTreeTest, RefusesATreeItCannotOwn) {
    IMAGE foreign{};
    const struct {
        const char* what;
        // Lambdas without captures convert to plain function pointers, so the foreign image has to
        // come in as an argument. Only its address counts.
        void (*spoil)(HandMadeTree&, IMAGE*);
        const char* reason;
    } cases[] = {
        {"root image field set", [](HandMadeTree& t, IMAGE* image) { t.root.image.final = image; },
         "the root's image field is set already"},
        {"element twice", [](HandMadeTree& t, IMAGE*) { t.children[1] = &t.icon.header; }, "icon (bitmap 0x2000) appears twice"},
        {"unknown kind", [](HandMadeTree& t, IMAGE*) { t.slider.header.element_type = static_cast<ElementKind>(9); },
         "element of unknown kind 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case spoils a new tree, so that one fault cannot hide another. The records die at
        // the end of the round while the fixture's tree lives on, so a refused install must not
        // keep hold of them.
        HandMadeTree spoilt;
        c.spoil(spoilt, &foreign);
        try {
            tree.install(&spoilt.root.header, module.handle(), 1.0);
            ADD_FAILURE() << "installed";
        } catch (const HostError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
        EXPECT_TRUE(tree.held().empty());
    }
}

TEST_F(ElementTreeTest, UpdateStoresTokenValuesAndKeepsWhatTheCallbacksChose) {
    install();
    host.tokens().set(7, 42.5);
    host.tokens().set(8, 100.0);
    host.tokens().set(9, -3.0);
    host.tokens().set(10, 4.0);
    host.tokens().set(11, 330.0);
    icon_result = 2.0;
    update();
    // One update calls the icon's callback exactly once, after the new value has been stored in
    // its token record.
    EXPECT_EQ(icon_token_values, (std::vector<double>{42.5}));
    EXPECT_EQ(records.icon.token.value.number, 42.5);
    EXPECT_EQ(tree.state(records.icon.header).as<panelhost::IconState>().current_image, 2u);
    EXPECT_EQ(tree.state(records.needle.header).as<panelhost::NeedleState>().value, 50.0);
    EXPECT_EQ(tree.state(records.slider.header).as<panelhost::SliderState>().x_value, -3.0);
    EXPECT_EQ(tree.state(records.slider.header).as<panelhost::SliderState>().y_value, 4.0);
    // Only token 11 reaches the readout; the string's other two tokens add no calls.
    EXPECT_EQ(readout_values, (std::vector<double>{330.0}));

    // Token 7 alone changes. The record takes the new value and moves the old one, 42.5, to
    // previous.
    host.tokens().set(7, 1.0);
    update();
    EXPECT_EQ(records.icon.token.value.number, 1.0);
    EXPECT_EQ(records.icon.token.previous.number, 42.5);
}

// Every record the host refreshes holds a token read; only those that feed what an element
// shows are its readings: a string's first (the readout's), a slider's axes not at scale 0.
TEST_F(ElementTreeTest, TheTokensShownLeaveOutTheRecordsThatFeedNothing) {
    using Tokens = std::set<std::uint32_t>;
    const struct {
        double x_scale, y_scale;
        Tokens shown;
    } cases[] = {
        {0.0, 0.0, {7, 8, 11}},
        {1.5, 0.0, {7, 8, 9, 11}},
        {0.0, -0.25, {7, 8, 10, 11}},
        {1.0, 1.0, {7, 8, 9, 10, 11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "slider scales " << c.x_scale << ", " << c.y_scale);
        records.slider.x_scale = c.x_scale;
        records.slider.y_scale = c.y_scale;
        // The scales are written before the install, and each round ends with a kill, because a
        // tree that is installed refuses another install.
        install();
        // Any scale other than 0 counts, negative ones too: with 0.0 and -0.25 the y token 10 is
        // shown and the x token 9 is not. Tokens 12 and 13 are read but never shown.
        EXPECT_EQ(tree.tokens_read(ElementTree::TokenRecords::shown), c.shown);
        EXPECT_EQ(tree.tokens_read(), (Tokens{7, 8, 9, 10, 11, 12, 13}));
        tree.kill();
    }
}

TEST_F(ElementTreeTest, ATokenSetAsRawBytesReachesTheRecordUnchanged) {
    install();
    // The first four bytes are the integer 1 in little-endian order. The 0xcc bytes fill the upper
    // half, so a copy of only the low integer would fail the comparison of all eight.
    const std::array<std::uint8_t, 8> bytes = {0x01, 0x00, 0x00, 0x00, 0xcc, 0xcc, 0xcc, 0xcc};
    host.tokens().set_raw(7, bytes);
    update();
    EXPECT_EQ(records.icon.token.value.low_int, 1);
    EXPECT_EQ(std::memcmp(records.icon.token.value.bytes, bytes.data(), bytes.size()), 0);
    EXPECT_EQ(records.string.tokens[1].value.number, 0.0);  // a token never set reads zero
}

TEST_F(ElementTreeTest, AnIconImageIsTruncatedTowardZeroThenMustNameAnImage) {
    install();
    const struct {
        // Truncation comes before the range check: -0.5 becomes 0 and is accepted, and 2.9 becomes
        // 2, but -1.0 and 3.0 fall outside 0 to 2. Infinities and NaN name no image and are
        // refused as well.
        double result;
        std::uint32_t image;  // 3: refused
    } cases[] = {{0.0, 0}, {1.0, 1},           {2.7, 2},   {2.9, 2},     {-0.5, 0},      {-0.0, 0},
                 {3.0, 3}, {-1.0, 3},          {1e10, 3},  {INFINITY, 3}, {-INFINITY, 3}, {std::nan(""), 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "callback result " << c.result);
        icon_result = c.result;
        if (c.image < 3) {
            update();
            EXPECT_EQ(tree.state(records.icon.header).as<panelhost::IconState>().current_image, c.image);
        } else {
            EXPECT_THROW(update(), HostError);
        }
    }
}

TEST_F(ElementTreeTest, TheTextBufferHoldsItsCharactersAndShowsAnOverrun) {
    install();
    readout_text = "330";
    update();
    EXPECT_EQ(tree.state(records.string.header).as<panelhost::StringState>().text->contents(), "330");
    readout_text = "1234";
    try {
        update();
        ADD_FAILURE() << "an overrun went unseen";
    } catch (const HostError& error) {
        EXPECT_NE(std::string(error.what()).find("string: the readout wrote outside its 4-byte text buffer"), std::string::npos)
            << error.what();
    }
    // Kill reports the overrun by throwing, yet it still lets go of everything, as the next check
    // shows.
    EXPECT_THROW(tree.kill(), HostError);
    EXPECT_TRUE(tree.held().empty());
}

TEST_F(ElementTreeTest, KillReleasesOnlyWhatWasInstalled) {
    EXPECT_THROW(tree.kill(), HostError);
    install();
    // The six images are one for the root, three for the icon and one each for the needle and the
    // slider. The string has no bitmap and accounts for the text buffer.
    EXPECT_EQ(tree.held(), (std::vector<std::string>{"6 images", "1 icon image array", "1 text buffer"}));
    // The refused second install leaves the first in place, so the kill that follows still
    // succeeds.
    EXPECT_THROW(install(), HostError);
    tree.kill();
    EXPECT_THROW(tree.kill(), HostError);
}

}  // namespace
