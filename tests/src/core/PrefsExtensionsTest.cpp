#include "src/core/PrefsExtensions.h"

#include "src/core/Crypt.h"
#include "src/core/ValueCipher.h"
#include "src/core/crypto/Base64.h"
#include "src/core/crypto/CryptoError.h"
#include "tests/support/LocalDataFixture.h"

using Engine::PlayerPrefs;
using Tovaro::PrefsExtensions;

namespace {

// No member is 0 and the numbers have gaps, so a default of zero would show up as wrong and 4 can
// serve as a value without a name.
enum class Mode : int { Easy = 2, Normal = 5, Hard = 9 };

struct UserPix {
    std::string pixKey;
    int amount = 0;
    bool operator==(const UserPix&) const = default;
    // Becomes the key suffix: "DataPix" is stored under "DataPix_Tovaro.Pix.UserPix", so changing
    // this text would orphan saved entries.
    static constexpr std::string_view FullName = "Tovaro.Pix.UserPix";
    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("pixKey", &UserPix::pixKey),
                               Engine::MakeField("amount", &UserPix::amount));
    }
};

} // namespace

// Stands outside the unnamed namespace because a template can be specialised only in a scope that
// encloses it, and it must come before the first use of GetEnum<Mode>.
template <> struct Engine::EnumNames<Mode> {
    static constexpr std::array values{std::pair{Mode::Easy, "Easy"}, std::pair{Mode::Normal, "Normal"},
                                       std::pair{Mode::Hard, "Hard"}};
};

class PrefsExtensionsTest : public LocalDataFixture {};

TEST_F(PrefsExtensionsTest, ObfuscatedIntegerHidesKeyAndValue) {
    EXPECT_EQ(PrefsExtensions::GetIntEncrypty("ZarlePoints", 0), 0);
    PrefsExtensions::SetIntEncrypty("ZarlePoints", 150);
    EXPECT_EQ(PrefsExtensions::GetIntEncrypty("ZarlePoints", 0), 150);
    EXPECT_FALSE(PlayerPrefs::HasKey("ZarlePoints_IntEncrypty"));
    EXPECT_FALSE(PlayerPrefs::HasKey("ZarlePoints"));
    // Crypt must give the same result for the same key each time, or a stored entry could not be
    // found again. ValueCipher, used for the value, gives a different text on each call.
    const auto storeKey = Tovaro::Crypt::Encrypt("ZarlePoints_IntEncrypty");
    ASSERT_TRUE(PlayerPrefs::HasKey(storeKey));
    auto bytes = Tovaro::Base64::Decode(PlayerPrefs::GetString(storeKey));
    ASSERT_TRUE(bytes);
    // The smallest stored value is a 32-byte salt, a 32-byte vector and one 32-byte cipher block,
    // 96 bytes together. "150" is 3 bytes, so one padded block holds it.
    EXPECT_GE(bytes->size(), 96u);
    EXPECT_EQ((bytes->size() - 64) % 32, 0u);
    EXPECT_EQ(Tovaro::ValueCipher::Decrypt(PlayerPrefs::GetString(storeKey)), "150");
}

TEST_F(PrefsExtensionsTest, SameValueTwiceStoresDifferentTexts) {
    PrefsExtensions::SetIntEncrypty("ZarlePoints", -42);
    const auto key = Tovaro::Crypt::Encrypt("ZarlePoints_IntEncrypty");
    auto first = PlayerPrefs::GetString(key);
    PrefsExtensions::SetIntEncrypty("ZarlePoints", -42);
    EXPECT_NE(PlayerPrefs::GetString(key), first);
    EXPECT_EQ(PrefsExtensions::GetIntEncrypty("ZarlePoints", 0), -42);
    // The replaced text can still be read, since each stored text carries the salt and vector it
    // was made with.
    EXPECT_EQ(Tovaro::ValueCipher::Decrypt(first), "-42");
}

