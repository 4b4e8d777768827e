// The simulator's variables as the host keeps them: one 8-byte value per token number, set
// either as a 64-bit float or as raw bytes (a gauge may read the low half as an integer).
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "host_records.h"

namespace panelhost {

struct TokenSetting {
    TOKEN_VALUE value;
    bool raw;  // set as bytes, not as a number
};

// A token's value as a run or a scenario gives it: a 64-bit float, or the eight stored bytes.
struct TokenGiven {
    std::uint32_t token;
    bool raw;             // the eight bytes are given as they are stored
    double number;        // when not raw
    std::uint64_t bytes;  // when raw: the eight bytes as one little-endian 64-bit number
};

class TokenStore {
  public:
    void set(const TokenGiven& given);
    void set(std::uint32_t token, double value);
    void set_raw(std::uint32_t token, const std::array<std::uint8_t, 8>& bytes);

    // What the host stores into a token record: all zero for a token never set.
    TOKEN_VALUE value(std::uint32_t token) const;
    const std::map<std::uint32_t, TokenSetting>& settings() const { return settings_; }

  private:
    std::map<std::uint32_t, TokenSetting> settings_;
};

}  // namespace panelhost
