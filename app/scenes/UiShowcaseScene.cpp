/*
 * Builds a 720 by 1280 demo scene in code: cards of working widgets on a canvas, and a strip of
 * clickable gem sprites in the world beneath it. Compose runs the card builders one after another
 * on the canvas root, then passes a text label to the world builder so that the gems can report on
 * the canvas. Cards sit at fixed distances from the top, so a change to one card's height means
 * moving those below it. Event handlers outlive the builders, so they hold widgets through Ref and
 * test it before use.
 */
#include "app/scenes/UiShowcaseScene.h"

#include <cmath>
#include <cstdio>

#include "engine/physics/Collider2D.h"
#include "engine/render/ClearColor.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Procedural.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"

namespace Tovaro::App {

using namespace Engine;

namespace {

const Color kBackground{0.15f, 0.11f, 0.3f, 1};
const Color kCard{1, 1, 1, 0.97f};
const Color kAccent{0.16f, 0.5f, 0.95f, 1};
const Color kPink{0.93f, 0.27f, 0.55f, 1};
const Color kGreen{0.18f, 0.7f, 0.45f, 1};
// One entry per gem: WorldStrip indexes this with its loop counter, so more than five gems would
// need more colours here.
const Color kGemColors[] = {{0.95f, 0.25f, 0.3f, 1},
                            {0.2f, 0.7f, 0.35f, 1},
                            {0.25f, 0.5f, 0.95f, 1},
                            {0.98f, 0.78f, 0.15f, 1},
                            {0.7f, 0.35f, 0.9f, 1}};

// A gem on the world strip: a click (that the UI did not take) bursts it and plays its "disappear" state.
class PoppingGem : public Component, public IPointerClickHandler {
public:
    // The same label is given to each gem; if it is unset or gone, a pop still counts but nothing
    // is shown.
    Ref<Text> counter;
    // One total for all gems together, not one per gem.
    static int popped;

