/*
 * Runs the checks cheapest first and stops at the first failure, whose text PackDownload::Install
 * logs before deleting the download. The file is read twice, once to hash it and once into memory
 * to parse it. CheckFile changes nothing on disk, so the installed pack stays in use until the
 * caller commits the new one.
 */
#include "src/packs/PackCheck.h"

#include "common/ContentPack.h"
#include "common/Hex.h"
#include "engine/os/AtomicFile.h"
#include "kit/core/LoadingManager.h"
#include "src/core/crypto/CryptoError.h"
#include "src/core/crypto/OpenSsl.h"

#include <algorithm>
#include <cctype>

namespace Tovaro::MyAsstesBundle::PackCheck {

namespace Pack = Common::ContentPack;

namespace {

std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

Engine::Result<void> CheckFile(const std::filesystem::path& file, const std::string& packName,
                               const PackExpectation& expected) {
    using R = Engine::Result<void>;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec)
        return R::Fail("the download " + file.string() + " cannot be read");
    if (expected.size > 0 && size != expected.size)
        return R::Fail("the download holds " + std::to_string(size) + " bytes, the server stated " +
                       std::to_string(expected.size));
    if (!expected.sha256.empty()) {
        std::string digest;
        // A hashing error becomes an ordinary failure here, so Install still reaches its cleanup.
        try {
            const auto bytes = OpenSsl::Sha256File(file);
            digest = Common::Hex::Encode(bytes, Common::Hex::Case::Lower);
        } catch (const CryptoError& error) {
            return R::Fail(error.what());
        }
        // Encode yields lower case, so only the stated digest needs lowering; a server may state
        // it in capitals.
        if (digest != Lower(expected.sha256))
            return R::Fail("the download's SHA-256 " + digest + " is not the one the server stated, " +
                           expected.sha256);
    }
    auto bytes = Engine::AtomicFile::Read(file, Pack::kMaxPackBytes);
    if (!bytes)
        return R::Fail(bytes.ErrorText());
    auto pack = Pack::Pack::Read(std::string(bytes->begin(), bytes->end()));
    if (!pack)
        return R::Fail("the download is not a sound pack: " + pack.ErrorText());
    // Packs other than the level pack are done once their container parses.
    if (packName != Pack::kLevelsPack)
        return {};
    int levels = 0;
    for (const auto& [name, slot] : pack->Entries()) {
        if (slot.kind != Pack::EntryKind::Level)
            continue;
        const auto number = Pack::LevelNumberOf(name);
        if (!number)
            return R::Fail("the level entry '" + name + "' is not named Level_<n>");
        const auto load = Kit::LoadingManager::LoadFromText(*pack->Find(name, slot.kind), name);
        if (!load.ok())
            return R::Fail("the pack's " + load.errors.front().Text());
        ++levels;
    }
    // Without this, a pack with no level entries would skip the whole loop and replace a playable
    // one.
    if (levels == 0)
        return R::Fail("the level pack holds no level");
    return {};
}

} // namespace Tovaro::MyAsstesBundle::PackCheck
