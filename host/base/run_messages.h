// What the host tells the front end beside the errors of its calls: a misuse of a module's
// that the host set right and the run goes on from (a warning), and the last words of a run
// that module code has left no way to go on with (a call that never came back, a fault on a
// module's own thread, an exit of the process from module code), after which the process
// ends at once: no thread of it can be trusted to unwind.
#pragma once

#include <functional>
#include <string>

namespace panelhost {

// Who hears the warnings; by default standard error ("panel host: warning: ...").
void on_warning(std::function<void(const std::string& message)> hear);
void warn(const std::string& message);

// What the front end says before the process ends, and the exit code it ends with; by
// default the message on standard error and exit code 3.
void on_last_words(std::function<void(const std::string& message)> say, unsigned exit_code);
// Says the last words once, from whichever thread gets here first: the message and "; the
// run ends here". Then ends the process.
[[noreturn]] void end_run(const std::string& message);

}  // namespace panelhost
