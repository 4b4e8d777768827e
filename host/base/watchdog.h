// The watchdog on calls into module code. It is armed as the outermost call begins and
// disarmed as it ends; a call that outlasts the time limit is hung. The host cannot stop a
// thread where it stands, so the watchdog takes the loaded modules' code away
// (PAGE_NOACCESS): the hung thread faults at its next instruction of module code, at once
// where it loops in that code, or as it comes back from a system call, and the fault
// handler takes the call back as from any fault (lift_watchdog_trap), the code given back
// first; a thread of a module's own that meets the code taken away waits until it is given
// back. Unlike stopping the thread where it stands (SetThreadContext), this takes the call
// back only in the module's code, never inside a system call that holds a lock of the
// process's. A thread that does not come back to module code within as long again (blocked
// in a system call for good), or a hung call of the loader's (DllMain, which holds the
// loader's lock that every later load and thread start needs), leaves the host no thread to
// go on with: the watchdog ends the run (hung_for_good).
#pragma once

#include <cstdint>

#include "base/module_time_limit.h"

namespace panelhost {

// The time a call into module code may take, in seconds, from the next call on.
void set_module_time_limit(double seconds);
double module_time_limit();

// For the calls into module code (module_call). `hung_for_good` runs on the watchdog's
// thread when a call can be taken back no more; `loader`: the call is the loader's.
void arm_watchdog(bool loader, void (*hung_for_good)(bool loader));
void disarm_watchdog();

// On any thread, for an access at `address` that faulted: whether the watchdog's taking of
// module code made it fault.
bool watchdog_trap_holds(std::uintptr_t address);
// Gives the code back, for the thread of the call, which then takes the call back.
void lift_watchdog_trap();
// For any other thread that met the trap: waits until the code is given back.
void wait_out_watchdog_trap();

}  // namespace panelhost
