#include "opening.h"

#include <cstdint>

#include "base/error.h"
#include "panel/panel.h"
#include "pe/pe_file.h"

namespace gaugeview {

using panelhost::Session;

namespace {

// Of the journal and the timeline, the viewer shows the latest key events alone.
constexpr panelhost::Keeping kept_for_the_side_panel{.journal_calls = 0,
                                                     .journal_key_events = 0,
                                                     .timeline = key_events_listed,
                                                     .timeline_end = panelhost::KeptEnd::latest};

}  // namespace

std::optional<std::string> too_large(const Shown& shown, int scale) {
    if (!shown.window) return std::nullopt;
    const std::optional<std::string> error = panelhost::too_large_to_draw(std::int64_t{shown.window->size.x} * scale,
                                                                           std::int64_t{shown.window->size.y} * scale);
    if (!error) return std::nullopt;
    return "scale " + std::to_string(scale) + ": " + *error;
}

std::optional<std::string> read_request(const ViewRequest& request, Shown& shown) {
    shown = {.request = request};
    if (request.panel) {
        try {
            shown.window = gaugehost::read_panel_window(request.path, request.window);
        } catch (const gaugehost::PanelError& error) {
            return error.what();
        }
        return std::nullopt;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(request.path, error)) return std::nullopt;
    try {
        panelhost::PeFile::read(request.path);
    } catch (const panelhost::HostError& refused) {
        return panelhost::not_a_gauge_module(request.path.string(), refused.what());
    }
    return std::nullopt;
}

Opened open_session(const Shown& shown, const Controls& controls, const Session* carried) {
    Opened opened;
    const ViewRequest& request = shown.request;
    try {
        if (shown.window) {
            opened.session = std::make_unique<Session>(gaugehost::panel_look(*shown.window, controls.scale),
                                                        kept_for_the_side_panel);
            gaugehost::open_panel(*opened.session, *shown.window,
                                  gaugehost::modules_folder(request.gauges_folder, request.path),
                                  request.path.filename().string(), controls.scale);
        } else {
            opened.session = std::make_unique<Session>(panelhost::PanelLook{}, kept_for_the_side_panel);
            opened.session->open({.module = request.path, .gauge = request.gauge, .scale = double(controls.scale)});
        }
    } catch (const gaugehost::PanelError& error) {
        opened.error = error.what();
    } catch (const panelhost::HostError& error) {
        opened.error = error.what();
    }
    if (opened.error) {
        if (opened.session) opened.session->unload();
        opened.session.reset();
        return opened;
    }
    Session& session = *opened.session;
    session.set_on_misuse(panelhost::OnMisuse::close_gauge);
    if (carried) session.carry_on_from(*carried);
    if (controls.electrics_failed) session.fail(FailureSystem::panel_electrics);
    session.set_night(controls.night);
    session.install();
    session.compose();
    return opened;
}

}  // namespace gaugeview
