// Linked into every test program: each test process gets a data home of its own, so player files (the
// preferences, the points outbox) never leak from one test into another or into the developer's own data.
// Child processes (the game, the server, tovaro ctl) inherit it.
#include <cstdlib>
#include <filesystem>

namespace {

struct FreshDataHome {
    FreshDataHome() {
        char pattern[] = "/tmp/tovaro-test-home-XXXXXX";
        if (const char* made = mkdtemp(pattern)) {
            path = made;
            setenv("TOVARO_DATA_HOME", made, 1);
        }
    }
    ~FreshDataHome() {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

const FreshDataHome fresh;

} // namespace
