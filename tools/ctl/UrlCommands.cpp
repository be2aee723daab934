// `tovaro ctl url format <id> [args...]`: prints the URL the game would request for an endpoint, so support
// staff can reproduce a player's request exactly.
#include "engine/log/Log.h"
#include "src/net/BuiltInEndpoints.h"
#include "src/net/URLData.h"
#include "tools/ctl/CommandRegistry.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Prints the URL of one endpoint, filled with the given arguments or, with --template, left as a
// template. RunFormat obtains the table, switches it to test mode if asked, resolves the id and
// prints the result. Only the URL goes to standard output and errors go to standard error, so
// scripts can use the output directly. Exit code 1 means no table, 2 means no URL for this id and
// arguments.
struct FormatOptions {
    std::string id;
    std::vector<std::string> arguments;
    bool test = false;
    bool raw = false;
};

int RunFormat(const FormatOptions& options) {
    Engine::Log::SetConsole(false);
    // A missing table comes back as null without a reason, so the captured log lines are what
    // explains it.
    Engine::LogCapture log;
    auto table = LocalizeURL::URLData::Instance();
    if (!table) {
        for (const auto& line : log.Lines())
            std::cerr << line.text << '\n';
        return 1;
    }
    // Must come before the URL is fetched, because the mode belongs to the table and not to the
    // id.
    if (options.test)
        LocalizeURL::URLData::SetTestMode(true);
    auto id = LocalizeURL::URLIdAsTheGameBuildsIt(options.id);
    std::vector<LocalizeURL::URLArgument> arguments(options.arguments.begin(), options.arguments.end());
    // With --template the arguments are ignored.
    auto url = options.raw ? id.GetURL() : id.GetURLFormat(arguments);
    if (!url) {
        std::cerr << "tovaro ctl url format: " << url.ErrorText() << '\n';
        return 2;
    }
    std::cout << *url << '\n';
    return 0;
}

const Ctl::RegisterCommandGroup registration([](CLI::App& root) {
    auto* url = root.add_subcommand("url", "Endpoint table: show the URLs the game requests");
    url->require_subcommand(1);
    auto options = std::make_shared<FormatOptions>();
    auto* format =
        url->add_subcommand("format", "Print the filled URL of an endpoint id with the given arguments");
    format
        ->add_option("id", options->id, "Endpoint id of the table \"URL Data\" (for example ZarleGainPoints)")
        ->required();
    format->add_option("args", options->arguments, "Arguments in placeholder order, as text");
    format->add_flag("--test", options->test, "Use the test templates (the table's test mode)");
    format->add_flag("--template", options->raw, "Print the template with its placeholders unfilled");
    format->callback([options] {
        int code = RunFormat(*options);
        if (code != 0)
            throw CLI::RuntimeError(code);
    });
});

} // namespace
