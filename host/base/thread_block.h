// The calling thread's information block: its stack's bounds and the head of its chain of
// exception handler frames. Read at fs:0x18, where 32-bit Windows keeps its own address.
#pragma once

#include <windows.h>

namespace panelhost {

inline NT_TIB& thread_block() {
    NT_TIB* block = nullptr;
    asm("movl %%fs:0x18, %0" : "=r"(block));
    return *block;
}

}  // namespace panelhost
