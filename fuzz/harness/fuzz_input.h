// A fuzz input read as the raw bytes of a record: every bit pattern of every field is
// reachable (for a 64-bit float each NaN payload, the infinities, subnormals and both zeros;
// a 32-bit integer in its low half). A short input leaves the rest zero; bytes past the
// record are not used.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace fuzz {

template <class Record>
Record decode(const std::uint8_t* data, std::size_t size) {
    static_assert(std::is_trivially_copyable_v<Record>);
    Record record{};
    std::memcpy(&record, data, std::min(size, sizeof record));
    return record;
}

}  // namespace fuzz
