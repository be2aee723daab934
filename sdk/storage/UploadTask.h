// One upload to cloud storage in flight: polled once per frame until it has completed or failed.
#pragma once

#include "engine/web/WebRequest.h"

#include <memory>
#include <optional>
#include <string>

namespace Firebase::Storage {

class UploadTask {
public:
    // A task that has already failed (the stream could not be read, the size is over the cap).
    static UploadTask Failed(std::string error);
    explicit UploadTask(Engine::WebRequest request);

    // Advances the transfer without blocking; true once it ended either way.
    bool IsCompleted() const;
    bool IsFaulted() const;
    // Why it failed, readable; empty while running or after a success.
    std::string Exception() const;
    // The bytes of the object the service reports it stored (its reply), after a success.
    std::optional<long long> StoredBytes() const;

private:
    UploadTask() = default;
    std::shared_ptr<Engine::WebRequest> request;
    std::string failure;
};

} // namespace Firebase::Storage
