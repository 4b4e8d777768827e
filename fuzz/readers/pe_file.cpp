// The PE reader on any bytes: headers, sections, exports, imports, the resource walk and the
// check of the base relocation table. It may refuse the bytes with its one error type, never
// anything else, and reads nothing outside them.
#include <cstdint>
#include <vector>

#include "base/error.h"
#include "pe/pe_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const panelhost::PeFile file(std::vector<std::uint8_t>(data, data + size));
        file.is_dll();
        file.section_at(0x1000);
        // Each part is read on its own, so that a fault in one leaves the others read too.
        const auto read = [](auto&& part) {
            try {
                part();
            } catch (const panelhost::HostError&) {
            }
        };
        read([&] { file.export_directory_name(); });
        read([&] { file.exports(); });
        read([&] { file.imports(); });
        read([&] { file.resources(); });
        read([&] { file.check_base_relocations(); });
    } catch (const panelhost::HostError&) {
    }
    return 0;
}
