/*
 * Compares two records in two passes, first field by field, then over the bytes no field covers,
 * and joins the differences into one string.
 */
#include "records.h"

#include <vector>

#include "base/text_format.h"

namespace gaugetest {

// Both spans must be equally long and every field must lie within them, as the offsets index both
// unchecked.
std::string differing_fields(std::span<const unsigned char> got, std::span<const unsigned char> expected,
                             std::span<const RecordField> fields) {
    std::string differences;
    const auto add = [&](const std::string& difference) {
        differences += (differences.empty() ? "" : "; ") + difference;
    };
    std::vector<bool> in_a_field(got.size(), false);
    for (const RecordField& field : fields) {
        // Marked before the comparison, so that equal fields are not taken for padding: fields at
        // 0 to 1 and 4 to 7 leave bytes 2 and 3.
        for (std::size_t i = field.offset; i < field.offset + field.size; ++i) in_a_field[i] = true;
        if (std::memcmp(got.data() + field.offset, expected.data() + field.offset, field.size) == 0) continue;
        add(std::string(field.name) + " at " + panelhost::hex(field.offset) + ": got " +
            field.text(got.data() + field.offset) + ", expected " + field.text(expected.data() + field.offset));
    }
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (in_a_field[i] || got[i] == expected[i]) continue;
        add("padding byte " + panelhost::hex(i) + ": got " + panelhost::hex(got[i]) + ", expected " +
            panelhost::hex(expected[i]));
    }
    return differences;
}

}  // namespace gaugetest
