/*
 * Turns the server's reply into an offer the downloader can act on. From tests the version, link,
 * size and digest in that order, stops at the first that fails with an error naming the field, and
 * fills the offer only when all have passed.
 */
#include "src/packs/LevelPackOffer.h"

#include "common/ContentPack.h"
#include "common/Hex.h"

#include <algorithm>
#include <charconv>

namespace Tovaro::MyAsstesBundle {

namespace {

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

} // namespace

Engine::Result<LevelPackOffer> LevelPackOffer::From(const VerifyLevelsToDownload& reply,
                                                    std::int32_t installedVersion) {
    using R = Engine::Result<LevelPackOffer>;
    LevelPackOffer offer;
    const std::string& name = reply.file_name;
    // INT32_MAX, 2147483647, has ten digits, so longer names are out at once and ten digits always
    // fit the 64-bit version. "2147483648" passes here and is refused by the range test; "0" and
    // "012" fail on the leading zero.
    const bool digits = !name.empty() && name.size() <= 10 && name.front() != '0' &&
                        std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
    std::int64_t version = 0;
    if (digits)
        std::from_chars(name.data(), name.data() + name.size(), version);
    if (!digits || version > INT32_MAX)
        return R::Fail("file_name '" + name + "' is not a version code in decimal");
    // An equal version is refused as well: with 12 installed, "12" fails and "13" passes.
    if (version <= installedVersion)
        return R::Fail("file_name " + name + " is not above the installed version " +
                       std::to_string(installedVersion));
    const std::string& link = reply.link;
    const bool web = StartsWithNoCase(link, "https://") || StartsWithNoCase(link, "http://");
    // Refuses spaces, control characters and anything beyond ASCII. The unsigned char matters: as
    // a signed char, a byte above 0x7f would be negative.
    if (!web || link.size() > 2048 ||
        std::any_of(link.begin(), link.end(), [](unsigned char c) { return c <= ' ' || c >= 0x7f; }))
        return R::Fail("link '" + link.substr(0, 80) + "' is not an http(s) address");
    // The sign is tested before the cast, which would turn a negative size into a huge one.
    if (reply.size <= 0 || static_cast<std::uint64_t>(reply.size) > Common::ContentPack::kMaxPackBytes)
        return R::Fail("size " + std::to_string(reply.size) + " is not 1 to " +
                       std::to_string(Common::ContentPack::kMaxPackBytes) + " bytes");
    if (reply.sha256.size() != 64 ||
        !std::all_of(reply.sha256.begin(), reply.sha256.end(), Common::Hex::IsDigit))
        return R::Fail("sha256 is not 64 hex digits");
    offer.link = link;
    offer.version = static_cast<std::int32_t>(version);
    offer.expected.size = static_cast<std::uint64_t>(reply.size);
    offer.expected.sha256 = reply.sha256;
    // Digits in either case are accepted above; the offer always carries them in lower case.
    std::transform(offer.expected.sha256.begin(), offer.expected.sha256.end(), offer.expected.sha256.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return offer;
}

} // namespace Tovaro::MyAsstesBundle
