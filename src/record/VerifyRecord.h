// Asks the server once per start of the game scene whether this device records its touches, switches the
// recorder's object on or off by the reply, and uploads the play-record file to cloud storage.
#pragma once

#include "common/EndpointIds.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "sdk/storage/StorageReference.h"
#include "src/net/URLId.h"

#include <istream>
#include <memory>
#include <string>

namespace Engine {
class SceneObject;
}

class VerifyRecord : public Engine::Component {
public:
    LocalizeURL::URLId url{Common::EndpointIds::kVerifyRecord.id};
    // The object of the recorder; it starts inactive.
    Engine::Ref<Engine::SceneObject> Record;
    Firebase::Storage::StorageReference storageReference;

    // Where each device's record goes, in front of the device identifier and ".dat/".
    static constexpr const char* kObjectPrefix = "User/ClickActivity/";

    void Awake() override;

    Engine::Routine SendTransferInfoCo();
    // Takes the open record file and closes it once the upload has ended.
    Engine::Routine UploadFireBase(std::unique_ptr<std::istream> file);
    void StartUpload() {}

    static std::string ObjectName(const std::string& device) { return kObjectPrefix + device + ".dat/"; }
};
