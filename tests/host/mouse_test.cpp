// Mouse areas on hand-made lists: reading a list against the background size, hit-testing,
// tooltips, which actions an area answers, and the lists the host refuses.
#include <gtest/gtest.h>

#include "base/error.h"
#include "base/journal.h"
#include "base/module_call.h"
#include "mouse/mouse.h"
#include "printers.h"
#include "services.h"

namespace {

using panelhost::Journal;
using panelhost::MouseAction;
using panelhost::MouseAreas;
using Kind = MouseAction::Kind;

// Holds the point by value, because the mouse function is handed only a pointer to it.
struct FunctionCall {
    PIXPOINT point;
    std::uint32_t flags;
};
// At namespace scope because lever has no context argument; SetUp empties it for each test.
std::vector<FunctionCall> function_calls;

// Keeps what the host passed, sends an event through the services, and returns 9.
std::int32_t HOST_CALL lever(PIXPOINT* point, std::uint32_t mouse_flags) {
    function_calls.push_back({*point, mouse_flags});
    // Passing y on as the event's value lets a test trace the point from the function into the
    // journal.
    panelhost::services_table().trigger_key_event(0x444, static_cast<std::uint32_t>(point->y));
    return 9;
}

// Closes the innermost open parent. A list needs one for each parent, the outer one included, and
// then a single end_of_list.
constexpr MOUSERECT end_of_parent{.kind = MouseAreaKind::end_of_parent, .cursor = Cursor::none};
constexpr MOUSERECT end_of_list{.kind = MouseAreaKind::end_of_list, .cursor = Cursor::none};

// Two inner parents: the first (tooltip 0x111) with a clicked child sending 0x222 and a
// dragged child calling the lever function, which reaches past its parent and the gauge's
// right edge; the second (no tooltip of its own) with a child that answers both actions
// with 0x333 and, overlapping its right part at the same depth, a clicked child sending
// 0x334. The outer parent's tooltip is 0x999.
MOUSERECT panel[] = {
    {.kind = MouseAreaKind::parent, .cursor = Cursor::none, .help_id = 0x999},
    {.kind = MouseAreaKind::parent, .x = 10, .y = 20, .width = 40, .height = 30, .cursor = Cursor::none, .help_id = 0x111},
    {.kind = MouseAreaKind::child, .x = 5, .y = 5, .width = 10, .height = 10, .cursor = Cursor::hand,
     .mouse_flags = mouse_flag::left_single, .event_id = 0x222},
    {.kind = MouseAreaKind::child, .x = 20, .y = 5, .width = 35, .height = 10, .cursor = Cursor::up_arrow,
     .mouse_flags = mouse_flag::left_drag, .mouse_function = lever},
    end_of_parent,
    {.kind = MouseAreaKind::parent, .x = 0, .y = 60, .width = 50, .height = 10, .cursor = Cursor::none},
    {.kind = MouseAreaKind::child, .x = 0, .y = 0, .width = 50, .height = 10, .cursor = Cursor::down_arrow,
     .mouse_flags = mouse_flag::left_single | mouse_flag::left_drag, .event_id = 0x333},
    {.kind = MouseAreaKind::child, .x = 40, .y = 0, .width = 20, .height = 10, .cursor = Cursor::hand,
     .mouse_flags = mouse_flag::left_single, .event_id = 0x334},
    end_of_parent,
    end_of_parent,
    end_of_list,
};
// Hits on the outer parent run from 0 to 59 across and 0 to 79 down. That parent states no size of
// its own in the list and takes this one.
constexpr PIXPOINT panel_size{60, 80};

class MouseAreasTest : public testing::Test {
  protected:
    void SetUp() override { function_calls.clear(); }
    void install(panelhost::Scale scale = 1.0) {
        areas.set_scale(scale);
        areas.install(panel, {static_cast<std::int32_t>(panel_size.x * scale.x), static_cast<std::int32_t>(panel_size.y * scale.y)});
        areas.register_list(panel);
    }
    // The list entry the pointer is over, or -1 for none.
    std::ptrdiff_t entry_at(PIXPOINT point) const {
        const auto hover = areas.hover(point);
        return hover.area ? hover.area->entry - panel : -1;
    }

