// The remote configuration values an operator sets: a key, its type, its value and the share of devices it
// is served to, stable per device so that a device trying a value keeps it from one start to the next.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Server {

class SqlConnection;

struct RemoteValue {
    std::string key;
    std::string type = "string"; // "int" or "string"
    std::string value;
    int64_t percent = 100; // devices whose bucket is below it are served the value
    int64_t updatedAtMs = 0;
};

namespace RemoteValues {

inline constexpr size_t kMaxKeyLength = 64;
inline constexpr size_t kMaxValueLength = 1024;

// Empty when the value may be stored; else why not (a key that is no identifier, an "int" that is no
// 64-bit whole number, a share outside 1..100, a value too long).
std::string Check(const RemoteValue& value);
// Throws std::invalid_argument with Check's reason.
void Set(SqlConnection& conn, const RemoteValue& value);
std::optional<RemoteValue> Get(SqlConnection& conn, const std::string& key);
std::vector<RemoteValue> List(SqlConnection& conn);
// False when there was no such key.
bool Unset(SqlConnection& conn, const std::string& key);

// The device's bucket for a key, 0 to 99, from a hash of both: each key splits the devices anew.
int Bucket(const std::string& device, const std::string& key);
// The values served to one device, in key order.
std::vector<RemoteValue> ForDevice(SqlConnection& conn, const std::string& device);

} // namespace RemoteValues

} // namespace Server
