#include "panel.h"

#include <cstdio>
#include <map>

#include "error.h"
#include "facts/fact_tree.h"
#include "host.h"
#include "module_facts.h"
#include "panel_config.h"
#include "draw/png.h"
#include "draw/raster.h"
#include "record_names.h"
#include "text_format.h"

namespace gaugehost {

using panelhost::JsonWriter;

namespace {

struct PanelGauge {
    const PlacedGauge* placed;
    panelhost::Gauge* gauge;
};

// Loads each line's module from the folder and opens its gauge, at the scale its width
// asks for. Throws PanelError naming the line.
std::vector<PanelGauge> open_gauges(panelhost::Host& host, const PanelWindow& window, const std::filesystem::path& folder,
                                    const std::string& file_name) {
    std::vector<PanelGauge> gauges;
    std::map<std::string, panelhost::Module*> modules;
    for (const PlacedGauge& placed : window.gauges) {
        const std::string where = file_name + ":" + std::to_string(placed.line) + ": ";
        try {
            const std::filesystem::path path = folder / (placed.module + ".gau");
            panelhost::Module*& module = modules[placed.module];
            if (!module) module = &host.load(path);
            panelhost::Gauge& gauge = host.open(*module, placed.gauge);
            if (placed.width_px) {
                const auto size = background_size_px(panelhost::PeFile::read(path), gauge.header());
                if (!size) throw panelhost::HostError(placed.module + "!" + placed.gauge + ": no background bitmap");
                gauge.set_scale(static_cast<double>(*placed.width_px) / size->x);
            }
            gauges.push_back({&placed, &gauge});
        } catch (const std::runtime_error& error) {
            throw PanelError(where + error.what());
        }
    }
    return gauges;
}

// The topmost gauge whose mouse areas hold the panel point, and the point in its pixels.
const PanelGauge* gauge_under(const std::vector<PanelGauge>& gauges, PIXPOINT point, PIXPOINT& local) {
    for (auto it = gauges.rbegin(); it != gauges.rend(); ++it) {
        const PIXPOINT at{point.x - it->placed->position.x, point.y - it->placed->position.y};
        if (it->gauge->hover(at).area) {
            local = at;
            return &*it;
        }
    }
    return nullptr;
}

Fact mouse_result(const panelhost::MouseAction& action) {
    switch (action.kind) {
        case panelhost::MouseAction::Kind::nothing: return "nothing";
        case panelhost::MouseAction::Kind::key_event: return "key event";
        case panelhost::MouseAction::Kind::mouse_function: return "mouse function";
    }
    return {};
}

}  // namespace

int compose_panel(const Options& options) {
    const std::filesystem::path panel_path(options.panel_path);
    PanelWindow window;
    try {
        window = read_panel_window(panel_path, options.window);
    } catch (const PanelError& error) {
        return fail(exit_bad_module, error.what());
    }
    const std::filesystem::path folder =
        options.gauges_folder ? std::filesystem::path(*options.gauges_folder) : panel_path.parent_path();

    panelhost::Host host;
    std::vector<PanelGauge> gauges;
    try {
        gauges = open_gauges(host, window, folder.empty() ? "." : folder, panel_path.filename().string());
    } catch (const PanelError& error) {
        return fail(exit_bad_module, error.what());
    }

    Fact report = Fact::record();
    report.add("panel", options.panel_path);
    report.add("window", options.window);
    report.add("width", std::int64_t{window.size.x});
    report.add("height", std::int64_t{window.size.y});
    Fact& placed = report.add("gauges", Fact::list());
    Fact& actions = report.add("mouse_actions", Fact::list());
    try {
        if (options.electrics_failed) host.failures().fail(FailureSystem::panel_electrics);
        set_tokens(host.tokens(), options.tokens);
        for (const PanelGauge& entry : gauges) {
            entry.gauge->set_night(options.night);
            entry.gauge->install();
            entry.gauge->initialize();
        }
        for (int i = 0; i < options.updates; ++i) {
            for (const PanelGauge& entry : gauges) {
                entry.gauge->update();
                entry.gauge->generate(static_cast<std::uint32_t>(i));
            }
        }
        for (const MouseStep& step : options.mouse_actions) {
            const PIXPOINT point{step.point.x, step.point.y};
            Fact& action = actions.push(Fact::record());
            action.add("action", step.kind == MouseStep::click ? "click" : "drag");
            action.add("x", std::int64_t{point.x});
            action.add("y", std::int64_t{point.y});
            PIXPOINT local{};
            const PanelGauge* under = gauge_under(gauges, point, local);
            if (!under) {
                action.add("gauge", Fact());
                action.add("result", "nothing");
                continue;
            }
            const panelhost::MouseAction result =
                step.kind == MouseStep::click ? under->gauge->click(local) : under->gauge->drag(local);
            action.add("gauge", under->placed->gauge);
            action.add("line", std::int64_t{under->placed->line});
            action.add("result", mouse_result(result));
        }
        if (options.hover) {
            const PIXPOINT point{options.hover->x, options.hover->y};
            Fact& hover = report.add("hover", Fact::record());
            hover.add("x", std::int64_t{point.x});
            hover.add("y", std::int64_t{point.y});
            PIXPOINT local{};
            const PanelGauge* under = gauge_under(gauges, point, local);
            hover.add("gauge", under ? Fact(under->placed->gauge) : Fact());
            const panelhost::Hover shown = under ? under->gauge->hover(local) : panelhost::Hover{};
            hover.add("cursor_name", cursor_name(shown.cursor));
            hover.add("help_id", panelhost::hex(shown.help_id));
        }

        panelhost::Pixels picture = panelhost::blank_picture(window.size.x, window.size.y);
        if (window.background) std::fill(picture.rgba.begin(), picture.rgba.end(), *window.background);
        for (const PanelGauge& entry : gauges) {
            entry.gauge->draw();
            const panelhost::Pixels& drawn = entry.gauge->picture();
            panelhost::Sprite(drawn).draw(picture, entry.placed->position.x, entry.placed->position.y);
            Fact& fact = placed.push(Fact::record());
            fact.add("line", std::int64_t{entry.placed->line});
            fact.add("module", entry.placed->module);
            fact.add("gauge", entry.placed->gauge);
            fact.add("x", std::int64_t{entry.placed->position.x});
            fact.add("y", std::int64_t{entry.placed->position.y});
            fact.add("width", std::int64_t{drawn.width});
            fact.add("height", std::int64_t{drawn.height});
            fact.add("scale", entry.gauge->scale());
        }
        if (options.png_path) panelhost::write_png(*options.png_path, picture);
        for (const PanelGauge& entry : gauges) entry.gauge->kill();
    } catch (const panelhost::HostError& error) {
        return fail(exit_run_failed, error.what());
    }

    Fact& events = report.add("key_events", Fact::list());
    for (const panelhost::KeyEvent& event : host.journal().key_events()) {
        Fact& fact = events.push(Fact::record());
        fact.add("event", panelhost::hex(event.event));
        fact.add("value", std::int64_t{static_cast<std::int32_t>(event.value)});
    }
    if (options.json) {
        JsonWriter json;
        report.write_json(json);
        std::fputs(json.text().c_str(), stdout);
    }
    return exit_ok;
}

}  // namespace gaugehost
