/*
 * Carries out a run plan on a session's gauges and turns the way it ended into a RunOutput. An
 * error thrown by the run and a module fault noticed after it both go through stopped, which tells
 * the failure on standard error at once. The JSON or the summary is only gathered here; the caller
 * passes it to print_output when it wants it printed, and hands tokens_read to warn_unread_tokens.
 */
#include "gauge_run.h"

#include <cstdio>

#include "facts/shapes.h"

namespace gaugehost {

RunOutput run_gauges(panelhost::Session& session, const panelhost::RunPlan& plan, bool json, Report& report) {
    const panelhost::Journal& journal = session.host().journal();
    try {
        panelhost::run(session, plan, report);
    } catch (const panelhost::HostError& error) {
        return stopped(error.what(), json, &report, &journal);
    }
    // A failure at unload (in a module's deinit, say) is told there as the run's, unless the
    // gauges it closed tell it already.
    if (panelhost::module_faulted() && report.closed_problems().empty()) {
        return stopped(panelhost::module_failure(), json, &report, &journal);
    }
    RunOutput output{.tokens_read = report.tokens_read(), .completed = true};
    for (const std::string& line : report.cut_short(journal)) warn(line);
    if (json) {
        output.json = report.finish(journal);
    } else if (!plan.png_path) {
        output.summary = report.summary(journal);
    }
    return output;
}

// A report must come with its journal, which is dereferenced to finish it. With no report, the
// JSON is a bare output root with the error added.
RunOutput stopped(const std::string& failure, bool json, const Report* report, const panelhost::Journal* journal) {
    RunOutput output{.exit_code = fail(exit_run_failed, failure)};
    if (json) {
        output.json = report ? report->finish(*journal) : panelhost::output_root();
        output.json->add("error", failure);
    }
    return output;
}

void print_output(const RunOutput& output) {
    if (output.json) {
        std::fputs(output.json->json().c_str(), stdout);
    } else {
        std::fputs(output.summary.c_str(), stdout);
    }
}

void warn_unread_tokens(const panelhost::RunPlan& plan, const std::set<std::uint32_t>& read) {
    // A set, so that a token given twice is warned of once, and the warnings come in ascending
    // order.
    std::set<std::uint32_t> given;
    for (const panelhost::TokenGiven& token : plan.tokens) given.insert(token.token);
    for (std::uint32_t token : given) {
        if (!read.contains(token)) warn("token " + std::to_string(token) + ": no gauge of this run reads it");
    }
}

void print_facts(const Fact& facts, bool json) { std::fputs((json ? facts.json() : facts.text()).c_str(), stdout); }

}  // namespace gaugehost
