// Every update callback, readout callback and mouse function of every built module, called a
// million times with generated inputs (fixed seed) through the pointers in its loaded records,
// as the host calls them, and held to what it must never do. The calls go straight to the
// functions; the host has loaded and installed the gauge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "built_modules.h"
#include "gauge_contracts.h"
#include "generated_inputs.h"
#include "installed_gauge.h"
#include "recording_services.h"
#include "services_replaced.h"

namespace {

using reliability::GeneratedInputs;
using reliability::InstalledGauge;
using reliability::Replaced;

constexpr std::size_t calls_per_function = 1'000'000;
constexpr std::uint64_t seed = 0x9a0e5eed;

// What the calls of one function broke: the first few in full, and how many there were.
class Findings {
  public:
    explicit Findings(std::string function) : function_(std::move(function)) {}
    ~Findings() {
        EXPECT_EQ(count_, 0u) << function_ << ": " << count_ << " of " << calls_per_function << " calls broke the contract";
    }
    void add(const std::string& wrong) {
        if (!wrong.empty() && count_++ < shown) ADD_FAILURE() << function_ << ": " << wrong;
    }

  private:
    static constexpr std::size_t shown = 5;
    std::string function_;
    std::size_t count_ = 0;
};

// Calls `test(gauge)` for each built module; skips the test when no module has the functions
// that `count` counts.
template <class Count, class Test>
void for_each_module_with(Count count, Test test) {
    std::size_t functions = 0;
    for (const auto& path : reliability::built_modules()) {
        SCOPED_TRACE(path.string());
        InstalledGauge gauge(path);
        functions += count(gauge.functions());
        test(gauge);
    }
    if (functions == 0) GTEST_SKIP() << "no built module has such functions";
}

TEST(GaugeFunctionProperties, IconCallbacksChooseOneOfTheirImages) {
    for_each_module_with([](const auto& found) { return found.icons.size(); }, [](InstalledGauge& gauge) {
        for (std::size_t i = 0; i < gauge.functions().icons.size(); ++i) {
            ELEMENT_ICON& icon = *gauge.functions().icons[i];
            Findings findings(gauge.module_name() + " icon " + std::to_string(i) + " update callback");
            GeneratedInputs inputs(seed);
            for (std::size_t call = 0; call < calls_per_function; ++call) {
                icon.token.value = inputs.token_value();
                const MODULE_VAR filled = icon.token;
                findings.add(gaugetest::check_icon_update(icon, filled, icon.update_callback(&icon.token)));
            }
        }
    });
}

TEST(GaugeFunctionProperties, NeedleCallbacksStayOnTheScale) {
    for_each_module_with([](const auto& found) { return found.needles.size(); }, [](InstalledGauge& gauge) {
        for (ELEMENT_NEEDLE* needle : gauge.functions().needles) {
            Findings findings(gauge.module_name() + " needle update callback");
            GeneratedInputs inputs(seed);
            for (std::size_t call = 0; call < calls_per_function; ++call) {
                needle->token.value = inputs.token_value();
                const MODULE_VAR filled = needle->token;
                findings.add(gaugetest::check_needle_update(*needle, filled, needle->update_callback(&needle->token)));
            }
        }
    });
}

// The readout writes into a buffer of the test's own with a guard region after the string's
// characters and terminator; the module's stored value comes back through the x87 stack.
TEST(GaugeFunctionProperties, ReadoutCallbacksWriteThreeCharactersAndReturnTheirArgument) {
    for_each_module_with([](const auto& found) { return found.strings.size(); }, [](InstalledGauge& gauge) {
        for (ELEMENT_STRING* readout : gauge.functions().strings) {
            Findings findings(gauge.module_name() + " readout callback");
            constexpr std::size_t guard_bytes = 64;
            constexpr char guard = static_cast<char>(0xcc);
            const std::size_t text_bytes = readout->max_characters + 1u;
            std::vector<char> buffer(text_bytes + guard_bytes, guard);
            const Replaced text(readout->text, buffer.data());
            GeneratedInputs inputs(seed);
            for (std::size_t call = 0; call < calls_per_function; ++call) {
                const double value = inputs.number();
                std::memset(buffer.data(), guard, text_bytes);
                const double result = readout->readout_callback(value);
                findings.add(gaugetest::check_readout(value, result, {buffer.data(), text_bytes},
                                                      gaugetest::FloatReturn::x87));
                if (std::any_of(buffer.begin() + text_bytes, buffer.end(), [](char c) { return c != guard; })) {
                    findings.add("wrote past the string's characters and terminator");
                }
            }
        }
    });
}

// The mouse functions send through a recording services table of the test's own and read a
// background image record of the test's own, whose height the inputs choose.
TEST(GaugeFunctionProperties, MouseFunctionsSendTheirOneKeyEvent) {
    for_each_module_with([](const auto& found) { return found.mouse_children.size(); }, [](InstalledGauge& gauge) {
        const auto roles = gaugetest::mouse_function_roles(gauge.module_name());
        const auto& children = gauge.functions().mouse_children;
        ASSERT_EQ(children.size(), roles.size()) << "the contracts name " << roles.size() << " mouse functions";

        IMAGE background{};
        const Replaced image(gauge.root().image.final, &background);
        const gaugetest::ServicesReplaced services(gauge.module(), gaugetest::recording_services());
        for (std::size_t i = 0; i < children.size(); ++i) {
            Findings findings(gauge.module_name() + " " + std::string(roles[i]));
            GeneratedInputs inputs(seed);
            for (std::size_t call = 0; call < calls_per_function; ++call) {
                const gaugetest::MouseCall made = {
                    .point = {inputs.coordinate(), inputs.coordinate()},
                    .mouse_flags = inputs.word(),
                    .background_height_px = inputs.height(),
                    .stored = inputs.token_value(),
                    .service_result = inputs.word(),
                };
                background.dim = {inputs.coordinate(), made.background_height_px};
                for (ELEMENT_ICON* icon : gauge.functions().icons) icon->token.value = made.stored;
                PIXPOINT point = made.point;
                gaugetest::begin_recorded_call(made.service_result);
                const std::int32_t result = children[i]->mouse_function(&point, made.mouse_flags);
                findings.add(gaugetest::check_mouse_call(roles[i], made,
                                                         {.sent = gaugetest::recorded_key_events(),
                                                          .other_service_calls = gaugetest::recorded_other_service_calls(),
                                                          .result = result,
                                                          .point_after = point}));
            }
        }
    });
}

}  // namespace
