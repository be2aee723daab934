// The points ledger and the device records: every operation runs inside the caller's write transaction.
#pragma once

#include "server/ledger/EntryRules.h"
#include "server/store/SqlConnection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Server {

struct LedgerRequest {
    std::string device;
    std::string type;
    int64_t points = 0;
    std::string source = "app"; // "app" or "operator"
    std::string reason;
};

enum class LedgerOutcome { Booked, Repeat, Refused };

struct LedgerResult {
    LedgerOutcome outcome = LedgerOutcome::Refused;
    int64_t booked = 0;
    int64_t balance = 0;
    int64_t entryId = 0;
    // The device's adjustments it has not applied yet (debits less credits), read with its balance.
    int64_t unapplied = 0;
    std::string error;
    bool Success() const { return outcome != LedgerOutcome::Refused; }
    // The balance as the device should hold it before it applies its open adjustments.
    int64_t BalanceBeforeAdjustments() const { return balance + unapplied; }
};

struct LedgerEntry {
    int64_t id = 0;
    std::string device, type, source, reason;
    int64_t requested = 0, booked = 0, createdAtMs = 0;
};

struct DeviceRecord {
    std::string device;
    int64_t balance = 0, lastLevel = 0, sessions = 0, entries = 0;
    std::optional<int64_t> reportedPoints, dailyRewardDay, reportedLevel;
    std::string inviteCode;
    int64_t updatedAtMs = 0;
};

struct UserPush {
    std::string device;
    int64_t lastLevel = 0;
    int64_t reportedPoints = 0;
    std::string inviteCode;
    int64_t dailyRewardDay = 0;
};

struct SystemStatusRecord {
    bool active = false;
    std::string type, title, text;
};

struct LedgerStats {
    int64_t devices = 0, entries = 0, totalBalance = 0, credited = 0, debited = 0, pendingDebits = 0,
            pendingCredits = 0;
};

enum class AdjustmentKind { Debit, Credit };

class Ledger {
public:
    // Types the operator books with `tovaro ctl server credit|debit`; no app request may use them.
    static constexpr const char* kOperatorCredit = "operator_credit";
    static constexpr const char* kOperatorDebit = "operator_debit";

    // Books one entry: refuses unknown types, amounts out of range, debits below zero and overflow;
    // a repeat of a one-off type books nothing and succeeds.
    static LedgerResult Book(SqlConnection& conn, const EntryRules& rules, const LedgerRequest& request);

    // Books an entry of the server's own rules (a redemption's debit, its refund): once per device and type,
    // never below zero. tellDevice queues it for the device's verify rounds; a debit the client books itself
    // afterwards (its redemption entry) must not be told again.
    static LedgerResult BookServerEntry(SqlConnection& conn, const std::string& device,
                                        const std::string& type, int64_t points, const std::string& reason,
                                        bool tellDevice);

    // Creates and row-locks the devices in the given order (PostgreSQL; SQLite locks the whole file).
    static void LockDevices(SqlConnection& conn, const std::vector<std::string>& devices);

    static void PushUser(SqlConnection& conn, const UserPush& push);
    static void StoreSession(SqlConnection& conn, const std::string& device);
    // Marks the open adjustments of that kind as shown to the device and returns their sum.
    static int64_t ServeAdjustments(SqlConnection& conn, const std::string& device, AdjustmentKind kind);
    // Acknowledges only what was served, so an adjustment made in between waits for the next round.
    static int64_t AcknowledgeAdjustments(SqlConnection& conn, const std::string& device,
                                          AdjustmentKind kind);
    static void SetSystemStatus(SqlConnection& conn, const SystemStatusRecord& status);

    static std::optional<DeviceRecord> Device(SqlConnection& conn, const std::string& device);
    // The balance as the device should hold it before it applies its open adjustments.
    static int64_t BalanceBeforeAdjustments(SqlConnection& conn, const std::string& device);
    static std::vector<LedgerEntry> Entries(SqlConnection& conn, const std::string& device, int64_t limit);
    static std::vector<DeviceRecord> TopDevices(SqlConnection& conn, int64_t limit);
    static SystemStatusRecord SystemStatus(SqlConnection& conn);
    static LedgerStats Stats(SqlConnection& conn);
    // Devices whose balance differs from the sum of their booked entries (must always be empty).
    static std::vector<std::string> Inconsistencies(SqlConnection& conn);
    // "device type" of every one-off entry booked more than once (must always be empty).
    static std::vector<std::string> RepeatedOneOffs(SqlConnection& conn);

private:
    static void EnsureDevice(SqlConnection& conn, const std::string& device, int64_t now);
    // The device's balance under its row lock, the entry already booked under the once key, if any, and its
    // open adjustments.
    struct LockedDevice {
        int64_t balance = 0;
        std::optional<int64_t> seen;
        int64_t unapplied = 0;
    };
    static LockedDevice LockDevice(SqlConnection& conn, const std::string& device,
                                   const std::optional<std::string>& onceKey, int64_t now);
};

} // namespace Server
