// A place in the cloud storage bucket, named by its object path; uploads to it run in the background.
#pragma once

#include "sdk/storage/UploadTask.h"

#include <istream>
#include <memory>
#include <string>

namespace Firebase::Storage {

class StorageReference {
public:
    StorageReference() = default;
    StorageReference(std::string serviceHost, std::string bucket, std::string path);

    // The reference at path below this one; the path is joined with '/' and kept as given (a trailing '/'
    // is part of an object's name).
    StorageReference Child(const std::string& path) const;

    const std::string& Bucket() const { return bucket; }
    // The object name: the path from the bucket's root, without a leading '/'.
    const std::string& Path() const { return path; }
    // Where the local storage service takes the object: each segment of the name percent-encoded.
    std::string UploadUrl() const;

    // Reads the stream whole and sends it as the object's new content in the background, replacing any
    // earlier content; the task reports the outcome. No metadata, no progress, no cancellation.
    UploadTask PutStreamAsync(std::unique_ptr<std::istream> stream) const;

private:
    std::string serviceHost;
    std::string bucket;
    std::string path;
};

} // namespace Firebase::Storage
