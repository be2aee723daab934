/*
 * Hashes a date-time text, a counter value and 16 random bytes, joined in that order, into one
 * hexadecimal text. The date-time source can be exchanged at run time, under a mutex.
 */
#include "src/core/crypto/HashUtilitys.h"

#include "common/Hex.h"
#include "engine/time/WallClock.h"
#include "src/core/crypto/OpenSsl.h"

#include <atomic>
#include <mutex>

namespace Tovaro {

namespace {

std::string LocalDateTimeText() {
    return Engine::WallClock::Now().ToString();
}

std::mutex sourceMutex;
std::function<std::string()>& Source() {
    static std::function<std::string()> source = LocalDateTimeText;
    return source;
}

std::atomic<std::uint64_t> counter{0};

} // namespace

void HashUtilitys::SetDateTimeSource(std::function<std::string()> source) {
    std::lock_guard lock(sourceMutex);
    // An empty function restores the default, so GenerateHash always has something to call.
    Source() = source ? std::move(source) : std::function<std::string()>(LocalDateTimeText);
}

std::string HashUtilitys::GenerateHash() {
    std::string input;
    {
        // The source runs while the lock is held; one that calls back into this class would block
        // itself.
        std::lock_guard lock(sourceMutex);
        input = Source()();
    }
    input += '|';
    // fetch_add gives each concurrent caller its own number without the lock.
    input += std::to_string(counter.fetch_add(1));
    input += '|';
    auto random = OpenSsl::RandomBytes(16);
    input.append(reinterpret_cast<const char*>(random.data()), random.size());
    auto digest = OpenSsl::Md5(std::span(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()));
    return Common::Hex::Encode(digest, Common::Hex::Case::Lower);
}

} // namespace Tovaro
