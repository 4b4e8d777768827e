/*
 * Compares one field of a raw record with its expectation and puts each mismatch into a line of
 * text. field_differences builds a Check and visits the expectation variant, so the operator()
 * overload for the held alternative does the comparing and collects what differs. width visits the
 * same variant through Width to tell how many of the record's bytes the field takes up. The caller
 * must already know that the record itself is readable, while tables that a field points to are
 * tested here before they are read.
 */
#include "field_checks.h"

#include <bit>
#include <cstring>

#include "base/text_format.h"

namespace layout {

namespace {

using panelhost::hex;
using panelhost::number;

std::string pair_text(FailurePair pair) {
    std::string text = "(";
    return text.append(std::to_string(pair.system)).append(", ").append(std::to_string(pair.action)).append(")");
}

std::string point_text(std::int32_t x, std::int32_t y, double value) {
    std::string text = "(";
    return text.append(std::to_string(x)).append(", ").append(std::to_string(y)).append(") value ").append(number(value));
}

std::string quoted(std::string_view text) {
    std::string quoted = "\"";
    return quoted.append(text).append("\"");
}

// Unlike ==, this also takes two NaNs with the same bits as equal.
bool same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Checks one field of one record, collecting what differs.
class Check {
  public:
    // The four bytes at the offset are read as a pointer whatever the expectation is, so they must
    // be readable even for a narrower field.
    Check(const RawModule& module, RawRecord record, const Field& field)
        : module_(module), record_(record), field_(field), where_(field.what + " at " + hex(field.offset)),
          pointer_(record.pointer(field.offset)) {}

    // Moves the list out, so it can be called only on a Check that is being given up.
    std::vector<std::string> differences() && { return std::move(differences_); }

    void operator()(const Bytes& expected) {
        // Width 2 gives (1 << 16) - 1 = 0xFFFF. Width 8 has its own case because shifting a 64-bit
        // value by 64 is undefined.
        const std::uint64_t mask = expected.width == 8 ? ~0ull : (1ull << (8 * expected.width)) - 1;
        // Starting from zero leaves the bytes above the field's width clear, and the little-endian
        // copy fills the low ones. The width must not exceed these 8 bytes.
        std::uint64_t got = 0;
        std::memcpy(&got, reinterpret_cast<const void*>(record_.address() + field_.offset), expected.width);
        if (got != (expected.value & mask)) differ(hex(got), hex(expected.value & mask));
    }
    void operator()(const Float& expected) {
        const double got = record_.f64(field_.offset);
        if (!same_bits(got, expected.value)) differ(number(got), number(expected.value));
    }
    void operator()(const Text& expected) {
        std::string got(expected.size, '\0');
        std::memcpy(got.data(), reinterpret_cast<const void*>(record_.address() + field_.offset), expected.size);
        std::string padded(expected.text);
        // The whole field is compared, not just the text: "Arial" in a field of 8 bytes must be
        // followed by three zeros, so leftovers after the terminator count as a difference.
        padded.resize(expected.size, '\0');
        // c_str() cuts the shown text at its first zero, so a difference further on is only hinted
        // at in the message.
        if (got != padded) differ(quoted(got.c_str()) + " and what follows it", quoted(expected.text) + " then zeros");
    }
    void operator()(const Code&) {
        // Any address in a code section passes, since the expectation names no particular
        // function.
        if (!module_.holds_code(pointer_)) differ(hex(pointer_), "a function in the module's code");
    }
    void operator()(const OwnGaugeHeader&) {
        const std::uintptr_t header = module_.gauge_header().address();
        if (pointer_ != header) differ(hex(pointer_), "the gauge header at " + hex(header));
    }
    void operator()(const FailureList& expected) {
        // The length comes from the expected pairs, not from a search for the closing pair: three
        // pairs need 3 * 8 = 24 bytes in the module before the first is read.
        if (!reachable(expected.pairs.size() * abi::failure::size)) return;
        for (std::size_t i = 0; i < expected.pairs.size(); ++i) {
            const RawRecord pair(pointer_ + i * abi::failure::size);
            const FailurePair got{pair.u32(abi::failure::system), pair.u32(abi::failure::action)};
            if (got.system != expected.pairs[i].system || got.action != expected.pairs[i].action) {
                differ("pair " + std::to_string(i) + " " + pair_text(got), pair_text(expected.pairs[i]));
            }
        }
    }
    void operator()(const Nonlinearity& expected) {
        if (!reachable(expected.points.size() * abi::nonlinearity::size)) return;
        for (std::size_t i = 0; i < expected.points.size(); ++i) {
            const RawRecord entry(pointer_ + i * abi::nonlinearity::size);
            const ScalePoint& point = expected.points[i];
            // The point is nested in the entry, so its offsets add up: y lies at 0 + 4, ahead of
            // the value at 8 and the angle at 16.
            const std::int32_t x = entry.i32(abi::nonlinearity::point + abi::point::x);
            const std::int32_t y = entry.i32(abi::nonlinearity::point + abi::point::y);
            const double value = entry.f64(abi::nonlinearity::value);
            // Read as bits so that an angle of -0.0, which has its sign bit set, fails as well.
            const std::uint64_t angle = entry.u64(abi::nonlinearity::angle);
            if (x != point.x || y != point.y || !same_bits(value, point.value) || angle != 0) {
                differ("point " + std::to_string(i) + " " + point_text(x, y, value) + " angle bits " + hex(angle),
                       point_text(point.x, point.y, point.value) + " angle 0");
            }
        }
    }

