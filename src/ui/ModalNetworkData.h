// The server's page list of a modal: pages by position with a title, a text or text id, and a picture URL.
#pragma once

#include "engine/record/Record.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Tovaro::UI {

struct ModalNetworkData {
    struct Data {
        std::int32_t ordering = 0;
        std::string title;
        std::string description;
        std::string img_path;

        static constexpr auto Fields() {
            return std::tuple{
                Engine::MakeField("ordering", &Data::ordering),
                Engine::MakeField("title", &Data::title),
                Engine::MakeField("description", &Data::description),
                Engine::MakeField("img_path", &Data::img_path),
            };
        }
    };

    bool success = true;
    std::string status;
    std::vector<Data> data;

    static constexpr auto Fields() {
        return std::tuple{
            Engine::MakeField("success", &ModalNetworkData::success),
            Engine::MakeField("status", &ModalNetworkData::status),
            Engine::MakeField("data", &ModalNetworkData::data),
        };
    }
};

} // namespace Tovaro::UI
