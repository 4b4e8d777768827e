#include "base/token_store.h"

#include <cstring>

namespace panelhost {

void TokenStore::set(std::uint32_t token, double value) {
    TokenSetting setting{.raw = false};
    setting.value.number = value;
    settings_[token] = setting;
}

void TokenStore::set_raw(std::uint32_t token, const std::array<std::uint8_t, 8>& bytes) {
    TokenSetting setting{.raw = true};
    std::memcpy(setting.value.bytes, bytes.data(), bytes.size());
    settings_[token] = setting;
}

void TokenStore::set(const TokenGiven& given) {
    if (!given.raw) {
        set(given.token, given.number);
        return;
    }
    std::array<std::uint8_t, 8> bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(given.bytes >> (8 * i));
    set_raw(given.token, bytes);
}

TOKEN_VALUE TokenStore::value(std::uint32_t token) const {
    auto found = settings_.find(token);
    if (found != settings_.end()) return found->second.value;
    TOKEN_VALUE zero;
    std::memset(&zero, 0, sizeof zero);
    return zero;
}

}  // namespace panelhost
