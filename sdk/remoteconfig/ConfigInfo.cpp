/*
 * Reads a configuration text as a number without throwing.
 */
#include "sdk/remoteconfig/ConfigInfo.h"

#include <charconv>

namespace Sdk::RemoteConfig {

std::optional<std::int64_t> ConfigValue::LongValue() const {
    if (source == ValueSource::Static)
        return 0;
    std::int64_t value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(begin, end, value);
    // "12" gives 12; "12ms", " 12", "+12" and numbers beyond 64 bits give nothing.
    if (text.empty() || ec != std::errc() || at != end)
        return std::nullopt;
    return value;
}

} // namespace Sdk::RemoteConfig
