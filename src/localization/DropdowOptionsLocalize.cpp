/*
 * Replaces the options of the drop-down on the same object once, on Awake, with texts looked up by
 * id. An id without a text yields an empty option, so positions still match optionDataList.
 */
#include "src/localization/DropdowOptionsLocalize.h"

#include "engine/log/Log.h"
#include "engine/ui/Dropdown.h"
#include "src/localization/LanguageManager.h"

namespace Tovaro::Localization {

void DropdowOptionsLocalize::Awake() {
    auto* dropdown = GetComponent<Engine::Dropdown>();
    if (!dropdown) {
        Engine::Log::Error("DropdowOptionsLocalize needs a drop-down list on its object");
        return;
    }
    std::vector<std::string> options;
    options.reserve(optionDataList.size());
    for (const auto& option : optionDataList)
        options.push_back(LanguageManager::GetStringId(option.idText));
    dropdown->ClearOptions();
    dropdown->AddOptions(options);
}

} // namespace Tovaro::Localization
