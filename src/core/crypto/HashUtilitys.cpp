#include "src/core/crypto/HashUtilitys.h"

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
    Source() = source ? std::move(source) : std::function<std::string()>(LocalDateTimeText);
}

std::string HashUtilitys::GenerateHash() {
    std::string input;
    {
        std::lock_guard lock(sourceMutex);
        input = Source()();
    }
    input += '|';
    input += std::to_string(counter.fetch_add(1));
    input += '|';
    auto random = OpenSsl::RandomBytes(16);
    input.append(reinterpret_cast<const char*>(random.data()), random.size());
    auto digest = OpenSsl::Md5(std::span(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()));
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (auto b : digest) {
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 15]);
    }
    return out;
}

} // namespace Tovaro
