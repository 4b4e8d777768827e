// The gauge routines of a module, driven by the panel host: the services each routine
// calls, in order and with which arguments, whatever the host did before.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>

#include "arguments.h"
#include "base/error.h"
#include "host.h"
#include "printers.h"
#include "services.h"
#include "services_replaced.h"

namespace {

using panelhost::Gauge;
using panelhost::Service;
using panelhost::ServiceCall;
using panelhost::word;
using Calls = std::vector<ServiceCall>;

class Frame : public testing::Test {
  protected:
    // The gauge is opened before this, while the members are set up; clearing leaves the journal
    // with only what the test itself causes.
    void SetUp() override { journal.clear(); }

    // The cast holds only for a gauge whose root element is a static image. The result is null
    // while the gauge is not installed, so check it before reading dim.
    IMAGE* background() const { return reinterpret_cast<ELEMENT_STATIC_IMAGE&>(gauge.root()).image.final; }
    std::uintptr_t root() const { return word(&gauge.root()); }
    std::uintptr_t header() const { return word(&gauge.header()); }

    // The order of these members matters: they are set up from top to bottom, and gauge and
    // journal are both obtained from host.
    panelhost::Host host;
    Gauge& gauge = host.open(gaugetest::argument(0, "the module"), gaugetest::argument(1, "its gauge's name"));
    panelhost::Journal& journal = host.journal();
};

// With the gauge installed, as a panel shows it.
class InstalledFrame : public Frame {
  protected:
    // This replaces the SetUp of Frame, so it clears the journal itself, and only after the
    // install, whose three calls would otherwise lead every expected list.
    void SetUp() override {
        gauge.install();
        areas = word(gauge.mouse().list());
        journal.clear();
    }
    // The kill runs after every test of this fixture, so a test that kills the gauge must install
    // it again before it ends.
    void TearDown() override { gauge.kill(); }

    std::uintptr_t areas = 0;
};

TEST_F(Frame, InstallHandsOnTheTreeThenTheMouseAreasWithTheBackgroundSize) {
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        journal.clear();
        gauge.set_scale(scale);
        gauge.install();
        ASSERT_NE(background(), nullptr);
        const std::uintptr_t areas = word(gauge.mouse().list());
        // The third argument of mouse_list_install is the address of the size inside the image
        // record, not the width and height themselves. The areas are registered last, after they
        // have been given that size.
        EXPECT_EQ(journal.calls(), (Calls{
                                       {Service::element_list_install, {root(), word(gauge.module().handle())}},
                                       {Service::mouse_list_install, {areas, header(), word(&background()->dim)}},
                                       {Service::mouse_list_register, {areas, header()}},
                                   }));
        // The size handed over is the background's image record's own.
        const auto& pixels = gauge.elements().state(gauge.root()).images.at(0)->pixels;
        EXPECT_EQ(gauge.mouse().size().x, pixels.width * scale);
        EXPECT_EQ(gauge.mouse().size().y, pixels.height * scale);
        gauge.kill();
    }
}

TEST_F(Frame, InstallPassesANullResourceHandleOnUnchanged) {
    // The host's own program holds no bitmaps: the install cannot attach the background.
    try {
        gauge.install(nullptr);
        ADD_FAILURE() << "installed from no resources";
    } catch (const panelhost::HostError& error) {
        EXPECT_NE(std::string(error.what()).find("no such bitmap resource"), std::string::npos) << error.what();
    }
    // The one call is in the journal although the install failed, with the null handle as 0. The
    // mouse-area calls do not follow, and nothing is left held.
    EXPECT_EQ(journal.calls(), (Calls{{Service::element_list_install, {root(), 0}}}));
    EXPECT_EQ(background(), nullptr);
    EXPECT_TRUE(gauge.held().empty());

    // The failed install must not spoil the next one: with the module's own handle all three calls
    // are made. Frame has no TearDown, so the test kills the gauge itself.
    journal.clear();
    gauge.install();
    EXPECT_EQ(journal.calls().size(), 3u);
    gauge.kill();
}

TEST_F(InstalledFrame, KillUnregistersTheMouseAreasBeforeKillingTheTree) {
    gauge.kill();
    // The reverse of the install: what was registered last is undone first.
    EXPECT_EQ(journal.calls(), (Calls{
                                   {Service::mouse_list_unregister, {areas, header()}},
                                   {Service::element_list_kill, {root()}},
                               }));
    EXPECT_EQ(background(), nullptr);
    EXPECT_TRUE(gauge.held().empty());
    gauge.install();  // for TearDown
}

