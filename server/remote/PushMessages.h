// Messages an operator sends to registered devices: kept until the device says it has shown one, so each
// is shown once, and refused when too long or carrying markup, which the banner would not show as meant.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Server {

class SqlConnection;

struct PushMessage {
    int64_t id = 0;
    std::string device;
    std::string title;
    std::string body;
    int64_t createdAtMs = 0;
    std::optional<int64_t> seenAtMs;
};

namespace PushMessages {

inline constexpr size_t kMaxTitleBytes = 64;
inline constexpr size_t kMaxBodyBytes = 240;

// Empty when the title and body may be sent; else why not.
std::string Check(const std::string& title, const std::string& body);
// To one registered device; throws std::invalid_argument for a refused text or a device that never
// registered. The new message's id.
int64_t Send(SqlConnection& conn, const std::string& device, const std::string& title,
             const std::string& body);
// One message for each registered device; the number sent.
int64_t SendAll(SqlConnection& conn, const std::string& title, const std::string& body);
// Not yet shown by the device, oldest first.
std::vector<PushMessage> Pending(SqlConnection& conn, const std::string& device);
// False when the device has no such message; a message already seen keeps its first time.
bool MarkSeen(SqlConnection& conn, const std::string& device, int64_t id);
// Every message, or one device's, newest first.
std::vector<PushMessage> List(SqlConnection& conn, const std::optional<std::string>& device);

} // namespace PushMessages

} // namespace Server