  private:
    void differ(const std::string& got, const std::string& expected) {
        differences_.push_back(where_ + ": got " + got + ", expected " + expected);
    }
    // A pointer found in a record is followed only into the module.
    bool reachable(std::size_t size) {
        // On failure the bad pointer becomes the field's one difference and the caller returns
        // without reading through it.
        if (module_.holds(pointer_, static_cast<std::uint32_t>(size))) return true;
        differences_.push_back(where_ + " points to " + hex(pointer_) + ", outside the module");
        return false;
    }

    // The module and the field are held by reference and must outlive the Check.
    const RawModule& module_;
    RawRecord record_;
    const Field& field_;
    std::string where_;
    // Means something only to the overloads that expect a pointer; for Bytes, Float and Text it is
    // just the field's raw bytes.
    std::uintptr_t pointer_;
    std::vector<std::string> differences_;
};

struct Width {
    std::uint32_t operator()(const Bytes& bytes) const { return bytes.width; }
    std::uint32_t operator()(const Float&) const { return 8; }
    std::uint32_t operator()(const Text& text) const { return text.size; }
    // Catches the alternatives without an overload of their own. For a failure list or
    // nonlinearity table it counts the pointer in the record, not the table behind it. A new
    // alternative that isn't a pointer needs its own overload, or it will silently count as 4.
    std::uint32_t operator()(const auto&) const { return 4; }  // a pointer
};

}  // namespace

std::uint32_t width(const Field& field) { return std::visit(Width{}, field.expected); }

std::vector<std::string> field_differences(const RawModule& module, RawRecord record, const Field& field) {
    Check check(module, record, field);
    std::visit([&](const auto& expected) { check(expected); }, field.expected);
    return std::move(check).differences();
}

Field u8(std::string what, abi::Offset at, std::uint8_t value) { return {std::move(what), at, Bytes{1, value}}; }
Field u16(std::string what, abi::Offset at, std::uint16_t value) { return {std::move(what), at, Bytes{2, value}}; }
Field u32(std::string what, abi::Offset at, std::uint32_t value) { return {std::move(what), at, Bytes{4, value}}; }
Field i32(std::string what, abi::Offset at, std::int32_t value) {
    // Going through uint32_t keeps the upper half zero, so -1 becomes 0xFFFFFFFF, and the braces
    // would reject a signed value as narrowing.
    return {std::move(what), at, Bytes{4, static_cast<std::uint32_t>(value)}};
}
Field f64(std::string what, abi::Offset at, double value) { return {std::move(what), at, Float{value}}; }
Field zero(std::string what, abi::Offset at, std::uint32_t width_bytes) {
    return {std::move(what), at, Bytes{width_bytes, 0}};
}
Field code(std::string what, abi::Offset at) { return {std::move(what), at, Code{}}; }

}  // namespace layout