struct Routine {
    const char* name;
    std::function<void(Gauge&)> call;
    Service service;
    std::vector<std::uintptr_t> arguments_after_root;
};

const std::vector<Routine>& one_call_routines() {
    // The values for generate include the highest bit alone and all 32 bits set, to show that the
    // argument reaches the service unchanged.
    static const std::vector<Routine> routines = {
        {"query", &Gauge::query, Service::element_list_query, {}},
        {"initialize", &Gauge::initialize, Service::element_list_initialize, {}},
        {"update", &Gauge::update, Service::element_list_update, {}},
        {"generate 0", [](Gauge& g) { g.generate(0); }, Service::element_list_generate, {0}},
        {"generate 1", [](Gauge& g) { g.generate(1); }, Service::element_list_generate, {1}},
        {"generate 0x80000000", [](Gauge& g) { g.generate(0x80000000); }, Service::element_list_generate, {0x80000000}},
        {"generate 0xffffffff", [](Gauge& g) { g.generate(0xffffffff); }, Service::element_list_generate, {0xffffffff}},
        {"draw", &Gauge::draw, Service::element_list_plot, {}},
    };
    return routines;
}

TEST_F(InstalledFrame, EachRoutineCallsItsOneServiceWithTheRootEveryTime) {
    for (const Routine& routine : one_call_routines()) {
        SCOPED_TRACE(routine.name);
        ServiceCall expected{routine.service, {root()}};
        for (std::uintptr_t argument : routine.arguments_after_root) expected.arguments.push_back(argument);
        journal.clear();
        routine.call(gauge);
        EXPECT_EQ(journal.calls(), (Calls{expected}));
        // The second call, with the journal not cleared, must add an equal entry, so a routine
        // that did its work only once would fail.
        routine.call(gauge);
        EXPECT_EQ(journal.calls(), (Calls{expected, expected}));
    }
    EXPECT_TRUE(journal.key_events().empty());
}

TEST_F(Frame, InstallAndKillTwiceCallTheirServicesTwice) {
    // Each install makes a new image record for the background: its size has a new address.
    std::vector<std::uintptr_t> sizes;
    for (int cycle = 0; cycle < 2; ++cycle) {
        gauge.install();
        sizes.push_back(word(&background()->dim));
        gauge.kill();
    }
    // The second call in the journal is the first install's mouse_list_install, whose first
    // argument is the list. The same address is expected in both cycles, unlike the size, which is
    // noted for each.
    const std::uintptr_t areas = journal.calls().at(1).arguments.at(0);
    Calls expected;
    for (const std::uintptr_t size : sizes) {
        expected.insert(expected.end(), {
                                            {Service::element_list_install, {root(), word(gauge.module().handle())}},
                                            {Service::mouse_list_install, {areas, header(), size}},
                                            {Service::mouse_list_register, {areas, header()}},
                                            {Service::mouse_list_unregister, {areas, header()}},
                                            {Service::element_list_kill, {root()}},
                                        });
    }
    EXPECT_EQ(journal.calls(), expected);
    EXPECT_TRUE(gauge.held().empty());
}

// A table of the test's own: it counts what reaches it.
std::vector<std::string> reached;
// These take the place of the host's services and must have the same calling convention and
// parameters as the table entries they replace. The comma operator notes the name first and then
// returns 0.
std::uint32_t HOST_CALL other_query(ELEMENT_HEADER*) { return reached.emplace_back("query"), 0; }
std::uint32_t HOST_CALL other_initialize(ELEMENT_HEADER*) { return reached.emplace_back("initialize"), 0; }
std::uint32_t HOST_CALL other_update(ELEMENT_HEADER*) { return reached.emplace_back("update"), 0; }
std::uint32_t HOST_CALL other_generate(ELEMENT_HEADER*, std::uint32_t) { return reached.emplace_back("generate"), 0; }
std::uint32_t HOST_CALL other_plot(ELEMENT_HEADER*) { return reached.emplace_back("plot"), 0; }

