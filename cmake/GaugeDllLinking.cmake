# gauge_dll_link_options(<target>)
#
# How a gauge DLL links, a module or a test's fixture alike: no C runtime and no start-up
# code (DllMain is the entry point), movable by the loader (ASLR), its data kept from running
# (DEP), and declared free of SEH handlers, as none is compiled in.
function(gauge_dll_link_options target)
  target_link_options(${target} PRIVATE
    -nostdlib -Wl,--entry,_DllMain@12 -Wl,--dynamicbase -Wl,--nxcompat -Wl,--no-seh)
endfunction()