    void OnPointerClick(const PointerEventData&) override {
        auto* animator = GetComponent<Animator>();
        // Once the animator is in "disappear", further clicks are dropped, so a gem that is still
        // shrinking is not counted again.
        if (!animator || animator->CurrentState() == "disappear")
            return;
        // The gems share a single burst that sits beside them under their common parent, so it
        // takes the clicked gem's place and colour before it emits. The local position can be
        // copied as it is only because both objects have the same parent.
        if (auto* burst = sceneObject()->GetParent()->GetComponentInChildren<ParticleBurst>()) {
            burst->transform().localPosition = transform().localPosition;
            burst->startColor = GetComponent<SpriteRenderer>()->color;
            burst->Emit();
        }
        // The name has to match the trigger that WorldStrip registers on the gem's animator.
        animator->SetTrigger("disappear");
        ++popped;
        if (counter)
            counter->text = "Gems popped: <b>" + std::to_string(popped) + "</b>";
    }
};
int PoppingGem::popped = 0;

// A white card behind a group of widgets, with a small heading.
SceneObject* Card(SceneObject* canvas, const std::string& name, const std::string& title, float top,
                  float height) {
    Image* bg = UiFactory::CreatePanel(canvas, name, kCard, 22);
    auto* rt = bg->GetComponent<RectTransform>();
    // The caller gives top as a distance downwards, and y grows upwards, hence the minus sign.
    // With the pivot on the top edge a card covers top to top + height: Buttons, at 116 and 124
    // high, ends at 240, and Toggles follows at 252.
    rt->Row(1, -top, height, 24);
    rt->pivot = {0.5f, 1};
    // The card takes clicks that fall between its widgets, so they do not go on to the world.
    bg->raycastTarget = true;
    if (!title.empty()) {
        Text* heading =
            UiFactory::CreateText(bg->sceneObject(), "Heading", title, 22, Color(0.45f, 0.47f, 0.55f, 1));
        heading->bold = true;
        heading->alignment = TextAlignment::UpperLeft;
        heading->GetComponent<RectTransform>()->Stretch(24, 24, 0, 12);
    }
    // Callers get the panel's object as parent, so widget positions are relative to the card and
    // not to the canvas.
    return bg->sceneObject();
}

// Positions are of the widget's centre, from the anchor point of its parent.
void At(Component* c, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rt = c->GetComponent<RectTransform>();
    rt->Place(anchor, position, size);
    // The central pivot is what makes position mean the middle: a 220 wide button at x = 134 from
    // a left anchor spans 24 to 244. This is why callers write margin plus half the width.
    rt->pivot = {0.5f, 0.5f};
}

// pos is the centre of the text box even when the text is aligned to one side: a right-aligned
// label at x = -84 and 120 wide ends 24 short of its parent's right edge.
Text* Label(SceneObject* parent, const std::string& name, const std::string& text, Vector2 anchor,
            Vector2 pos, Vector2 size, TextAlignment align = TextAlignment::MiddleLeft, int fontSize = 26) {
    Text* t = UiFactory::CreateText(parent, name, text, fontSize);
    t->alignment = align;
    At(t, anchor, pos, size);
    return t;
}

void Header(SceneObject* canvas) {
    Image* header = UiFactory::CreatePanel(canvas, "Header", kAccent, 0);
    auto* rt = header->GetComponent<RectTransform>();
    // The bar is 104 high: the title box takes 11 to 61 from the top and the subtitle box 60 to
    // 96, so another line needs a taller bar and lower cards.
    rt->Row(1, 0, 104);
    rt->pivot = {0.5f, 1};
    Text* title = Label(header->sceneObject(), "Title", "Tovaro UI showcase", {0.5f, 1}, {0, -36}, {680, 50},
                        TextAlignment::MiddleCenter, 38);
    title->bold = true;
    title->color = Color::White();
    Text* subtitle =
        Label(header->sceneObject(), "Subtitle",
              "<b>Every widget</b>, live: <color=#ffd43b>rich text</color>, <size=20>sizes</size> and "
              "<color=#9ef0c0>colours</color>",
              {0.5f, 1}, {0, -78}, {680, 36}, TextAlignment::MiddleCenter, 24);
    subtitle->color = Color(0.9f, 0.94f, 1, 1);
}

void Buttons(SceneObject* canvas) {
    SceneObject* card = Card(canvas, "Buttons", "BUTTONS", 116, 124);
    Button* tap = UiFactory::CreateButton(card, "Tap", "Tap me");
    At(tap, {0, 0}, {24 + 110, 46}, {220, 72});
    Text* count = Label(card, "TapCount", "Taps: 0", {0, 0}, {290 + 80, 46}, {160, 60});
    Button* disabled = UiFactory::CreateButton(card, "Disabled", "Disabled", kPink);
    At(disabled, {1, 0}, {-24 - 100, 46}, {200, 72});
    disabled->interactable = false;
    // A burst of stars from the button: a particle effect in canvas units.
    SceneObject* burstObject = UiFactory::CreateRect(tap->sceneObject(), "Burst");
    auto* burst = burstObject->AddComponent<ParticleBurst>();
    burst->sprite = Procedural::Star(32);
    burst->startColor = Color(1, 0.85f, 0.2f, 1);
    // Alpha falls from 1 to 0, so the stars fade out rather than vanish.
    burst->endColor = Color(1, 0.5f, 0.1f, 0);
    // Roughly a hundred times the speeds of the gem burst in WorldStrip, where one unit covers 100
    // pixels.
    burst->speedMin = 150;
    burst->speedMax = 320;
    burst->sizeMin = 14;
    burst->sizeMax = 26;
    burst->gravity = -500;
    burst->count = 18;
    Ref<Text> countRef(count);
    Ref<ParticleBurst> burstRef(burst);
    // The count must live on after this function returns, and a plain captured int would be const
    // inside the lambda. The shared pointer solves both, and copies of the handler keep one common
    // count.
    auto taps = std::make_shared<int>(0);
    tap->onClick += [countRef, burstRef, taps] {
        ++*taps;
        if (countRef)
            countRef->text = "Taps: <b>" + std::to_string(*taps) + "</b>";
        if (burstRef)
            burstRef->Emit();
    };
}

void Toggles(SceneObject* canvas) {
    SceneObject* card = Card(canvas, "Toggles", "TOGGLES AND GROUPS", 252, 156);
    Toggle* sound = UiFactory::CreateToggle(card, "Sound", "Sound", true);
    At(sound, {0, 1}, {24 + 150, -66}, {300, 56});
    Toggle* vibration = UiFactory::CreateToggle(card, "Vibration", "Vibration", false);
    At(vibration, {0, 1}, {360 + 150, -66}, {300, 56});
    SceneObject* difficulty = UiFactory::CreateRect(card, "Difficulty");
    auto* group = difficulty->AddComponent<ToggleGroup>();
    const char* names[] = {"Easy", "Normal", "Hard"};
    for (int i = 0; i < 3; ++i) {
        // Only index 1, Normal, starts switched on, so the group begins with a single choice.
        Toggle* t = UiFactory::CreateToggle(difficulty, names[i], names[i], i == 1, true);
        // Centres fall at 124, 344 and 564, which leaves 20 between boxes 200 wide.
        At(t, {0, 1}, {24 + 100 + 220.0f * i, -122}, {200, 56});
        t->SetGroup(group);
    }
}

void Choices(SceneObject* canvas) {
    SceneObject* card = Card(canvas, "Choices", "DROP-DOWN AND SLIDER", 420, 222);
    Label(card, "LanguageLabel", "Language", {0, 1}, {24 + 80, -72}, {160, 60});
    Dropdown* language = UiFactory::CreateDropdown(card, "Language", {"Português", "English", "Español"});
    At(language, {0, 1}, {210 + 170, -72}, {340, 68});
    // Written to match the first option, since the handler below sets the text only on a change.
    Text* chosen = Label(card, "LanguageChosen", "pt-BR", {1, 1}, {-24 - 60, -72}, {120, 60},
                         TextAlignment::MiddleRight);
    chosen->color = kAccent;
    Ref<Text> chosenRef(chosen);
    language->onValueChanged += [chosenRef](int v) {
        // Same order as the drop-down's options: index 1, English, gives "en". A new option needs
        // a code here and a higher limit in the check, or the label keeps its old text.
        const char* codes[] = {"pt-BR", "en", "es"};
        if (chosenRef && v >= 0 && v < 3)
            chosenRef->text = codes[v];
    };

    Label(card, "VolumeLabel", "Volume", {0, 1}, {24 + 80, -144}, {160, 60});
    Slider* volume = UiFactory::CreateSlider(card, "Volume", 0, 100, 60);
    volume->wholeNumbers = true;
    At(volume, {0, 1}, {210 + 170, -144}, {340, 48});
    Text* value =
        Label(card, "VolumeValue", "60", {1, 1}, {-24 - 60, -144}, {120, 60}, TextAlignment::MiddleRight);
    value->bold = true;
    // A filled image (a level-progress bar) that follows the slider.
    Image* track = UiFactory::CreatePanel(card, "ProgressTrack", Color(0.9f, 0.91f, 0.95f, 1), 10);
    At(track, {0.5f, 1}, {0, -196}, {624, 22});
    Image* bar = UiFactory::CreatePanel(track->sceneObject(), "Progress", kGreen, 10);
    bar->fillMethod = FillMethod::Horizontal;
    // Agrees with the slider's start of 60 out of 100, as does the "60" in the label; change all
    // three together.
    bar->fillAmount = 0.6f;
    bar->raycastTarget = false;
    Ref<Text> valueRef(value);
    Ref<Image> barRef(bar);
    // v runs from 0 to 100, so 75 shows as "75" and fills 0.75 of the bar. Rounding matters
    // because a bare cast would turn 74.999 into 74.
    volume->onValueChanged += [valueRef, barRef](float v) {
        if (valueRef)
            valueRef->text = std::to_string(static_cast<int>(std::lround(v)));
        if (barRef)
            barRef->fillAmount = v / 100;
    };
}

void Form(SceneObject* canvas) {
    SceneObject* card = Card(canvas, "Form", "INPUT FIELDS", 656, 262);
    InputField* name = UiFactory::CreateInputField(card, "Name", "Your name", ContentType::Name);
    name->characterLimit = 24;
    At(name, {0.5f, 1}, {0, -70}, {624, 62});
    InputField* email = UiFactory::CreateInputField(card, "Email", "E-mail", ContentType::EmailAddress);
    email->characterLimit = 60;
    At(email, {0, 1}, {24 + 200, -140}, {400, 62});
    InputField* pin = UiFactory::CreateInputField(card, "Pin", "PIN", ContentType::Pin);
    pin->characterLimit = 4;
    At(pin, {1, 1}, {-24 - 100, -140}, {200, 62});
    InputField* code = UiFactory::CreateInputField(card, "Code", "", ContentType::Standard);
    code->SetTextWithoutNotify("ZX-2047 (read-only)");
    code->readOnly = true;
    At(code, {0, 1}, {24 + 200, -210}, {400, 62});
    Text* greeting = Label(card, "Greeting", "Type a name, press Return", {1, 1}, {-24 - 100, -210},
                           {200, 62}, TextAlignment::MiddleRight, 20);
    greeting->color = Color(0.45f, 0.47f, 0.55f, 1);
    Ref<Text> greetingRef(greeting);
    // Answers on submit, not on each keystroke. An empty name gets a question; Ana gets a greeting
    // with her name in bold blue.
    name->onSubmit += [greetingRef](std::string n) {
        if (greetingRef)
            greetingRef->text = n.empty() ? "No name?" : "Hello, <color=#2f80ed><b>" + n + "</b></color>!";
    };
}

void ListAndAnimation(SceneObject* canvas) {
    SceneObject* card = Card(canvas, "More", "SCROLL VIEW, ANIMATOR", 932, 176);
    ScrollRect* levels = UiFactory::CreateScrollView(card, "Levels");
    At(levels, {0, 1}, {24 + 180, -104}, {360, 128});
    // Thirty rows of 44 need at least 1320 units in a view 128 high, so the list has plenty to
    // scroll. Rows are given a height but no position here.
    for (int i = 1; i <= 30; ++i) {
        Image* row = UiFactory::CreatePanel(UiFactory::ScrollContent(levels), "Level " + std::to_string(i),
                                            i % 2 ? Color::White() : Color(0.93f, 0.95f, 1, 1), 8);
        row->GetComponent<RectTransform>()->sizeDelta = {0, 44};
        row->raycastTarget = true;
        // A made-up but fixed rating from 0 to 3: levels 1, 2, 3 and 4 get 3, 2, 1 and 0 stars,
        // then the pattern repeats. It cannot exceed the three stars drawn.
        const int stars = (i * 7) % 4;
        std::string starText;
        for (int s = 0; s < 3; ++s)
            starText += s < stars ? "★" : "☆";
        Text* t = UiFactory::CreateText(
            row->sceneObject(), "Label",
            "Level " + std::to_string(i) + "  <color=#f2b705>" + starText + "</color>", 22);
        t->alignment = TextAlignment::MiddleLeft;
        t->GetComponent<RectTransform>()->Stretch(16, 8, 0, 0);
    }

    Image* badge = UiFactory::CreatePanel(card, "Badge", kPink, 30);
    At(badge, {1, 1}, {-24 - 140, -64}, {120, 56});
    Text* badgeText = UiFactory::CreateText(badge->sceneObject(), "Label", "NEW", 26, Color::White());
    badgeText->bold = true;
    auto* animator = badge->sceneObject()->AddComponent<Animator>();
    animator->AddState({"idle", 0.6f, true, Vector3(1, 1, 1), Vector3(1.06f, 1.06f, 1)});
    AnimatorState pop{"pop", 0.25f, false, Vector3(1.4f, 1.4f, 1), Vector3(1, 1, 1)};
    // Leads back to the looping idle state, so the badge pulses again after a pop.
    pop.next = "idle";
    animator->AddState(pop);
    AnimatorState disappear{"disappear", 0.3f, false, Vector3(1, 1, 1), Vector3(0.2f, 0.2f, 1), 1, 0};
    disappear.deactivateAtEnd = true;
    animator->AddState(disappear);
    // Each trigger bears the name of the state it starts. Idle needs none, being reached as the
    // default and after "pop".
    animator->triggers = {{"pop", "pop"}, {"disappear", "disappear"}};
    animator->defaultState = "idle";

    Button* popButton = UiFactory::CreateButton(card, "Pop", "Pop");
    At(popButton, {1, 1}, {-24 - 210, -136}, {130, 60});
    Button* hide = UiFactory::CreateButton(card, "Hide", "Hide", kPink);
    At(hide, {1, 1}, {-24 - 70, -136}, {130, 60});
    // The handlers hold the object rather than its animator, because they also switch it on and
    // ask whether it is active.
    Ref<SceneObject> badgeRef(badge->sceneObject());
    popButton->onClick += [badgeRef] {
        if (!badgeRef)
            return;
        // Hiding ends with the badge deactivated, so it must be switched on before the trigger is
        // set. Pop therefore also brings back a hidden badge.
        badgeRef->SetActive(true);
        badgeRef->GetComponent<Animator>()->SetTrigger("pop");
    };
    hide->onClick += [badgeRef] {
        // A badge that is already off is left alone, so no trigger is set on an inactive animator.
        if (badgeRef && badgeRef->activeSelf())
            badgeRef->GetComponent<Animator>()->SetTrigger("disappear");
    };
}

// The bottom strip is the world: gem sprites with colliders on the "Item" layer, under the transparent
// canvas.
void WorldStrip(Scene& scene, Text* counter) {
    SceneObject* camera = scene.CreateObject("Main Camera");
    camera->AddComponent<Camera>()->orthographicSize = 6.4f; // 100 world pixels per unit at 1280 high
    camera->AddComponent<ClearColor>()->color = kBackground;
    SceneObject* gems = scene.CreateObject("Gems");
    SceneObject* strip = scene.CreateObject("Strip", gems);
    // The view is 12.8 units high around the camera, so its lower edge is at y = -6.4 and the
    // strip's centre lies 80 pixels above it.
    strip->transform.localPosition = Vector3(0, -5.6f, 0);
    auto* stripSprite = strip->AddComponent<SpriteRenderer>();
    stripSprite->sprite = Procedural::RoundedRect(670, 95, 40);
    // At 100 pixels per unit this is the size of the 670 by 95 image, so it is drawn one to one.
    stripSprite->size = {6.7f, 0.95f};
    stripSprite->color = Color(1, 1, 1, 0.12f);
    stripSprite->sortingLayerName = "Board";
    for (int i = 0; i < 5; ++i) {
        SceneObject* gem = scene.CreateObject("Gem" + std::to_string(i), gems);
        // The gems stand at x = -2.6, -1.3, 0, 1.3 and 2.6, evenly about the middle.
        gem->transform.localPosition = Vector3(-2.6f + 1.3f * i, -5.6f, 0);
        auto* sprite = gem->AddComponent<SpriteRenderer>();
        // The remainder is taken before the product, so the second argument runs 4, 6, 8, 4, 6.
        sprite->sprite = Procedural::Gem(96, 4 + i % 3 * 2);
        sprite->color = kGemColors[i];
        sprite->size = {0.8f, 0.8f};
        sprite->sortingLayerName = "Item";
        auto* collider = gem->AddComponent<CircleCollider2D>();
        // Half the sprite's 0.8 size, so the clickable circle reaches the edges of the gem.
        collider->radius = 0.4f;
        collider->SetLayer("Item");
        auto* animator = gem->AddComponent<Animator>();
        animator->useUnscaledTime = false;
        AnimatorState disappear{"disappear", 0.35f, false, Vector3(1, 1, 1), Vector3(0, 0, 1)};
        // Unlike the badge, a popped gem has no way back: nothing here activates it again before
        // the scene is next composed.
        disappear.deactivateAtEnd = true;
        animator->AddState(disappear);
        animator->triggers = {{"disappear", "disappear"}};
        gem->AddComponent<PoppingGem>()->counter = Ref<Text>(counter);
    }
    // Has to be under the same parent as the gems, since that is where a clicked gem looks for it.
    // No colour is set here because the gem supplies its own before each burst.
    SceneObject* burstObject = scene.CreateObject("Burst", gems);
    auto* burst = burstObject->AddComponent<ParticleBurst>();
    burst->sprite = Procedural::Circle(24);
    burst->sizeMin = 0.08f;
    burst->sizeMax = 0.18f;
    burst->speedMin = 1.5f;
    burst->speedMax = 3.5f;
    burst->gravity = -6;
    burst->count = 28;
}

} // namespace

void UiShowcaseScene::Register(SceneManager& scenes) {
    scenes.AddScene(kUiShowcaseScene, &UiShowcaseScene::Compose);
}

void UiShowcaseScene::Compose(Scene& scene) {
    // The total is static and survives a reload, so without this a second visit would go on from
    // the old number.
    PoppingGem::popped = 0;
    Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas", {720, 1280});
    // Scales the canvas by screen height alone. The camera's view is also fixed in height, so the
    // space left under the cards stays in line with the gem strip on screens of other widths.
    canvas->matchWidthOrHeight = 1;
    SceneObject* root = canvas->sceneObject();
    Header(root);
    Buttons(root);
    Toggles(root);
    Choices(root);
    Form(root);
    ListAndAnimation(root);
    // Starts as a hint; the first popped gem replaces it with the running count.
    Text* counter = Label(root, "GemsCount", "Tap a gem below: the world takes clicks the UI leaves",
                          {0.5f, 0}, {0, 144}, {680, 36}, TextAlignment::MiddleCenter, 22);
    counter->color = Color(0.85f, 0.88f, 1, 1);
    WorldStrip(scene, counter);
}

} // namespace Tovaro::App