    Journal journal;
    MouseAreas areas{journal, "test gauge"};
};

TEST_F(MouseAreasTest, ShowsTheInnermostCursorAndTheNearestTooltip) {
    install();
    const struct {
        PIXPOINT point;
        std::ptrdiff_t entry;
        Cursor cursor;
        std::uint32_t help_id;
    } cases[] = {
        {{0, 0}, 0, Cursor::none, 0x999},          {{59, 79}, 0, Cursor::none, 0x999},
        {{10, 20}, 1, Cursor::none, 0x111},        {{15, 25}, 2, Cursor::hand, 0x111},
        {{24, 34}, 2, Cursor::hand, 0x111},        {{25, 25}, 1, Cursor::none, 0x111},
        {{35, 30}, 3, Cursor::up_arrow, 0x111},    {{10, 65}, 6, Cursor::down_arrow, 0x999},
        {{55, 30}, 3, Cursor::up_arrow, 0x111},    {{64, 34}, 3, Cursor::up_arrow, 0x111},
        {{65, 30}, -1, Cursor::none, 0},           {{60, 0}, -1, Cursor::none, 0},
        {{-1, 0}, -1, Cursor::none, 0},
        // Two children of one depth overlap: the first in list order answers.
        {{45, 65}, 6, Cursor::down_arrow, 0x999},  {{55, 65}, 7, Cursor::hand, 0x999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "point (" << c.point.x << ", " << c.point.y << ")");
        EXPECT_EQ(entry_at(c.point), c.entry);
        EXPECT_EQ(areas.hover(c.point).cursor, c.cursor);
        EXPECT_EQ(areas.hover(c.point).help_id, c.help_id);
    }
}

TEST_F(MouseAreasTest, AnAreaAnswersOnlyTheActionsItsFlagsName) {
    install();
    const struct {
        const char* what;
        PIXPOINT point;
        std::uint32_t action;
        Kind kind;
        std::uint32_t event;
    } cases[] = {
        {"click on the clicked child", {15, 25}, mouse_flag::left_single, Kind::key_event, 0x222},
        {"drag on the clicked child", {15, 25}, mouse_flag::left_drag, Kind::nothing, 0},
        {"click on the dragged child", {35, 30}, mouse_flag::left_single, Kind::nothing, 0},
        {"click on a parent", {12, 22}, mouse_flag::left_single, Kind::nothing, 0},
        {"click on the child of both", {10, 65}, mouse_flag::left_single, Kind::key_event, 0x333},
        {"drag on the child of both", {49, 69}, mouse_flag::left_drag, Kind::key_event, 0x333},
        {"click where two children of one depth overlap", {45, 65}, mouse_flag::left_single, Kind::key_event, 0x333},
        {"click on the overlapping child's own part", {55, 65}, mouse_flag::left_single, Kind::key_event, 0x334},
        {"click outside every area", {70, 10}, mouse_flag::left_single, Kind::nothing, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        const MouseAction action = areas.act(c.point, c.action);
        EXPECT_EQ(action.kind, c.kind);
        EXPECT_EQ(action.event, c.event);
        if (c.kind == Kind::key_event) {
            EXPECT_EQ(journal.key_events(), (std::vector<panelhost::KeyEvent>{{c.event, 0, panelhost::KeySource::mouse_area}}));
        } else {
            EXPECT_TRUE(journal.key_events().empty());
        }
    }
    EXPECT_TRUE(function_calls.empty());
}

TEST_F(MouseAreasTest, AMouseFunctionGetsThePointInItsBoxAndTheActionsFlag) {
    // The dragged child's box starts at (30, 25) in gauge pixels and reaches past the gauge.
    const struct {
        panelhost::Scale scale;
        PIXPOINT point;
        PIXPOINT in_box;
    } cases[] = {
        {1.0, {32, 30}, {2, 5}},
        {1.0, {62, 34}, {32, 9}},
        {2.0, {64, 60}, {4, 10}},
        {{1.0, 2.0}, {32, 60}, {2, 10}},  // the box from (30, 50)
        {{2.0, 1.0}, {64, 30}, {4, 5}},   // from (60, 25)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale.x << " by " << c.scale.y << ", drag at (" << c.point.x << ", "
                                        << c.point.y << ")");
        install(c.scale);
        function_calls.clear();
        journal.clear();
        const MouseAction action = areas.act(c.point, mouse_flag::left_drag);
        EXPECT_EQ(action.kind, Kind::mouse_function);
        EXPECT_EQ(action.function_result, 9);
        ASSERT_EQ(function_calls.size(), 1u);
        EXPECT_EQ(function_calls[0].point.x, c.in_box.x);
        EXPECT_EQ(function_calls[0].point.y, c.in_box.y);
        EXPECT_EQ(function_calls[0].flags, mouse_flag::left_drag);
        const auto y = static_cast<std::uint32_t>(c.in_box.y);
        EXPECT_EQ(journal.calls(), (std::vector<panelhost::ServiceCall>{{panelhost::Service::trigger_key_event, {0x444, y}}}));
        EXPECT_EQ(journal.key_events(), (std::vector<panelhost::KeyEvent>{{0x444, y, panelhost::KeySource::module}}));
        areas.unregister_list(panel);
    }
}

// Takes one list through its states: installed but silent, registered and answering, then
// unregistered and gone.
TEST_F(MouseAreasTest, OnlyARegisteredListAnswers) {
    areas.install(panel, panel_size);
    EXPECT_EQ(areas.hover({15, 25}).area, nullptr);
    EXPECT_EQ(areas.act({15, 25}, mouse_flag::left_single).kind, Kind::nothing);
    // A list is known by the address of its first entry. A pointer further into the same array is
    // refused, and the right one can still be registered afterwards.
    EXPECT_THROW(areas.register_list(panel + 1), panelhost::HostError);
    areas.register_list(panel);
    EXPECT_EQ(areas.act({15, 25}, mouse_flag::left_single).kind, Kind::key_event);
    areas.unregister_list(panel);
    // Unregistering also drops the installation, so the list would have to be installed again
    // before use.
    EXPECT_FALSE(areas.installed());
    EXPECT_EQ(areas.act({15, 25}, mouse_flag::left_single).kind, Kind::nothing);
    // Three clicks were made, and only the one made while the list was registered sent an event.
    EXPECT_EQ(journal.key_events().size(), 1u);
}

// A list of `count` entries: the outer parent, `children` children, then `tail`.
std::vector<MOUSERECT> list_of(std::size_t children, std::vector<MOUSERECT> tail) {
    std::vector<MOUSERECT> list{{.kind = MouseAreaKind::parent, .cursor = Cursor::none}};
    // Inserts the same child the given number of times; with zero the outer parent is followed
    // directly by the tail.
    list.insert(list.end(), children,
                {.kind = MouseAreaKind::child, .width = 1, .height = 1, .cursor = Cursor::hand, .event_id = 1});
    list.insert(list.end(), tail.begin(), tail.end());
    return list;
}

// Entry numbers in the messages count from 0 and include the outer parent. With two children, for
// example, the end of the list is entry 3.
TEST_F(MouseAreasTest, RefusesListsWithoutTheirEndEntries) {
    const MOUSERECT stray_child{.kind = MouseAreaKind::child, .cursor = Cursor::hand};
    const MOUSERECT unknown_kind{.kind = static_cast<MouseAreaKind>(7)};
    const struct {
        const char* what;
        std::vector<MOUSERECT> list;
        const char* reason;
    } cases[] = {
        {"256 entries and no end", list_of(255, {}), "without its end entries within 256 entries"},
        {"no end of list", list_of(1, {end_of_parent, end_of_parent, end_of_parent}), "entry 3: an end of parent with no parent open"},
        {"a parent left open", list_of(2, {end_of_list}), "entry 3: the list ends with 1 parents open"},
        {"an area after the outer parent", list_of(0, {end_of_parent, stray_child, end_of_list}),
         "entry 2: an area after the outer parent has closed"},
        {"an unknown kind", list_of(0, {unknown_kind, end_of_parent, end_of_list}), "entry 1: unknown kind 7"},
        {"no outer parent", {stray_child, end_of_parent, end_of_list}, "entry 0: the list opens with a child"},
        {"nothing but the end", {end_of_list}, "entry 0: the list ends before its outer parent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            areas.install(c.list.data(), panel_size);
            ADD_FAILURE() << "installed";
        } catch (const panelhost::HostError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
        EXPECT_FALSE(areas.installed());
    }
}

// The accepted side of the limit: one parent, 253 children and two end entries make 256. End
// entries produce no area, which leaves 254.
TEST_F(MouseAreasTest, ReadsAListThatEndsAtItsLastAllowedEntry) {
    const auto list = list_of(253, {end_of_parent, end_of_list});
    ASSERT_EQ(list.size(), MouseAreas::most_entries);
    areas.install(list.data(), panel_size);
    EXPECT_EQ(areas.areas().size(), 254u);
}

}  // namespace

namespace {

// A parent reaching left of and above the gauge's origin, and a child of it with a negative
// offset: at scales 0.5 and 1.5 their edges fall on half pixels, where rounding half up
// (as drawing places every pixel) and rounding half away from zero part.
MOUSERECT offset_areas[] = {
    {.kind = MouseAreaKind::parent, .cursor = Cursor::none},
    {.kind = MouseAreaKind::parent, .x = -3, .y = -5, .width = 7, .height = 9, .cursor = Cursor::none},
    {.kind = MouseAreaKind::child, .x = -1, .y = 3, .width = 5, .height = 3, .cursor = Cursor::hand},
    end_of_parent,
    end_of_parent,
    end_of_list,
};

TEST(MouseAreaBoxes, NestedBoxesAreScaledByTheDrawingsRoundingRule) {
    struct Box {
        std::int32_t left, top, right, bottom;
    };
    const struct {
        panelhost::Scale scale;
        Box parent, child;
    } cases[] = {
        // 0.5: the parent's -1.5 and -2.5 give -1 and -2; the child's -0.5 within it gives 0.
        {0.5, {-1, -2, 2, 2}, {-1, 0, 1, 1}},
        // 1.5: -4.5 and -7.5 give -4 and -7; the child's -1.5 and 4.5 within it give -1 and 5.
        {1.5, {-4, -7, 6, 6}, {-5, -2, 2, 2}},
        {1.0, {-3, -5, 4, 4}, {-4, -2, 1, 1}},
        // Stretched: left and right by the x scale, top and bottom by the y scale.
        {{1.0, 2.0}, {-3, -10, 4, 8}, {-4, -4, 1, 2}},
        {{0.5, 1.5}, {-1, -7, 2, 6}, {-1, -2, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale.x << " by " << c.scale.y);
        Journal journal;
        MouseAreas areas(journal, "test gauge");
        areas.set_scale(c.scale);
        areas.install(offset_areas, {30, 30});
        ASSERT_EQ(areas.areas().size(), 3u);
        for (const auto& [index, expected] : {std::pair{1, c.parent}, std::pair{2, c.child}}) {
            const panelhost::MouseArea& got = areas.areas()[index];
            SCOPED_TRACE(testing::Message() << "entry " << index);
            EXPECT_EQ(got.left, expected.left);
            EXPECT_EQ(got.top, expected.top);
            EXPECT_EQ(got.right, expected.right);
            EXPECT_EQ(got.bottom, expected.bottom);
        }
    }
}

}  // namespace
