// The services table: the slots that hold no service, services asked for a gauge that is
// not open, and two gauges served at once.
#include <gtest/gtest.h>

#include "arguments.h"
#include "base/error.h"
#include "host.h"
#include "base/module_call.h"
#include "printers.h"
#include "services.h"

namespace {

using panelhost::HostError;
using panelhost::Service;
using panelhost::ServiceCall;
using panelhost::word;

// Calls each listed slot through a raw pointer, since a slot that holds no service has no typed
// member used here. A pass needs three things together: the call never returns to its caller, the
// error names the slot, and the journal holds that one call.
TEST(ServicesTable, EverySlotWithoutAServiceJournalsTheCallAndAbandonsIt) {
    std::vector<std::uint32_t> offsets;
    // Gives the 24 offsets 0x00, 0x04 up to 0x5C, one for each four-byte slot; the two pushed
    // after the loop lie further on, apart from that run.
    for (std::uint32_t offset = 0; offset < 0x60; offset += 4) offsets.push_back(offset);
    offsets.push_back(0x78);
    offsets.push_back(0x8C);

    // Views the table as a plain array of pointers, so an offset in bytes becomes an index when
    // divided by four: 0x78 is slot 30. This holds only while pointers are four bytes wide, as in
    // a 32-bit build.
    const auto* slots = reinterpret_cast<void* const*>(&panelhost::services_table());
    for (const std::uint32_t offset : offsets) {
        SCOPED_TRACE(testing::Message() << "slot " << panelhost::hex(offset));
        panelhost::Journal journal;
        // Set only by the statement after the slot call, so it stays false when the call is
        // abandoned part way. It lives outside the try block to be readable afterwards.
        bool returned = false;
        const auto slot = reinterpret_cast<std::uint32_t(HOST_CALL*)()>(slots[offset / 4]);
        try {
            panelhost::call_module(journal, "misuse", [&] {
                slot();
                returned = true;
            });
            ADD_FAILURE() << "the call was not abandoned";
        } catch (const HostError& error) {
            // The label given to call_module comes back as the prefix of the message, which ties
            // the error to the call that was running.
            EXPECT_EQ(std::string(error.what()),
                      "misuse: called slot " + panelhost::hex(offset) + " of the services table, which holds no service");
        }
        EXPECT_FALSE(returned);
        // The journal is new for each slot, so comparing the whole list also proves that nothing
        // else was recorded. The offset itself is the recorded argument.
        EXPECT_EQ(journal.calls(), (std::vector<ServiceCall>{{Service::unused_slot, {offset}}}));
    }
}

// No host is opened in this test, so the local records belong to no gauge. Each service must
// refuse them with an error that starts from its own name, instead of serving them.
TEST(ServicesTable, AServiceForAGaugeThatIsNotOpenIsAnError) {
    ELEMENT_STATIC_IMAGE stray{.header = {.element_type = ElementKind::static_image, .resource_id = 0x1000}};
    GAUGEHDR stray_header{};
    MOUSERECT areas[1] = {};
    PANELS& services = panelhost::services_table();
    const struct {
        const char* what;
        // One signature serves all three services, and each lambda uses just the records it needs.
        // Lambdas without captures convert to plain function pointers, so adding a capture would
        // stop the table from compiling.
        void (*call)(PANELS&, ELEMENT_STATIC_IMAGE&, GAUGEHDR&, MOUSERECT*);
        const char* reason;
    } cases[] = {
        {"update", [](PANELS& s, ELEMENT_STATIC_IMAGE& e, GAUGEHDR&, MOUSERECT*) { s.element_list_update(&e.header); },
         "element_list_update: " },
        {"kill", [](PANELS& s, ELEMENT_STATIC_IMAGE& e, GAUGEHDR&, MOUSERECT*) { s.element_list_kill(&e.header); },
         "element_list_kill: "},
        {"register", [](PANELS& s, ELEMENT_STATIC_IMAGE&, GAUGEHDR& h, MOUSERECT* a) { s.mouse_list_register(a, &h); },
         "mouse_list_register: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        panelhost::Journal journal;
        try {
            panelhost::call_module(journal, "stray", [&] { c.call(services, stray, stray_header, areas); });
            ADD_FAILURE() << "served";
        } catch (const HostError& error) {
            // The message is matched in fragments, so the text between them may differ from one
            // service to the next. The service name must be present, which shows that the right
            // service raised the error.
            const std::string message = error.what();
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
            EXPECT_NE(message.find("is not the "), std::string::npos) << message;
            EXPECT_NE(message.find("of an open gauge"), std::string::npos) << message;
        }
    }
}

// A second gauge of the test's own, whose routines call the services as a module's would,
// with bitmaps from the wheellamps module.
ELEMENT_STATIC_IMAGE second_root{.header = {.element_type = ElementKind::static_image, .resource_id = 0x2000}};
// The list ends with a null entry. The header below points at this array and the array at the
// root, so all of them have static storage and outlive any host that opens the gauge.
ELEMENT_HEADER* second_list[] = {&second_root.header, nullptr};
void HOST_CALL second_query() { panelhost::services_table().element_list_query(&second_root.header); }
void HOST_CALL second_install(void* resource_file_handle) {
    panelhost::services_table().element_list_install(&second_root.header, resource_file_handle);
}
void HOST_CALL second_update() { panelhost::services_table().element_list_update(&second_root.header); }
void HOST_CALL second_kill() { panelhost::services_table().element_list_kill(&second_root.header); }
GAUGEHDR second_header{
    .gauge_header_version = 610,
    .gauge_name = "second",
    .elements_list = second_list,
    .query_routine = second_query,
    .install_routine = second_install,
    .update_routine = second_update,
    .kill_routine = second_kill,
};

// Both gauges go through the same services table, and the record passed is what tells them apart.
// Installs, updates and a kill are interleaved to show that work on one gauge does not land on the
// other.
TEST(ServicesTable, FindEachGaugeByTheRecordsItIsGiven) {
    panelhost::Host host;
    panelhost::Gauge& lamps = host.open(gaugetest::argument(0, "wheellamps.gau"), "wheellamps");
    // The second gauge is opened on the first one's module, so its resource id 0x2000 is looked up
    // among the wheellamps bitmaps.
    panelhost::Gauge& second = host.open(lamps.module(), second_header);
    // Reinterprets the header as the whole static image, which is valid only for a root of that
    // kind with the header as its first member.
    auto image_field = [](ELEMENT_HEADER& root) { return reinterpret_cast<ELEMENT_STATIC_IMAGE&>(root).image.final; };

    lamps.install();
    second.install();
    // Different widths, 67 and 30, show that each root received its own bitmap.
    EXPECT_EQ(image_field(lamps.root())->dim.x, 67);
    EXPECT_EQ(second_root.image.final->dim.x, 30);
    EXPECT_EQ(&second.elements().state(second_root.header).images[0]->image, second_root.image.final);

    // Dropping the entries made by opening and installing lets the checks below count from the
    // first update. The gauge opened last is updated first, so a lookup that simply followed
    // opening order would be caught.
    host.journal().clear();
    second.update();
    lamps.update();
    second.kill();
    EXPECT_TRUE(lamps.elements().installed());
    EXPECT_FALSE(second.elements().installed());
    EXPECT_NE(image_field(lamps.root()), nullptr);
    const auto& calls = host.journal().calls();
    // Stops the test before calls[1] could be read out of range. At least three entries are asked
    // for, not exactly three, because only the first two and the last are pinned down.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front(), (ServiceCall{Service::element_list_update, {word(&second_root.header)}}));
    EXPECT_EQ(calls[1], (ServiceCall{Service::element_list_update, {word(&lamps.root())}}));
    EXPECT_EQ(calls.back(), (ServiceCall{Service::element_list_kill, {word(&second_root.header)}}));
    // The first gauge is killed only after the journal checks, as its kill would otherwise become
    // the last entry. Both gauges are then closed after their kills, and close must return an
    // empty result for each.
    lamps.kill();
    EXPECT_TRUE(host.close(lamps).empty());
    EXPECT_TRUE(host.close(second).empty());
}

}  // namespace
