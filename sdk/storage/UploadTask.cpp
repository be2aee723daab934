/*
 * Reports the outcome of an upload from either a stored failure text or a web request, whose reply
 * body supplies the details. A task without a request failed before sending and is complete from
 * the start.
 */
#include "sdk/storage/UploadTask.h"

#include <nlohmann/json.hpp>

namespace Firebase::Storage {

UploadTask UploadTask::Failed(std::string error) {
    UploadTask task;
    task.failure = std::move(error);
    return task;
}

// Copies of the task share this one request, so they report the same transfer.
UploadTask::UploadTask(Engine::WebRequest request)
    : request(std::make_shared<Engine::WebRequest>(std::move(request))) {}

bool UploadTask::IsCompleted() const {
    return !request || request->IsDone();
}

bool UploadTask::IsFaulted() const {
    return IsCompleted() && !Exception().empty();
}

std::string UploadTask::Exception() const {
    if (!request)
        return failure;
    if (!request->IsDone() || request->Succeeded())
        return {};
    // The service says why in its error object; the transport's words otherwise.
    auto reply = nlohmann::json::parse(request->Body(), nullptr, false);
    // On a non-const object, a missing "error" key is added as null, so the type test simply
    // fails; a const reply would make that lookup undefined.
    std::string detail =
        reply.is_object() && reply["error"].is_string() ? reply["error"].get<std::string>() : "";
    return request->Error() + (detail.empty() ? "" : ": " + detail);
}

std::optional<long long> UploadTask::StoredBytes() const {
    if (!request || !request->IsDone() || !request->Succeeded())
        return std::nullopt;
    auto reply = nlohmann::json::parse(request->Body(), nullptr, false);
    // A successful upload whose reply lacks a whole-number size gives nothing rather than 0.
    if (!reply.is_object() || !reply["size"].is_number_integer())
        return std::nullopt;
    return reply["size"].get<long long>();
}

} // namespace Firebase::Storage
