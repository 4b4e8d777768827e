// A run of a session's open gauges, as the single-gauge command and each panel window run
// it: the run plan carried out, a run that stops told on standard error, and what the run
// prints gathered, so that a command of many windows prints them together.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "base/error.h"
#include "base/module_call.h"
#include "options.h"
#include "report.h"

namespace gaugehost {

struct RunOutput {
    int exit_code = exit_ok;
    std::optional<Fact> json;  // with --json: the report, or the error where the run stopped
    std::string summary;       // without --json and --png: the run's line
    std::set<std::uint32_t> tokens_read;
    bool completed = false;  // false: the run stopped part way
};

// Runs `plan` on the session's gauges, `report` watching.
RunOutput run_gauges(panelhost::Session& session, const panelhost::RunPlan& plan, bool json, Report& report);

// A run that stopped part way (a module's failure, a file that cannot be written): its
// error told, and with --json a report that says so, the run's as far as it went where
// there is one, so that standard output stays one JSON document.
RunOutput stopped(const std::string& failure, bool json, const Report* report = nullptr,
                  const panelhost::Journal* journal = nullptr);

// The JSON or the summary, whichever the output holds.
void print_output(const RunOutput& output);

// A warning for each token given that no gauge of the run reads.
void warn_unread_tokens(const panelhost::RunPlan& plan, const std::set<std::uint32_t>& read);

// The facts on standard output, as JSON or as text.
void print_facts(const Fact& facts, bool json);

}  // namespace gaugehost