TEST_F(PrefsExtensionsTest, ObfuscatedTextAndFloat) {
    EXPECT_EQ(PrefsExtensions::GetStringEncrypty("Name"), "");
    PrefsExtensions::SetStringEncrypty("Name", "Jo\xC3\xA3o");
    EXPECT_EQ(PrefsExtensions::GetStringEncrypty("Name"), "Jo\xC3\xA3o");
    // 0.5, 0.25 and 1.75 are exact in binary, so the floats can be compared with plain equality.
    EXPECT_EQ(PrefsExtensions::GetFloatEncrypty("Volume", 0.5f), 0.5f);
    PrefsExtensions::SetFloatEncrypty("Volume", 0.25f);
    EXPECT_EQ(PrefsExtensions::GetFloatEncrypty("Volume", 0.5f), 0.25f);
    // The text follows the device culture: Brazilian Portuguese writes a decimal comma and reads it back.
    Engine::Culture::SetCurrent(Engine::Culture::PtBR());
    PrefsExtensions::SetFloatEncrypty("Volume", 1.75f);
    EXPECT_EQ(PrefsExtensions::GetStringEncrypty("Volume_FloatEncrypty"), "1,75");
    EXPECT_EQ(PrefsExtensions::GetFloatEncrypty("Volume", 0), 1.75f);
}

TEST_F(PrefsExtensionsTest, DamagedObfuscatedEntriesAreErrorsNotDefaults) {
    struct Case {
        const char* name;
        std::string stored;
    };
    // The first text has a character outside the Base64 alphabet. The second decodes to 64 bytes,
    // which is a salt and a vector with no cipher block after them. The third is well formed but
    // was made with another key.
    const Case cases[] = {
        {"damaged Base64", "abc$"},
        {"short cipher", Tovaro::Base64::Encode(std::vector<std::uint8_t>(64, 1))},
        {"wrong pass phrase", Tovaro::ValueCipher::Encrypt("7", "not the pass phrase")},
    };
    const auto key = Tovaro::Crypt::Encrypt("Points_IntEncrypty");
    for (const auto& c : cases) {
        PlayerPrefs::SetString(key, c.stored);
        // Either exception will do: CryptoError when deciphering fails, PrefsFormatError when the
        // deciphered text is not a number. Returning normally is accepted for the wrong pass
        // phrase alone.
        try {
            int value = PrefsExtensions::GetIntEncrypty("Points", 11);
            // A wrong pass phrase passes the padding check about once in 256 keys; the text is then garbage.
            EXPECT_STREQ(c.name, "wrong pass phrase") << value;
        } catch (const Tovaro::CryptoError&) {
        } catch (const Tovaro::PrefsFormatError&) {
        }
    }
    // These two decipher correctly, so the failure comes from reading the number: "12x" has a
    // trailing letter, and 2147483648 is one above the largest 32-bit int.
    PlayerPrefs::SetString(key, Tovaro::ValueCipher::Encrypt("12x"));
    EXPECT_THROW(PrefsExtensions::GetIntEncrypty("Points", 11), Tovaro::PrefsFormatError);
    PlayerPrefs::SetString(key, Tovaro::ValueCipher::Encrypt("2147483648"));
    EXPECT_THROW(PrefsExtensions::GetIntEncrypty("Points", 11), Tovaro::PrefsFormatError);
    // An entry with no text counts as unset, so the default 11 comes back instead of an exception.
    PlayerPrefs::SetString(key, "");
    EXPECT_EQ(PrefsExtensions::GetIntEncrypty("Points", 11), 11);
}

