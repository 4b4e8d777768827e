// The end of the stack of the thread that calls module code, laid so that a module that runs
// it out is caught at any frame size up to the floor's.
//
// A thread's stack is committed from its top down to a guard page; below that page it is
// reserved only, and its last page is no access. A deep recursion whose frames are smaller
// than a page touches the guard page, and the system raises a stack overflow on the page
// it keeps for the handler. A frame larger than a page, of code built without stack probes
// (the __chkstk calls with which a compiler touches each page of a large frame, top down),
// steps over the guard page: into uncommitted memory or the no-access page, where the
// system finds no stack to report the fault on and ends the thread (under Wine: "stack
// overflow", exit code 1); or past the stack's end into whatever lies below it. So the
// floor: the whole stack committed, and its last floor_bytes above the no-access page made
// guard pages that the system keeps for the handler (SetThreadStackGuarantee). A frame of
// up to floor_bytes less the handler's need lands in the floor and is a stack overflow with
// room left below it to report it.
#pragma once

#include <cstddef>

namespace panelhost {

inline constexpr std::size_t stack_floor_bytes = 256 * 1024;

// Lays the floor on the calling thread's stack, or lays it again after an overflow used it.
// A stack too small for one is left as it is.
void lay_stack_floor();

}  // namespace panelhost
