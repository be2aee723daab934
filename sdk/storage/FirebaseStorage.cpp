/*
 * Hands out bucket references that carry the service host set at that moment, so set the host
 * first.
 */
#include "sdk/storage/FirebaseStorage.h"

namespace Firebase::Storage {

FirebaseStorage& FirebaseStorage::DefaultInstance() {
    static FirebaseStorage storage;
    return storage;
}

StorageReference FirebaseStorage::GetReferenceFromUrl(const std::string& url) const {
    std::string bucket = url;
    if (bucket.rfind("gs://", 0) == 0)
        bucket = bucket.substr(5);
    while (!bucket.empty() && bucket.back() == '/')
        bucket.pop_back();
    return StorageReference(serviceHost, bucket, "");
}

} // namespace Firebase::Storage
