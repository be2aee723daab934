// Reply of "VerifyDownloadLevels": whether a newer level pack is to be downloaded, where, its version code
// (file_name, in decimal), and the size and SHA-256 the download must match.
#pragma once

#include "engine/record/Record.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Tovaro::MyAsstesBundle {

struct VerifyLevelsToDownload {
    bool success = false;
    std::string link;
    std::string file_name;
    std::int64_t size = 0;
    std::string sha256;

    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("success", &VerifyLevelsToDownload::success),
                               Engine::MakeField("link", &VerifyLevelsToDownload::link),
                               Engine::MakeField("file_name", &VerifyLevelsToDownload::file_name),
                               Engine::MakeField("size", &VerifyLevelsToDownload::size),
                               Engine::MakeField("sha256", &VerifyLevelsToDownload::sha256));
    }
};

} // namespace Tovaro::MyAsstesBundle