TEST_F(PrefsExtensionsTest, Enumerations) {
    EXPECT_EQ(PrefsExtensions::GetEnum<Mode>("Mode"), Mode::Easy); // the lowest value, not the first declared
    EXPECT_EQ(PrefsExtensions::GetEnum<Mode>("Mode", Mode::Hard), Mode::Hard);
    PrefsExtensions::SetEnum("Mode", Mode::Normal);
    EXPECT_EQ(PlayerPrefs::GetString("Mode_Enum"), "Normal");
    EXPECT_EQ(PrefsExtensions::GetEnum<Mode>("Mode"), Mode::Normal);
    // A value without a name is stored as its number and reads back as the same unnamed value, not
    // as the default.
    PrefsExtensions::SetEnum("Mode", static_cast<Mode>(4));
    EXPECT_EQ(PlayerPrefs::GetString("Mode_Enum"), "4");
    EXPECT_EQ(PrefsExtensions::GetEnum<Mode>("Mode", Mode::Hard), static_cast<Mode>(4));

    struct Case {
        const char* stored;
        bool readable;
        Mode value;
    };
    // Readable text is an exact name or a whole number. Different case, an unknown name and
    // trailing characters are all refused.
    const Case cases[] = {{"Hard", true, Mode::Hard},
                          {"9", true, Mode::Hard},
                          {"hard", false, Mode::Easy},
                          {"Removed", false, Mode::Easy},
                          {"9x", false, Mode::Easy}};
    for (const auto& c : cases) {
        PlayerPrefs::SetString("Mode_Enum", c.stored);
        // Given a default, unreadable text yields that default; without one, the same text throws.
        // Normal serves as the default because no readable row produces it, so the two outcomes
        // cannot be confused.
        EXPECT_EQ(PrefsExtensions::GetEnum<Mode>("Mode", Mode::Normal), c.readable ? c.value : Mode::Normal)
            << c.stored;
        if (c.readable)
            EXPECT_EQ(PrefsExtensions::GetEnum<Mode>("Mode"), c.value) << c.stored;
        else
            EXPECT_THROW(PrefsExtensions::GetEnum<Mode>("Mode"), Tovaro::PrefsFormatError) << c.stored;
    }
}

TEST_F(PrefsExtensionsTest, Booleans) {
    EXPECT_TRUE(PrefsExtensions::GetBool("Sound", true));
    EXPECT_FALSE(PrefsExtensions::GetBool("Sound", false));
    PrefsExtensions::SetBool("Sound", false);
    EXPECT_EQ(PlayerPrefs::GetString("Sound_Bool"), "False");
    EXPECT_FALSE(PrefsExtensions::GetBool("Sound", true));
    // Case and surrounding white space, including a newline, are ignored when reading.
    for (const char* text : {" TRUE ", "true", "True\n"}) {
        PlayerPrefs::SetString("Sound_Bool", text);
        EXPECT_TRUE(PrefsExtensions::GetBool("Sound", false)) << text;
    }
    for (const char* text : {"yes", "1", ""}) {
        PlayerPrefs::SetString("Sound_Bool", text);
        EXPECT_THROW(PrefsExtensions::GetBool("Sound", false), Tovaro::PrefsFormatError) << text;
    }
}

TEST_F(PrefsExtensionsTest, Records) {
    EXPECT_EQ(PrefsExtensions::GetObject<UserPix>("DataPix", std::nullopt), std::nullopt);
    UserPix fallback{"fallback", 3};
    EXPECT_EQ(PrefsExtensions::GetObject<UserPix>("DataPix", fallback), fallback);
    // Returning the fallback must not store it.
    EXPECT_FALSE(PlayerPrefs::HasKey("DataPix_Tovaro.Pix.UserPix"));

    PrefsExtensions::SetObject<UserPix>("DataPix", UserPix{"a@b.c", 50});
    EXPECT_EQ(PlayerPrefs::GetString("DataPix_Tovaro.Pix.UserPix"), R"({"pixKey":"a@b.c","amount":50})");
    EXPECT_EQ(PrefsExtensions::GetObject<UserPix>("DataPix", std::nullopt), (UserPix{"a@b.c", 50}));

    PrefsExtensions::SetObject<UserPix>("DataPix", std::nullopt);
    // The "absent" default tells an entry that exists but is empty from one that does not exist.
    EXPECT_EQ(PlayerPrefs::GetString("DataPix_Tovaro.Pix.UserPix", "absent"), "");
    // Having stored "no record" is itself a value, so it wins over the fallback, which applies
    // only while the key is missing.
    EXPECT_EQ(PrefsExtensions::GetObject<UserPix>("DataPix", fallback), std::nullopt);

    PlayerPrefs::SetString("DataPix_Tovaro.Pix.UserPix", "{broken");
    EXPECT_THROW(PrefsExtensions::GetObject<UserPix>("DataPix", std::nullopt), Tovaro::PrefsFormatError);
}
