// The card is made anew on each opening so that a row added since the last one shows.
#include "src/settings/SettingsPanel.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/localization/ShellTexts.h"
#include "src/settings/SettingsEntries.h"
#include "src/widgets/PanelLayout.h"

namespace Tovaro::Settings {

namespace {

const Engine::Color kRowColor{0.55f, 0.35f, 0.85f, 1};

void DestroyChild(Engine::SceneObject* holder, const char* name) {
    if (Engine::SceneObject* old = holder->Find(name))
        if (auto* manager = Engine::SceneManager::Current())
            manager->DestroyImmediate(old);
}

} // namespace

void SettingsPanel::Open() {
    Engine::SceneObject* holder = sceneObject();
    DestroyChild(holder, "Dim");
    DestroyChild(holder, "Image");
    rows.clear();

    Widgets::PanelLayout panel = Widgets::PanelLayout::Modal(holder);
    panel.Title(Localization::Text(Localization::ShellTexts::Settings));
    Engine::Ref<SettingsPanel> self(this);
    for (const SettingsEntry& entry : SettingsEntries::All()) {
        Engine::Button* button = panel.Button(entry.name, entry.label(), kRowColor);
        rows.push_back({button->sceneObject()->GetComponentInChildren<Engine::Text>(true), entry.label});
        button->onClick.Add([action = entry.onClick, self] {
            action();
            if (SettingsPanel* p = self.Get())
                p->Refresh();
        });
    }
    if (version)
        panel.Body("Version", Localization::Text(Localization::ShellTexts::Version, {version()}), 26, 40);
    panel.Close("Close", [self] {
        if (SettingsPanel* p = self.Get())
            p->Close();
    });
    panel.Finish();
    holder->SetActive(true);
}

void SettingsPanel::Close() {
    sceneObject()->SetActive(false);
}

void SettingsPanel::Refresh() {
    for (const Row& row : rows)
        if (Engine::Text* label = row.label.Get()) {
            const std::string text = row.text();
            if (label->text != text)
                label->text = text;
        }
}

} // namespace Tovaro::Settings
