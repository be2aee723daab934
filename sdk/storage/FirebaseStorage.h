// The cloud storage client of the app: the bucket of the build and the storage service that holds it.
#pragma once

#include "sdk/storage/StorageReference.h"

#include <string>

namespace Firebase::Storage {

class FirebaseStorage {
public:
    static FirebaseStorage& DefaultInstance();

    // The host of the storage service ("http://127.0.0.1:8765" for the local one).
    void SetServiceHost(std::string host) { serviceHost = std::move(host); }
    const std::string& ServiceHost() const { return serviceHost; }

    // The root of a bucket named by its address, "gs://bucket" or the bare bucket name.
    StorageReference GetReferenceFromUrl(const std::string& url) const;

    // The largest play-record file the game keeps; the service sets its own, smaller cap and says so.
    static constexpr std::size_t kMaxUploadBytes = 64u << 20;

private:
    std::string serviceHost;
};

} // namespace Firebase::Storage
