#include "src/record/VerifyRecord.h"

#include "engine/log/Log.h"
#include "engine/record/JsonRecord.h"
#include "engine/scene/SceneObject.h"
#include "engine/web/WebRequest.h"
#include "sdk/storage/FirebaseStorage.h"
#include "src/core/BuildSettings.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/net/URLData.h"
#include "src/record/LocalizeOnesignal.h"
#include "src/wallet/ZarleData.h"

namespace {

using Firebase::Storage::FirebaseStorage;

// The storage service lives on the store host of the build (TOVARO_STORE_HOST included), unless the app set
// another.
FirebaseStorage& Storage() {
    FirebaseStorage& storage = FirebaseStorage::DefaultInstance();
    if (storage.ServiceHost().empty())
        storage.SetServiceHost(LocalizeURL::URLData::BuildHosts()["storeHost"]);
    return storage;
}

} // namespace

void VerifyRecord::Awake() {
    storageReference = Storage().GetReferenceFromUrl(Tovaro::BuildSettings::Instance().storageBucket);
    StartRoutine(SendTransferInfoCo());
}

Engine::Routine VerifyRecord::SendTransferInfoCo() {
    auto address = url.GetURLFormat(Tovaro::Data::ZarleData::ProvisionalDeviceID());
    if (!address)
        co_return; // a configuration error, logged by the table
    auto request =
        Engine::WebRequest::Get(*address, Tovaro::Networking::NetworkRequestCoroutines::RequestOptions());
    co_await request;
    if (!request.Succeeded()) {
        Engine::Log::Info(request.Error());
        co_return;
    }
    auto reply = Engine::FromJsonText<LocalizeOnesignal>(request.Body());
    if (!reply) {
        Engine::Log::Error("Recording switch reply not read: " + reply.ErrorText());
        co_return;
    }
    if (!reply->success)
        co_return;
    if (Engine::SceneObject* recorder = Record.Get())
        recorder->SetActive(reply->status);
    Engine::Log::Info(reply->status ? "True" : "False");
}

Engine::Routine VerifyRecord::UploadFireBase(std::unique_ptr<std::istream> file) {
    auto reference = storageReference.Child(ObjectName(Tovaro::Data::ZarleData::ProvisionalDeviceID()));
    auto task = reference.PutStreamAsync(std::move(file));
    // The task has read the file whole: it is closed here, before the wait.
    file.reset();
    while (!task.IsCompleted())
        co_await Engine::NextFrame{};
    if (task.IsFaulted())
        Engine::Log::Error("Record upload failed: " + task.Exception());
    else
        Engine::Log::Info("Show no terrero");
}
