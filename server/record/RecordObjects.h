// The uploaded play records: one object per device, replaced by each upload, kept in the database (an
// object name never becomes a file path).
#pragma once

#include "server/store/SqlConnection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Server::RecordObjects {

inline constexpr std::string_view kPrefix = "User/ClickActivity/";
inline constexpr std::string_view kSuffix = ".dat/";
inline constexpr size_t kMaxBytes = 8u << 20;

struct RecordObject {
    std::string device;
    std::string name;
    std::string bytes;
    int64_t size = 0;
    int64_t uploads = 0;
    int64_t updatedAtMs = 0;
};

// The device that an object name belongs to: "User/ClickActivity/" + device + ".dat/" exactly, the device
// made of identifier characters; nothing for any other name.
std::optional<std::string> DeviceOfName(std::string_view name);
std::string NameOf(const std::string& device);

void Put(SqlConnection& conn, const std::string& device, std::string_view bytes);
std::optional<RecordObject> Get(SqlConnection& conn, const std::string& device);
// Every object without its bytes.
std::vector<RecordObject> List(SqlConnection& conn);

} // namespace Server::RecordObjects
