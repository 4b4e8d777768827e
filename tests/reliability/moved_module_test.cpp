// Every built module loaded away from the place it is linked to lie, as ASLR or a taken
// address range makes the loader do: the loader applies the module's base relocations, and
// its records and routines work where it was put.
#include <gtest/gtest.h>

#include <windows.h>

#include "built_modules.h"
#include "installed_gauge.h"
#include "pe_header.h"

namespace {

TEST(MovedModules, RecordsPointIntoTheModuleWhereverTheLoaderPutsIt) {
    for (const auto& path : reliability::built_modules()) {
        SCOPED_TRACE(path.string());
        const gaugetest::PeHeader linked = gaugetest::read_pe_header(path);
        // Holding the module's own range makes the loader put it elsewhere; where the range is
        // in use already, the loader must do so anyway.
        void* held = VirtualAlloc(reinterpret_cast<void*>(std::uintptr_t{linked.image_base}), linked.image_size,
                                  MEM_RESERVE, PAGE_NOACCESS);
        {
            reliability::InstalledGauge gauge(path);  // runs the install routine
            const auto base = reinterpret_cast<std::uintptr_t>(gauge.module().handle());
            EXPECT_NE(base, linked.image_base);
            auto inside = [&](const void* p) { return reinterpret_cast<std::uintptr_t>(p) - base < linked.image_size; };
            const GAUGEHDR& header = *gauge.module().gauges().at(0);
            EXPECT_TRUE(inside(&header));
            EXPECT_TRUE(inside(header.gauge_name));
            EXPECT_TRUE(inside(reinterpret_cast<const void*>(header.update_routine)));
            EXPECT_EQ(gauge.root().header.gauge_header, &header);
            gauge.gauge().update();  // the update callbacks and the readout, through moved pointers
            gauge.gauge().draw();
        }
        if (held) VirtualFree(held, 0, MEM_RELEASE);
    }
}

}  // namespace
