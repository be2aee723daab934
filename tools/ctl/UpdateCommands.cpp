// `tovaro ctl server app-version ...`: the version the update service's stand-in offers the game, none, or
// the service failing, so a tester sees the launcher's update and retry screens.
#include "common/AppVersion.h"
#include "server/store/Store.h"
#include "server/updates/AppVersions.h"
#include "tools/ctl/CommandRegistry.h"
#include "tools/ctl/ServerCtl.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using nlohmann::json;
using namespace Server;

json LatestJson(const LatestAppVersion& latest) {
    switch (latest.mode) {
    case LatestAppVersion::Mode::Version:
        return json{{"state", "published"}, {"version", latest.version}};
    case LatestAppVersion::Mode::Fail:
        return json{{"state", "failing"}, {"version", nullptr}};
    case LatestAppVersion::Mode::None:
        break;
    }
    return json{{"state", "none"}, {"version", nullptr}};
}

std::string LatestText(const LatestAppVersion& latest) {
    switch (latest.mode) {
    case LatestAppVersion::Mode::Version:
        return "latest version: " + latest.version + "\n";
    case LatestAppVersion::Mode::Fail:
        return "the update service fails every request\n";
    case LatestAppVersion::Mode::None:
        break;
    }
    return "no version published\n";
}

void Register(CLI::App& root) {
    auto o = std::make_shared<Ctl::ServerCtlOptions>();
    CLI::App* group = Ctl::ServerCommand(root)->add_subcommand(
        "app-version", "the latest app version the update service offers the game");
    group->require_subcommand(1);

    auto version = std::make_shared<std::string>();
    auto none = std::make_shared<bool>(false);
    auto fail = std::make_shared<bool>(false);
    CLI::App* set = group->add_subcommand("set", "publish VERSION, or with --none nothing, or with --fail an "
                                                 "outage of the service");
    set->add_option("VERSION", *version, "one to four numbers joined by dots, as 1.4.0");
    set->add_flag("--none", *none, "no version published: every installed version is current");
    set->add_flag("--fail", *fail, "the service answers every request with an error");
    Ctl::AddCommon(set, *o);
    set->callback([o, version, none, fail] {
        if (static_cast<int>(!version->empty()) + static_cast<int>(*none) + static_cast<int>(*fail) != 1)
            throw std::runtime_error("give exactly one of VERSION, --none and --fail");
        LatestAppVersion latest;
        if (!version->empty()) {
            if (!Common::AppVersion::Parse(*version))
                throw std::runtime_error("'" + *version +
                                         "' is not a version: one to four numbers joined by dots, as 1.4.0");
            latest = {LatestAppVersion::Mode::Version, *version};
        } else if (*fail) {
            latest.mode = LatestAppVersion::Mode::Fail;
        }
        auto store = Ctl::OpenStore(*o);
        store->Write([&](SqlConnection& c) { AppVersions::SetLatest(c, latest); });
        Ctl::Print(*o, LatestJson(latest), LatestText(latest));
    });

    CLI::App* get = group->add_subcommand("get", "what the update service offers now");
    Ctl::AddCommon(get, *o);
    get->callback([o] {
        auto store = Ctl::OpenStore(*o);
        auto latest = store->Read([](SqlConnection& c) { return AppVersions::Latest(c); });
        Ctl::Print(*o, LatestJson(latest), LatestText(latest));
    });
}

const Ctl::RegisterCommandGroup registration{Register};

} // namespace