TEST_F(InstalledFrame, EveryCallGoesToTheTableInImportTableAtThatMoment) {
    PANELS other = panelhost::services_table();
    other.element_list_query = other_query;
    other.element_list_initialize = other_initialize;
    other.element_list_update = other_update;
    other.element_list_generate = other_generate;
    other.element_list_plot = other_plot;
    reached.clear();

    {
        // The table is replaced for as long as this object lives, so the closing brace brings the
        // host's table back for the update after it.
        const gaugetest::ServicesReplaced services(gauge.module(), other);
        gauge.query();
        gauge.initialize();
        gauge.update();
        gauge.generate(5);
        gauge.draw();
    }
    gauge.update();

    EXPECT_EQ(reached, (std::vector<std::string>{"query", "initialize", "update", "generate", "plot"}));
    // The five calls inside the block went past the host, so only the last update is in its
    // journal.
    EXPECT_EQ(journal.calls(), (Calls{{Service::element_list_update, {root()}}}));
}

// The module's writable sections, where its records lie.
std::vector<std::vector<std::uint8_t>> records_of(void* module) {
    auto base = static_cast<const std::uint8_t*>(module);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    std::vector<std::vector<std::uint8_t>> records;
    for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        // Skipping a section still moves on to the next, as section and i are both advanced in the
        // loop's head.
        if (!(section->Characteristics & IMAGE_SCN_MEM_WRITE)) continue;
        const std::uint8_t* start = base + section->VirtualAddress;
        // The bytes are copied, so that a later call can be compared with them. VirtualSize is the
        // size in memory, which also counts data the file does not store.
        records.emplace_back(start, start + section->Misc.VirtualSize);
    }
    return records;
}

DWORD WINAPI idle_thread(void*) { return 0; }

TEST_F(Frame, DllMainAcceptsEveryNotificationAndChangesNothing) {
    void* module = gauge.module().handle();
    const auto before = records_of(module);
    // Two empty lists compare equal, so without this the checks below could pass having compared
    // nothing.
    ASSERT_FALSE(before.empty());

    // A real thread while the module is loaded: Windows tells the module of its start and end.
    HANDLE thread = CreateThread(nullptr, 0, idle_thread, nullptr, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    // The handle is signalled only once the thread has ended, after Windows has told the loaded
    // modules about it, so both notices have arrived by now.
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    CloseHandle(thread);
    EXPECT_EQ(records_of(module), before);

    auto base = static_cast<std::uint8_t*>(module);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    // The entry point is stored as an offset from the image's base. Calling it directly lets the
    // test send every reason while the module stays loaded.
    auto entry = reinterpret_cast<BOOL(WINAPI*)(HINSTANCE, DWORD, void*)>(base + nt->OptionalHeader.AddressOfEntryPoint);
    const struct {
        const char* name;
        DWORD reason;
    } reasons[] = {
        {"thread attach", DLL_THREAD_ATTACH},
        {"thread detach", DLL_THREAD_DETACH},
        {"process attach", DLL_PROCESS_ATTACH},
        {"process detach", DLL_PROCESS_DETACH},
    };
    for (const auto& r : reasons) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(entry(static_cast<HINSTANCE>(module), r.reason, nullptr), TRUE);
        EXPECT_EQ(records_of(module), before);
    }
    EXPECT_TRUE(journal.calls().empty());
}

TEST(FrameLifetime, AModuleLoadedAndUnloadedUnusedAsksNothing) {
    panelhost::Host host;
    panelhost::Module& module = host.load(gaugetest::argument(0, "the module"));
    EXPECT_EQ(module.gauges().size(), 1u);
    EXPECT_TRUE(host.unload(module).empty());
    EXPECT_TRUE(host.journal().calls().empty());
    EXPECT_TRUE(host.journal().key_events().empty());
}

TEST(FrameLifetime, ClosingAGaugeThatWasNotKilledReportsWhatTheHostHeld) {
    panelhost::Host host;
    Gauge& gauge = host.open(gaugetest::argument(0, "the module"), gaugetest::argument(1, "its gauge's name"));
    gauge.install();
    // close hands back a list of what was still held; with the kill left out, it names the image
    // first and the mouse-area list last.
    const auto held = host.close(gauge);
    ASSERT_FALSE(held.empty());
    EXPECT_NE(held.front().find("image"), std::string::npos) << held.front();
    EXPECT_EQ(held.back(), "mouse-area list registered");
}

}  // namespace
