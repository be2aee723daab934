// A component that records every lifecycle hook it receives as "name:Hook" into a shared journal.
#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace EngineTest {

// Several probes can write to one journal, so the order of lines is the order of hooks across
// objects.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    // Hands over the lines so far and starts afresh, so the next call returns only newer ones. The
    // clear() is needed because the standard leaves the contents of a moved-from vector
    // unspecified.
    std::vector<std::string> Take() {
        auto out = std::move(lines);
        lines.clear();
        return out;
    }
};

class LifecycleProbe : public Engine::Component {
public:
    // The journal is held by reference and must outlive the probe, its OnDestroy included.
    // Per-frame hooks are left out unless recordFrames is set, so cases about the other hooks can
    // step frames without extra lines.
    LifecycleProbe(Journal& journal, std::string tag, bool recordFrames = false)
        : journal(journal), tag(std::move(tag)), recordFrames(recordFrames) {}

    void Awake() override { journal.Add(tag + ":Awake"); }
    void OnEnable() override { journal.Add(tag + ":OnEnable"); }
    void Start() override { journal.Add(tag + ":Start"); }
    void Update() override {
        if (recordFrames)
            journal.Add(tag + ":Update");
    }
    void LateUpdate() override {
        if (recordFrames)
            journal.Add(tag + ":LateUpdate");
    }
    void FixedUpdate() override {
        if (recordFrames)
            journal.Add(tag + ":FixedUpdate");
    }
    void OnDisable() override { journal.Add(tag + ":OnDisable"); }
    void OnDestroy() override { journal.Add(tag + ":OnDestroy"); }
    void OnApplicationPause(bool paused) override { journal.Add(tag + (paused ? ":Pause" : ":Resume")); }
    void OnApplicationFocus(bool focused) override { journal.Add(tag + (focused ? ":Focus" : ":Blur")); }

private:
    Journal& journal;
    std::string tag;
    bool recordFrames;
};

} // namespace EngineTest
