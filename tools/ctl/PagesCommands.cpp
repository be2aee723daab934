// `tovaro ctl server pages ...`: the pages of the game's server-driven modals (news, announcements), on the
// server's database. The game shows them the next time a scene with that list starts.
#include "server/pages/ModalPages.h"
#include "server/store/Store.h"
#include "tools/ctl/CommandRegistry.h"
#include "tools/ctl/ServerCtl.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using nlohmann::json;
using namespace Server;

// Edits the lists of pages behind the game's modals, where a page is found by its list name and
// its position. The subcommands share one options object; each opens the store inside its
// callback, so nothing touches the database until parsing has succeeded. Changes go through
// Store::Write and listing through Store::Read, with ModalPages doing the work on the connection.
// A bad page, or a page to remove that does not exist, ends the command with an exception.
struct PagesOptions {
    std::string db = "tovaro-server.db";
    std::string postgres;
    bool asJson = false;
    std::string list;
    int64_t ordering = 1;
    std::string title;
    std::string description;
    std::string img;
};

// Passes both the SQLite path and the PostgreSQL string on; the choice between them is left to
// Store::Open.
std::unique_ptr<Store> OpenStore(const PagesOptions& o) {
    StoreConfig config;
    config.sqlitePath = o.db;
    config.postgres = o.postgres;
    return Store::Open(config);
}

// Binds to fields of the caller's object, so that object must outlive parsing; AddPages ensures
// this by holding it in a shared pointer.
void AddCommon(CLI::App* cmd, PagesOptions& o) {
    cmd->add_option("--db", o.db, "SQLite database of the server")->capture_default_str();
    cmd->add_option("--postgres", o.postgres,
                    "libpq connection string (password in PGPASSWORD or ~/.pgpass)");
    cmd->add_flag("--json", o.asJson, "print JSON");
}

void AddList(CLI::App* cmd, PagesOptions& o) {
    cmd->add_option("LIST", o.list, "name of the page list (the list= argument of the modal's URL)")
        ->required();
}

// Used both for the page that set echoes and for the rows of list, so the two outputs have the
// same field names. Note that imgPath is written as img_path.
json PageJson(const ModalPage& page) {
    return json{{"ordering", page.ordering},
                {"title", page.title},
                {"description", page.description},
                {"img_path", page.imgPath}};
}

void AddPages(CLI::App& server) {
    // Kept alive by the callbacks, which copy the pointer; the options hold only references to its
    // fields.
    auto o = std::make_shared<PagesOptions>();
    CLI::App* pages = server.add_subcommand("pages", "the pages of the game's server-driven modals");
    pages->require_subcommand(1);

    CLI::App* set = pages->add_subcommand("set", "add or replace the page at one position of a list");
    AddList(set, *o);
    set->add_option("ORDERING", o->ordering, "position of the page, counting from 1")->required();
    set->add_option("--title", o->title, "title of the page")->required();
    set->add_option("--description", o->description,
                    "text of the page, or a whole number: the game's localized text of that id")
        ->required();
    set->add_option("--img", o->img, "http or https URL of the page's picture");
    AddCommon(set, *o);
    set->callback([o] {
        ModalPage page{o->ordering, o->title, o->description, o->img};
        // Validate returns an error text when it refuses the page. It runs before the store is
        // opened, so a refused page changes nothing.
        if (auto error = ModalPages::Validate(o->list, page))
            throw std::runtime_error(*error);
        auto store = OpenStore(*o);
        store->Write([&](SqlConnection& c) { ModalPages::Set(c, o->list, page); });
        if (o->asJson)
            std::cout << PageJson(page).dump(2) << '\n';
        else
            std::cout << "page " << page.ordering << " of " << o->list << " set\n";
    });

    CLI::App* list = pages->add_subcommand("list", "the pages of a list as the game receives them");
    AddList(list, *o);
    AddCommon(list, *o);
    list->callback([o] {
        auto store = OpenStore(*o);
        auto found = store->Read([&](SqlConnection& c) { return ModalPages::List(c, o->list); });
        // The JSON form wraps the pages in an envelope with success and status; a list with no
        // pages gives an empty data array rather than an error.
        if (o->asJson) {
            json data = json::array();
            for (const auto& page : found)
                data.push_back(PageJson(page));
            std::cout << json{{"success", true}, {"status", "ok"}, {"data", data}}.dump(2) << '\n';
            return;
        }
        if (found.empty())
            std::cout << o->list << ": no pages\n";
        // The picture column appears only for pages that have one: "1  News  |  Text" without, and
        // "1  News  |  Text  |  " followed by the URL with.
        for (const auto& page : found)
            std::cout << page.ordering << "  " << page.title << "  |  " << page.description
                      << (page.imgPath.empty() ? "" : "  |  " + page.imgPath) << '\n';
    });

    CLI::App* remove = pages->add_subcommand("remove", "remove the page at one position");
    AddList(remove, *o);
    remove->add_option("ORDERING", o->ordering, "position of the page")->required();
    AddCommon(remove, *o);
    remove->callback([o] {
        auto store = OpenStore(*o);
        // Set inside the write callback and tested after it, so that a position with no page
        // becomes an error instead of a silent success.
        bool removed = false;
        store->Write([&](SqlConnection& c) { removed = ModalPages::Remove(c, o->list, o->ordering); });
        if (!removed)
            throw std::runtime_error("no page " + std::to_string(o->ordering) + " in the list '" + o->list +
                                     "'");
        std::cout << "page " << o->ordering << " of " << o->list << " removed\n";
    });

    CLI::App* clear = pages->add_subcommand("clear", "remove every page of a list");
    AddList(clear, *o);
    AddCommon(clear, *o);
    clear->callback([o] {
        auto store = OpenStore(*o);
        // Takes the number of pages removed. Unlike remove, clearing a list that has none is not
        // an error and reports 0.
        int64_t removed = 0;
        store->Write([&](SqlConnection& c) { removed = ModalPages::Clear(c, o->list); });
        std::cout << removed << " pages of " << o->list << " removed\n";
    });
}

// Hangs the pages group under the server command that Ctl::ServerCommand gives for the root, not
// under the root itself.
const Ctl::RegisterCommandGroup registerPages([](CLI::App& root) { AddPages(*Ctl::ServerCommand(root)); });

} // namespace
