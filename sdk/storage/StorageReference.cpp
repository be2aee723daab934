/*
 * Names an object in a bucket and uploads a stream to it. Child builds the object path, UploadUrl
 * turns it into an address, and PutStreamAsync reads the stream at once in the caller before the
 * request takes over.
 */
#include "sdk/storage/StorageReference.h"

#include "common/PercentEncoding.h"
#include "common/ServicePaths.h"
#include "sdk/storage/FirebaseStorage.h"

#include <iterator>

namespace Firebase::Storage {

StorageReference::StorageReference(std::string serviceHost, std::string bucket, std::string path)
    : serviceHost(std::move(serviceHost)), bucket(std::move(bucket)), path(std::move(path)) {}

// Exactly one slash is put at the joint: "a" or "a/" with "/b" gives "a/b". At the root no slash
// is added, so the path starts without one.
StorageReference StorageReference::Child(const std::string& child) const {
    std::string joined = path;
    if (!joined.empty() && joined.back() != '/')
        joined += '/';
    size_t start = 0;
    while (start < child.size() && child[start] == '/')
        ++start;
    joined += child.substr(start);
    return StorageReference(serviceHost, bucket, joined);
}

std::string StorageReference::UploadUrl() const {
    std::string url =
        serviceHost + Common::ServicePaths::kStorageBuckets + Common::PercentEncoding::Encode(bucket) + "/o";
    size_t at = 0;
    for (;;) {
        // Segments are encoded one by one so that the slashes between them stay separators: "a/b"
        // ends as "/o/a/b".
        size_t slash = path.find('/', at);
        url += "/" + Common::PercentEncoding::Encode(
                         path.substr(at, slash == std::string::npos ? slash : slash - at));
        if (slash == std::string::npos)
            return url;
        at = slash + 1;
    }
}

UploadTask StorageReference::PutStreamAsync(std::unique_ptr<std::istream> stream) const {
    if (!stream || !*stream)
        return UploadTask::Failed("the stream to upload cannot be read");
    std::string bytes;
    char buffer[16384];
    // The last read usually comes up short and fails, so gcount decides whether bytes remain:
    // 40,000 bytes arrive as 16,384, 16,384 and 7,232.
    while (stream->read(buffer, sizeof buffer) || stream->gcount() > 0) {
        bytes.append(buffer, static_cast<size_t>(stream->gcount()));
        if (bytes.size() > FirebaseStorage::kMaxUploadBytes)
            return UploadTask::Failed("the object is larger than " +
                                      std::to_string(FirebaseStorage::kMaxUploadBytes) + " bytes");
    }
    // The loop ends alike at the end of the stream and on a read error; bad() tells them apart, so
    // a truncated object is not sent.
    if (stream->bad())
        return UploadTask::Failed("the stream to upload failed while it was read");
    Engine::WebRequestOptions options;
    options.maxResponseBytes = 64u * 1024u;
    return UploadTask(
        Engine::WebRequest::Post(UploadUrl(), std::move(bytes), "application/octet-stream", options));
}

} // namespace Firebase::Storage
