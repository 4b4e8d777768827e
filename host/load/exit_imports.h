// The ends of the process and of the thread that a module imports (ExitProcess, ExitThread,
// TerminateProcess of its own process), pointed at the host's own functions in the module's
// import address table as it loads: called inside a call of the host's, they abandon that
// call as a misuse, since the host would end with it; called on a thread of the module's
// own, ExitThread ends that thread, and the others end the run with the host's last words.
// An end on the host's thread that gets past these (a function looked up by name, DllMain's,
// which runs before the table is changed) is told as the process ends (module_call).
#pragma once

namespace panelhost {

// `module`: the loaded module's handle. Each slot of its import address tables that the
// loader filled with one of these functions of kernel32 or kernelbase, by name or by
// ordinal, is replaced.
void hold_back_exits(void* module);

}  // namespace panelhost
