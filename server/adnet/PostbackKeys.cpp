/*
 * Finds, creates and reads the JSON file that holds the three callback keys. LoadOrCreate writes a
 * file only when none exists and then goes through Load in either case, so new and old files pass
 * the same checks. Failures to open, write or validate the file come back as a Result, while a
 * lack of random bytes throws.
 */
#include "server/adnet/PostbackKeys.h"

#include "common/DataHome.h"
#include "common/Hex.h"

#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <array>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Server {

namespace {

constexpr size_t kKeyBytes = 32;

std::string FreshKey() {
    std::array<std::uint8_t, kKeyBytes> bytes{};
    // Only a return of 1 means the buffer was filled; going on after anything else could give a
    // key of zeros.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("no random bytes for a postback key");
    // 32 bytes become 64 hex characters, well over the 16 that Load demands.
    return Common::Hex::Encode(bytes, Common::Hex::Case::Lower);
}

Common::Result<void> WriteNew(const std::filesystem::path& path) {
    const nlohmann::json keys{{"adnet", FreshKey()}, {"offers", FreshKey()}, {"adgate", FreshKey()}};
    const std::string text = keys.dump(2) + "\n";
    // O_EXCL: two servers starting together keep the first file instead of each writing its own keys.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // An existing file counts as success because the caller reads whatever file is there next, so
    // both servers end up with the same keys.
    if (fd < 0)
        return errno == EEXIST ? Common::Result<void>{}
                               : Common::Result<void>::Fail("cannot create " + path.string());
    // A short write counts as a failure, and fsync has the keys on disk before they are used to
    // sign anything.
    const bool written =
        ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written)
        return Common::Result<void>::Fail("cannot write " + path.string());
    return {};
}

} // namespace

std::filesystem::path PostbackKeys::DefaultPath(const std::string& sqlitePath) {
    if (sqlitePath.empty() || sqlitePath == ":memory:")
        return Common::DataHome() / "postback-keys.json";
    // Made absolute first because a bare "game.db" has an empty parent path; the result names the
    // working directory at the time of the call.
    return std::filesystem::absolute(sqlitePath).parent_path() / "postback-keys.json";
}

Common::Result<PostbackKeys> PostbackKeys::Load(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in)
        return Common::Result<PostbackKeys>::Fail("cannot read the postback keys " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, broken JSON gives a discarded value, which is no object, so it ends in
    // the error below.
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    PostbackKeys keys;
    for (auto [name, field] : {std::pair{"adnet", &keys.adnet}, std::pair{"offers", &keys.offers},
                               std::pair{"adgate", &keys.adgate}}) {
        // The order matters: each test runs only when the one before it has shown that the access
        // is valid.
        if (!json.is_object() || !json.contains(name) || !json[name].is_string() ||
            json[name].get<std::string>().size() < 16)
            return Common::Result<PostbackKeys>::Fail(path.string() + ": \"" + name +
                                                      "\" is not a key of 16 characters or more");
        *field = json[name].get<std::string>();
    }
    return keys;
}

Common::Result<PostbackKeys> PostbackKeys::LoadOrCreate(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) {
        std::error_code ignored;
        // The error can be dropped because a missing directory makes the open in WriteNew fail,
        // and that is reported.
        std::filesystem::create_directories(path.parent_path(), ignored);
        if (auto made = WriteNew(path); !made)
            return Common::Result<PostbackKeys>::Fail(made.ErrorText());
    }
    return Load(path);
}

} // namespace Server
