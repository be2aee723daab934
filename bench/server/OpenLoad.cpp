// server_load: an open-loop HTTP load on loopback. Requests leave on a fixed schedule whatever the replies
// do (pipelined on a pool of kept-alive connections), and each latency counts from the request's scheduled
// time, so a stall of the server shows as the queue it builds instead of hiding in a client that waited.
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
// Operations given this token return the error code beside the byte count instead of throwing, so
// Read and Write can mark the connection broken and end in order.
constexpr auto kTuple = asio::as_tuple(asio::use_awaitable);

struct Options {
    int port = 0;
    double rate = 2000;   // requests per second
    double seconds = 20;  // of load
    int connections = 64; // kept-alive, each with its own queue of pipelined requests
    // Only "ping" is tested for; any other value sends bookings.
    std::string kind = "credit";
    // Part of every device id. Two runs with the same value against one database name the same
    // devices, so the second run's requests are no longer first wins.
    std::string run = "r";
    double stallMs = 50;  // a reply this late from its schedule belongs to a stall
    std::string probeDir; // where the disk probe syncs, on the server's disk; none without it
};

// DiskProbe uses this type too, with another meaning: there dueS is when a write really began and
// latencyMs how long the write and sync took.
struct Sample {
    double dueS;      // scheduled time, seconds from the start
    double latencyMs; // from the scheduled time to the reply
};

// Only coroutines on the one thread in ioc.run() change these, so they need no lock. failed also
// counts requests that were never sent because their connection was broken.
struct Results {
    std::vector<Sample> samples;
    long sent = 0, ok = 0, failed = 0;
    double worstQueue = 0; // most requests outstanding at once
    long outstanding = 0;
};

// Replies carry no id. HTTP/1.1 answers pipelined requests in order, so the oldest entry of
// scheduled belongs to the next reply. The coroutines share ownership with the pool, which keeps
// the stream alive under a pending operation.
struct Connection {
    explicit Connection(asio::io_context& ioc) : stream(ioc) {}
    beast::tcp_stream stream;
    std::deque<Clock::time_point> scheduled; // of the requests sent and not answered, oldest first
    std::string pending;                     // bytes to send
    bool writing = false;
    bool broken = false;
};

// Requests 0 to 59 are levels 1 to 60 of device 0; request 60 is level 1 of device 1.
std::string Target(const Options& o, long n) {
    if (o.kind == "ping")
        return "/api/ping";
    // A first win of one of 60 levels, on ever new devices: every request is a booking.
    return "/api/points/gain?onesignal_id=load-" + o.run + "-" + std::to_string(n / 60) + "&type=level_" +
           std::to_string(n % 60 + 1) + "&points=3";
}

asio::awaitable<void> Write(std::shared_ptr<Connection> c) {
    c->writing = true;
    while (!c->pending.empty() && !c->broken) {
        std::string bytes;
        // The bytes move to a local string because the buffer must stay unchanged until the write
        // completes, while the scheduler may append to pending meanwhile. The loop then sends what
        // was added as the next batch.
        bytes.swap(c->pending);
        auto [ec, n] = co_await asio::async_write(c->stream.socket(), asio::buffer(bytes), kTuple);
        (void)n;
        if (ec)
            c->broken = true;
    }
    c->writing = false;
}

asio::awaitable<void> Read(std::shared_ptr<Connection> c, Results& results, Clock::time_point start) {
    // The buffer outlives a single reply: one read may bring in the start of the next pipelined
    // reply, and those bytes must be there for the next async_read.
    beast::flat_buffer buffer;
    while (!c->broken) {
        http::response<http::string_body> res;
        auto [ec, n] = co_await http::async_read(c->stream, buffer, res, kTuple);
        (void)n;
        if (ec) {
            c->broken = true;
            break;
        }
        // A reply that no request waits for has no scheduled time to measure from, so it is
        // dropped.
        if (c->scheduled.empty())
            continue;
        const auto due = c->scheduled.front();
        c->scheduled.pop_front();
        --results.outstanding;
        // A request due at 1.000 s and answered at 1.050 s gives {1.0, 50}, however late it was
        // really sent. Replies with an error status are sampled too.
        results.samples.push_back({std::chrono::duration<double>(due - start).count(),
                                   std::chrono::duration<double, std::milli>(Clock::now() - due).count()});
        if (res.result_int() == 200)
            ++results.ok;
        else
            ++results.failed;
    }
    // Requests left unanswered when the connection ends count as failed. Taking them out of
    // outstanding lets the final wait in main finish without them.
    results.failed += static_cast<long>(c->scheduled.size());
    results.outstanding -= static_cast<long>(c->scheduled.size());
    c->scheduled.clear();
}

