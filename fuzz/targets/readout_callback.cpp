// Fuzz target: a string's readout callback, given every 64-bit float. Its text buffer holds
// exactly the string's characters and the terminator, on the heap, so that the address
// sanitizer stops any write past it.
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz_input.h"
#include "gauge_contracts.h"
#include "target_function.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ELEMENT_STRING& readout = fuzz::target_record(fuzz::gauge_functions().strings, "readout callbacks");

    const double value = fuzz::decode<double>(data, size);
    const std::size_t buffer_size = readout.max_characters + 1u;
    const auto buffer = std::make_unique<char[]>(buffer_size);
    std::memset(buffer.get(), 0xcc, buffer_size);
    readout.text = buffer.get();
    const double result = readout.readout_callback(value);
    readout.text = nullptr;
    fuzz::require(gaugetest::check_readout(value, result, {buffer.get(), buffer_size}, gaugetest::FloatReturn::exact));
    return 0;
}
