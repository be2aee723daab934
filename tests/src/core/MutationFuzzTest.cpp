// Seeded mutations of valid object files and stored cipher texts: every input must end in a value or an
// error, never a crash, a hang or a sanitizer report.
#include "engine/record/NrbfRecord.h"
#include "src/core/ValueCipher.h"
#include "src/core/crypto/Base64.h"
#include "src/core/crypto/CryptoError.h"
#include "src/record/DataEvents.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kPass = "UdjFfQJeO47MI1wzkkpbocnKYEWYVIBoqnvd9xQrJO7Pke8GczHaNBcKt2JRmeR3eU1TtV730osZbLcRdP"
                          "ZNFsHXGMfw6oSo4vXHNd63LQEbHGRZndB2qCfQ6OGQ53meB8PG";

// Interesting values for overwritten 32-bit fields (ids, counts, lengths).
constexpr std::int32_t kEdges[] = {0, 1, -1, 2, 3, 7, 127, 128, 255, 256, 0x7FFFFFFF, INT32_MIN, 0x10000, -7};

void Mutate(Bytes& data, std::mt19937_64& rng, size_t protectedPrefix = 0, size_t regionEnd = SIZE_MAX) {
    const int count = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < count; ++i) {
        const size_t end = std::min(regionEnd, data.size());
        if (end <= protectedPrefix) {
            data.push_back(static_cast<std::uint8_t>(rng()));
            continue;
        }
        const size_t span = end - protectedPrefix;
        const size_t at = protectedPrefix + rng() % span;
        switch (rng() % 8) {
        case 0:
            data[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
            break;
        case 1:
            data[at] = static_cast<std::uint8_t>(rng());
            break;
        case 2:
            data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(rng()));
            break;
        case 3:
            data.erase(data.begin() + static_cast<std::ptrdiff_t>(at),
                       data.begin() + static_cast<std::ptrdiff_t>(std::min(data.size(), at + 1 + rng() % 8)));
            break;
        case 4:
            data.resize(at);
            break;
        case 5: {
            std::int32_t v = kEdges[rng() % std::size(kEdges)];
            for (int b = 0; b < 4 && at + b < data.size(); ++b)
                data[at + b] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * b));
            break;
        }
        case 6: { // duplicate a chunk in place (repeated records, shared ids)
            size_t length = 1 + rng() % 24;
            size_t from = rng() % data.size();
            length = std::min(length, data.size() - from);
            Bytes chunk(data.begin() + static_cast<std::ptrdiff_t>(from),
                        data.begin() + static_cast<std::ptrdiff_t>(from + length));
            data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), chunk.begin(), chunk.end());
            break;
        }
        default:
            data[at] = static_cast<std::uint8_t>(rng() % 23);
            break; // a record type code
        }
    }
}

DataEvents Sample(int touches) {
    DataEvents events;
    for (int i = 0; i < touches; ++i)
        events.eventos.push_back(ClickEvent{{float(i), 0.5f},
                                            {float(-i), 2},
                                            i % 2 ? "Playing" : "main",
                                            "22/12/2026 20:00:0" + std::to_string(i),
                                            float(i),
                                            float(i) + 1,
                                            float(i) + 1});
    return events;
}

} // namespace

TEST(MutationFuzz, ObjectFileReaderSurvivesHundredThousandMutations) {
    std::vector<Bytes> seeds;
    for (int touches : {0, 1, 2, 5})
        seeds.push_back(Engine::NrbfEncode(
            Sample(touches), "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"));
    // As .NET leaves a list: spare capacity written as a run of nulls after the two item references.
    {
        Bytes spare = Engine::NrbfEncode(Sample(2), "L");
        const Bytes header = {0x07, 0x04, 0, 0, 0, 0x00, 0x01, 0, 0, 0, 0x02, 0, 0, 0};
        auto at = std::search(spare.begin(), spare.end(), header.begin(), header.end());
        ASSERT_NE(at, spare.end());
        at[10] = 4;
        // The array header, its element type code, "ClickEvent" (1 + 10 bytes), the library id, two
        // references.
        const auto afterRefs = (at - spare.begin()) + 14 + 1 + 11 + 4 + 10;
        spare.insert(spare.begin() + afterRefs, {0x0D, 0x02});
        auto check = Engine::NrbfDecode<DataEvents>(spare);
        ASSERT_TRUE(check.Ok()) << check.ErrorText();
        ASSERT_EQ(check->eventos.size(), 2u);
        seeds.push_back(spare);
    }
    std::mt19937_64 rng(0x70BA20);
    int accepted = 0;
    int rejected = 0;
    for (int round = 0; round < 100000; ++round) {
        Bytes input = seeds[rng() % seeds.size()];
        Mutate(input, rng);
        auto result = Engine::NrbfDecode<DataEvents>(input);
        if (!result) {
            ASSERT_FALSE(result.ErrorText().empty()) << "round " << round;
            ++rejected;
            continue;
        }
        // Whatever is accepted must be a consistent record: it writes and reads back unchanged.
        auto again = Engine::NrbfDecode<DataEvents>(Engine::NrbfEncode(*result, "L"));
        ASSERT_TRUE(again.Ok()) << "round " << round << ": " << again.ErrorText();
        ASSERT_EQ(again->eventos.size(), result->eventos.size()) << "round " << round;
        ++accepted;
    }
    EXPECT_GT(rejected, 50000);
    EXPECT_GT(accepted, 100); // mutations of float bytes and texts stay valid files
}

// Salt changes cost a PBKDF2 run each, so most mutations land after the salt; the salt is still mutated.
TEST(MutationFuzz, ValueDecipherSurvivesHundredThousandMutations) {
    std::vector<std::string> seeds;
    for (const char* plain : {"", "150", "-2147483648", "Ol\xC3\xA1 mundo, um texto mais longo que um bloco"})
        seeds.push_back(Tovaro::ValueCipher::Encrypt(plain, kPass));
    std::mt19937_64 rng(0xC1F3E5);
    int deciphered = 0;
    int errors = 0;
    for (int round = 0; round < 100000; ++round) {
        const std::string& seed = seeds[rng() % seeds.size()];
        std::string input;
        const bool onText = rng() % 2 == 0;
        const bool touchSalt = rng() % 64 == 0;
        if (onText) {
            // Text-level damage: bad characters, padding, length; the salt is the first 43 characters.
            Bytes chars(seed.begin(), seed.end());
            Mutate(chars, rng, touchSalt ? 0 : 44);
            input.assign(chars.begin(), chars.end());
        } else {
            // Byte-level damage behind valid Base64: vector, cipher blocks, padding and length.
            Bytes bytes = *Tovaro::Base64::Decode(seed);
            Mutate(bytes, rng, touchSalt ? 0 : 32);
            input = Tovaro::Base64::Encode(bytes);
        }
        try {
            auto text = Tovaro::ValueCipher::Decrypt(input, kPass);
            // Deciphered text is always valid UTF-8 (invalid bytes become U+FFFD), so it can be re-stored.
            ASSERT_EQ(Tovaro::ValueCipher::Decrypt(Tovaro::ValueCipher::Encrypt(text, kPass), kPass), text)
                << "round " << round;
            ++deciphered;
        } catch (const Tovaro::CryptoError& e) {
            ASSERT_NE(std::string(e.what()), "") << "round " << round;
            ++errors;
        }
    }
    EXPECT_GT(errors, 50000);
    EXPECT_GT(deciphered, 0);
}