// Needs ascending input. The index is rounded down and nothing is interpolated: of 5 values, p50
// takes index 2 and p90 index 3 (3.6 cut off).
double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty())
        return 0;
    size_t at = static_cast<size_t>(p / 100.0 * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

struct Stall {
    double fromS = 0, untilS = 0, worstMs = 0;
    long late = 0;
};

// Late replies whose scheduled times overlap one another's wait form one stall.
std::vector<Stall> StallsOf(std::vector<Sample> samples, double stallMs) {
    // Samples arrive in the order of the replies over all connections; the merging below compares
    // each one only with the last stall, so it needs them by scheduled time.
    std::sort(samples.begin(), samples.end(),
              [](const Sample& a, const Sample& b) { return a.dueS < b.dueS; });
    std::vector<Stall> stalls;
    for (const Sample& s : samples) {
        if (s.latencyMs < stallMs)
            continue;
        const double until = s.dueS + s.latencyMs / 1000.0;
        // With a limit of 50 ms, a reply due at 1.00 s and 200 ms late opens a stall until 1.20.
        // One due at 1.10 and 150 ms late joins it and moves the end to 1.25. One due at 1.30 and
        // 60 ms late starts a new stall.
        if (stalls.empty() || s.dueS > stalls.back().untilS)
            stalls.push_back({s.dueS, until, 0, 0});
        Stall& stall = stalls.back();
        stall.untilS = std::max(stall.untilS, until);
        stall.worstMs = std::max(stall.worstMs, s.latencyMs);
        ++stall.late;
    }
    return stalls;
}

// The disk on its own, beside the load: a 4 KB write and fdatasync every 10 ms, timed. A stall the probe
// shares is the disk's; one it does not is the server's.
class DiskProbe {
public:
    // The thread starts last, once the file is open. With an empty dir nothing starts and path
    // stays empty, which is how On() tells that no probe was asked for.
    DiskProbe(const std::string& dir, Clock::time_point start) : start(start) {
        if (dir.empty())
            return;
        path = dir + "/disk-probe";
        fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
        if (fd < 0) {
            std::perror("disk probe");
            return;
        }
        thread = std::thread([this] { Run(); });
    }
    ~DiskProbe() { Stop(); }
    // May be called twice: main calls it before reading the samples and the destructor calls it
    // again, finding no thread to join and fd at -1. The file is closed only after the join,
    // because Run() uses fd until it returns.
    void Stop() {
        stop = true;
        if (thread.joinable())
            thread.join();
        if (fd >= 0) {
            ::close(fd);
            ::unlink(path.c_str());
            fd = -1;
        }
    }
    bool On() const { return !path.empty(); }
    // The vector has no lock, so read it only after Stop() has joined the thread that fills it.
    const std::vector<Sample>& Samples() const { return samples; }

private:
    void Run() {
        const std::string page(4096, 'p');
        auto next = Clock::now();
        while (!stop) {
            const auto began = Clock::now();
            // Writing at offset 0 every time keeps the file at 4 KB. An error ends the probe but
            // keeps the samples taken so far.
            if (::pwrite(fd, page.data(), page.size(), 0) < 0 || ::fdatasync(fd) != 0) {
                std::perror("disk probe");
                return;
            }
            samples.push_back({std::chrono::duration<double>(began - start).count(),
                               std::chrono::duration<double, std::milli>(Clock::now() - began).count()});
            // next moves on from its own last value, not from the present. After a sync of 45 ms
            // the missed turns follow at once, without a sleep, until the schedule is caught up.
            next += std::chrono::milliseconds(10);
            std::this_thread::sleep_until(next);
        }
    }
    Clock::time_point start;
    std::string path;
    int fd = -1;
    std::atomic<bool> stop{false};
    std::vector<Sample> samples;
    std::thread thread;
};

} // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i], value = argv[i + 1];
        if (name == "--port")
            o.port = std::atoi(value.c_str());
        else if (name == "--rate")
            o.rate = std::atof(value.c_str());
        else if (name == "--seconds")
            o.seconds = std::atof(value.c_str());
        else if (name == "--connections")
            o.connections = std::atoi(value.c_str());
        else if (name == "--kind")
            o.kind = value;
        else if (name == "--run")
            o.run = value;
        else if (name == "--probe-dir")
            o.probeDir = value;
        else if (name == "--stall-ms")
            o.stallMs = std::atof(value.c_str());
        else {
            std::fprintf(stderr, "server_load: unknown option %s\n", name.c_str());
            return 2;
        }
    }
    // atoi and atof return 0 for text that is no number, so a bad value for one of these four is
    // caught here together with a missing port.
    if (o.port <= 0 || o.rate <= 0 || o.seconds <= 0 || o.connections <= 0) {
        std::fprintf(stderr, "usage: server_load --port N [--rate R] [--seconds S] [--connections C] "
                             "[--kind credit|ping] [--run ID] [--stall-ms MS] [--probe-dir DIR]\n");
        return 2;
    }
    asio::io_context ioc;
    Results results;
    std::vector<std::shared_ptr<Connection>> pool;
    const long total = static_cast<long>(o.rate * o.seconds);
    // The schedule begins 200 ms ahead, which leaves time to open the connections before the first
    // request is due.
    const auto start = Clock::now() + std::chrono::milliseconds(200);
    for (int i = 0; i < o.connections; ++i) {
        auto c = std::make_shared<Connection>(ioc);
        // This connect blocks and throws if the server refuses, so the load does not start with
        // part of the pool missing.
        c->stream.socket().connect(
            tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<uint16_t>(o.port)));
        // Without this, Nagle's algorithm could hold back a small request while earlier data is
        // unacknowledged, and the delay would count as the server's.
        c->stream.socket().set_option(tcp::no_delay(true));
        asio::co_spawn(ioc, Read(c, results, start), asio::detached);
        pool.push_back(c);
    }
    // The probe shares the load's start, so stalls of both lie on one time axis. Its first samples
    // can have negative times, as it begins before the schedule does.
    DiskProbe probe(o.probeDir, start);
    // The lambda is passed uncalled, so co_spawn keeps the closure alive as long as its coroutine.
    // What it captures by reference are locals of main, which outlive ioc.run().
    asio::co_spawn(
        ioc,
        [&]() -> asio::awaitable<void> {
            asio::steady_timer timer(ioc);
            long next = 0;
            size_t turn = 0;
            while (next < total) {
                // Taken once per wake-up, so the batch below is bounded and the coroutine gets
                // back to its timer, where the readers and writers on this thread have their turn.
                const auto now = Clock::now();
                // Everything whose time has come leaves now, however late the loop woke.
                while (next < total) {
                    // Computed from the request's number, not added up step by step, so rounding
                    // does not build up. At 2000 requests/s, request 3000 is due 1.5 s after the
                    // start.
                    const auto due =
                        start + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(static_cast<double>(next) / o.rate));
                    if (due > now)
                        break;
                    auto& c = pool[turn++ % pool.size()];
                    // The request fails unsent and is not moved to another connection. next must
                    // still advance, or the loop would never end once the whole pool is broken.
                    if (c->broken) {
                        ++results.failed;
                        ++next;
                        continue;
                    }
                    c->pending += "GET " + Target(o, next) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
                    // Queued before the bytes can leave, so that Read finds the due time when the
                    // reply comes.
                    c->scheduled.push_back(due);
                    ++results.sent;
                    ++results.outstanding;
                    results.worstQueue =
                        std::max(results.worstQueue, static_cast<double>(results.outstanding));
                    // A Write already under way takes the appended bytes on its next pass.
                    if (!c->writing)
                        asio::co_spawn(ioc, Write(c), asio::detached);
                    ++next;
                }
                timer.expires_after(std::chrono::microseconds(200));
                co_await timer.async_wait(asio::use_awaitable);
            }
            // A late reply is a figure, not a failure: wait for every one, up to half a minute.
            const auto giveUp = Clock::now() + std::chrono::seconds(30);
            // outstanding falls with replies and also when a connection breaks, so a dead
            // connection does not hold this up for the full time.
            while (results.outstanding > 0 && Clock::now() < giveUp) {
                timer.expires_after(std::chrono::milliseconds(20));
                co_await timer.async_wait(asio::use_awaitable);
            }
            // Each Read still waits for a next reply. Closing the sockets ends those reads with an
            // error, and only then can ioc.run() return; requests still open are counted as failed
            // there.
            for (auto& c : pool) {
                boost::system::error_code ignored;
                c->stream.socket().close(ignored);
            }
        },
        asio::detached);
    ioc.run();
    probe.Stop();
    std::vector<double> sorted;
    sorted.reserve(results.samples.size());
    for (const Sample& s : results.samples)
        sorted.push_back(s.latencyMs);
    std::sort(sorted.begin(), sorted.end());
    std::printf("open loop %s: %.0f requests/s for %.0f s on %d connections: sent %ld, ok %ld, failed %ld\n",
                o.kind.c_str(), o.rate, o.seconds, o.connections, results.sent, results.ok, results.failed);
    std::printf("latency from the scheduled time (ms): p50 %.2f  p90 %.2f  p99 %.2f  p99.9 %.2f  max %.2f; "
                "most requests outstanding %.0f\n",
                Percentile(sorted, 50), Percentile(sorted, 90), Percentile(sorted, 99),
                Percentile(sorted, 99.9), sorted.empty() ? 0.0 : sorted.back(), results.worstQueue);
    const auto stalls = StallsOf(results.samples, o.stallMs);
    const auto diskStalls = probe.On() ? StallsOf(probe.Samples(), o.stallMs) : std::vector<Stall>{};
    // Two intervals overlap when each begins no later than the other ends. A stall from 2.00 to
    // 2.30 s shares a disk stall from 2.25 to 2.40 s.
    auto diskDuring = [&](const Stall& s) {
        for (const Stall& d : diskStalls)
            if (d.fromS <= s.untilS && d.untilS >= s.fromS)
                return true;
        return false;
    };
    long shared = 0;
    for (const Stall& s : stalls)
        shared += diskDuring(s) ? 1 : 0;
    std::printf("stalls (replies %.0f ms or more behind schedule): %zu", o.stallMs, stalls.size());
    if (probe.On())
        std::printf(", %ld of them while the disk probe's own sync took %.0f ms or more", shared, o.stallMs);
    std::printf("\n");
    // At most 20 stalls are listed; the totals above cover all of them.
    for (size_t i = 0; i < stalls.size() && i < 20; ++i) {
        const Stall& s = stalls[i];
        std::printf("  stall at %.2f s: %ld late replies, worst %.1f ms%s\n", s.fromS, s.late, s.worstMs,
                    diskDuring(s) ? " (disk stalled too)" : "");
    }
    if (probe.On()) {
        std::vector<double> syncs;
        for (const Sample& s : probe.Samples())
            syncs.push_back(s.latencyMs);
        std::sort(syncs.begin(), syncs.end());
        std::printf("disk probe, 4 KB write + fdatasync every 10 ms (ms): p50 %.2f  p99 %.2f  max %.2f; "
                    "syncs of %.0f ms or more: %zu\n",
                    Percentile(syncs, 50), Percentile(syncs, 99), syncs.empty() ? 0.0 : syncs.back(),
                    o.stallMs, diskStalls.size());
        for (size_t i = 0; i < diskStalls.size() && i < 20; ++i)
            std::printf("  disk stall at %.2f s: worst sync %.1f ms\n", diskStalls[i].fromS,
                        diskStalls[i].worstMs);
    }
    // A single failed request makes the exit status 1, while slow replies alone do not. Status 2
    // is kept for bad arguments.
    return results.failed == 0 ? 0 : 1;
}
