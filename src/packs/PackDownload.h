// One content pack download in flight: its web request, what the server stated of the pack, and its
// progress; the routine that streams it to a temporary file, checks it and installs it.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/web/WebRequest.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace Tovaro::MyAsstesBundle {

// What the server states of the pack before it is downloaded; 0 and empty: not stated.
struct PackExpectation {
    std::uint64_t size = 0;
    std::string sha256; // 64 hex digits
};

struct PackDownloadSettings {
    // A download that receives no byte for this long (real seconds) is cut; its part is kept for a resume.
    double stallSeconds = 15;
    // The whole download ends by then.
    std::chrono::milliseconds timeLimit{10 * 60 * 1000};
};

class PackDownload {
public:
    PackDownload(std::string url, std::string packName, PackExpectation expected);

    static PackDownloadSettings& Settings();

    const std::string& PackName() const { return packName; }
    const PackExpectation& Expected() const { return expected; }
    // Body bytes over the stated size (the request's own total when none was stated), 0 to 1.
    float Progress() const;
    bool IsDone() const { return done; }
    bool Succeeded() const { return succeeded; }
    const Engine::WebRequest& Request() const { return request; }

    // Where the body is streamed: beside the pack, named after the stated digest, so that a part left by a
    // cut is resumed only by the same pack.
    std::filesystem::path StagingPath() const;

    // Downloads, checks and installs; calls back once with the outcome.
    Engine::Routine Run(std::function<void(bool)> callback);

    // Deletes the temporary files of earlier downloads of the pack, except `keep`.
    static void RemoveLeftovers(const std::string& packName, const std::filesystem::path& keep = {});

private:
    bool Install();

    std::string url;
    std::string packName;
    PackExpectation expected;
    Engine::WebRequest request;
    bool done = false;
    bool succeeded = false;
};

} // namespace Tovaro::MyAsstesBundle
