// The failure of a cipher operation (wrong key, damaged cipher text, missing OpenSSL provider), passed on to
// callers as an exception because the preference getters must not swallow it.
// Caught by callers with a fallback and tovaro ctl's commands, else by the engine's hook and routine guards.
#pragma once

#include <stdexcept>
#include <string>

namespace Tovaro {

class CryptoError : public std::runtime_error {
public:
    explicit CryptoError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Tovaro
