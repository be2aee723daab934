/*
 * Turns a named entry of a JSON resource into an input's rules. Get loads the resource on each
 * call and reports a bad entry as a failed Result; Apply copies the settings into the field. Apply
 * has to run before the field is first validated or edited, because RegexInputField compiles its
 * patterns once and later changes have no effect.
 */
#include "src/account/FormInputs.h"

#include "engine/log/Log.h"
#include "engine/record/JsonRecord.h"
#include "engine/resources/Resources.h"
#include "src/account/RegexInputField.h"
#include "src/localization/LanguageManager.h"

namespace Tovaro::Account {

namespace {

constexpr const char* kFile = "Account/FormInputs";

} // namespace

Engine::Result<FormInput> FormInputs::Get(const std::string& name) {
    using Out = Engine::Result<FormInput>;
    auto json = Engine::Resources::LoadJson(kFile);
    if (!json)
        return Out::Fail(json.ErrorText());
    // contains is asked first because operator[] is no test for a missing key: on a mutable object
    // it inserts a null.
    if (!json->is_object() || !json->contains(name) || !(*json)[name].is_object())
        return Out::Fail(std::string(kFile) + ": no entry '" + name + "'");
    const nlohmann::json& entry = (*json)[name];
    FormInput input;
    // regex is the one required key: at throws when it is missing, while value falls back to its
    // default. Both throw on a wrong type, such as a string for replaceType, and the catch makes
    // that a failure.
    try {
        input.settings.regex = entry.at("regex").get<std::string>();
        input.messageId = entry.value("notValidadeMenssage", 135);
        input.settings.canNullOrEmpty = entry.value("canNullOrEmpty", false);
        const int type = entry.value("replaceType", 0);
        // Checked before the cast, which would accept any int: 3 fails here and does not become a
        // ReplaceType that no branch handles.
        if (type < 0 || type > 2)
            return Out::Fail(std::string(kFile) + ": " + name + ".replaceType must be 0, 1 or 2");
        input.settings.replaceType = static_cast<ReplaceType>(type);
        input.settings.pattern = entry.value("pattern", "");
        input.settings.replacement = entry.value("replacement", "");
        if (entry.contains("replaceTexts"))
            if (auto error = Engine::JsonDetail::Read(entry["replaceTexts"], input.settings.replaceTexts,
                                                      name + ".replaceTexts", false))
                return Out::Fail(std::string(kFile) + ": " + *error);
    } catch (const nlohmann::json::exception& e) {
        return Out::Fail(std::string(kFile) + ": " + name + ": " + e.what());
    }
    return input;
}

void FormInputs::Apply(RegexInputField& field, const std::string& name) {
    auto input = Get(name);
    if (!input) {
        Engine::Log::Error(input.ErrorText());
        // Never matches: the form refuses to send rather than send unchecked text.
        field.regex = "(*FAIL)";
        // The other settings stay as they were; canNullOrEmpty cannot let an empty text through,
        // since IsValid needs a match in either case.
        field.notValidadeMenssage = Localization::LanguageManager::GetStringId(135);
        return;
    }
    field.regex = input->settings.regex;
    field.canNullOrEmpty = input->settings.canNullOrEmpty;
    field.replaceType = input->settings.replaceType;
    field.pattern = input->settings.pattern;
    field.replacement = input->settings.replacement;
    field.replaceTexts = input->settings.replaceTexts;
    field.notValidadeMenssage = Localization::LanguageManager::GetStringId(input->messageId);
}

} // namespace Tovaro::Account
