/*
 * Compares a module's mouse-area records with expected entries, index by index, and gathers a line
 * for each field that differs. Fields are widened to unsigned 64-bit numbers first, so one compare
 * function serves enums, coordinates, flags and the yes-or-no question of a mouse function.
 */
#include "mouse_entries.h"

#include "base/text_format.h"

namespace gaugetest {

namespace {

void compare(std::vector<std::string>& differences, std::size_t entry, const char* field, std::uint64_t got,
             std::uint64_t expected) {
    if (got == expected) return;
    differences.push_back("entry " + std::to_string(entry) + ": " + field + " " + panelhost::hex(got) + ", expected " +
                          panelhost::hex(expected));
}

// Going through 32 bits prevents sign extension: -1 becomes 0xffffffff, not sixteen f digits.
std::uint64_t signed_word(std::int32_t value) { return static_cast<std::uint32_t>(value); }

}  // namespace

std::vector<std::string> mouse_entry_differences(const MOUSERECT* list, std::span<const AreaEntry> expected) {
    std::vector<std::string> differences;
    // The expected length alone bounds the loop, and it does not stop at an end entry in the list,
    // so the list must hold at least that many records.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const MOUSERECT& got = list[i];
        const AreaEntry& want = expected[i];
        compare(differences, i, "kind", static_cast<std::uint32_t>(got.kind), static_cast<std::uint32_t>(want.kind));
        compare(differences, i, "x", signed_word(got.x), signed_word(want.x));
        compare(differences, i, "y", signed_word(got.y), signed_word(want.y));
        compare(differences, i, "width", signed_word(got.width), signed_word(want.width));
        compare(differences, i, "height", signed_word(got.height), signed_word(want.height));
        compare(differences, i, "cursor", signed_word(static_cast<std::int32_t>(got.cursor)),
                signed_word(static_cast<std::int32_t>(want.cursor)));
        compare(differences, i, "help_id", got.help_id, want.help_id);
        compare(differences, i, "mouse_flags", got.mouse_flags, want.mouse_flags);
        compare(differences, i, "event_id", got.event_id, want.event_id);
        // Both sides are bools that widen to 0 or 1, so a missing function reads as 0 against 1.
        compare(differences, i, "has a mouse function", got.mouse_function != nullptr, want.calls_function);
        // AreaEntry has no member for this word; zero is required of each entry.
        compare(differences, i, "api_data", got.api_data, 0);
    }
    return differences;
}

}  // namespace gaugetest
