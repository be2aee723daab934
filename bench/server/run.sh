#!/usr/bin/env bash
# The server's load benchmark on one disk: (a) the disk's sync limit, (b) credits through HTTP with wrk,
# (c) a trivial endpoint of the same server, (d) credit latency at a steady 2,000 requests per second.
set -euo pipefail

BENCH="${1:?usage: run.sh path/to/bench_server}"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD="$(cd "$(dirname "$BENCH")/../.." && pwd)"
SERVER="$BUILD/server/tovaro-server"
CTL="$BUILD/tools/tovaro-ctl"
DURATION="${DURATION:-10s}"
command -v wrk >/dev/null || { echo "wrk is not installed (./tovaro setup)" >&2; exit 2; }

# Same disk for every figure: a folder in the build tree.
WORK="$(mktemp -d "$BUILD/bench-server.XXXXXX")"
SERVER_PID=""
cleanup() {
    if [ -n "$SERVER_PID" ]; then kill -TERM "$SERVER_PID" 2>/dev/null || true; wait "$SERVER_PID" 2>/dev/null || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

echo "== (a) single-row commits, synchronous=FULL, and group-committed bookings (disk: $WORK)"
TOVARO_BENCH_DIR="$WORK" "$BENCH" --benchmark_counters_tabular=true

PORT="${PORT:-18799}"
"$SERVER" --port "$PORT" --db "$WORK/server.db" --access-log off --threads "${THREADS:-4}" 2>"$WORK/server.log" &
SERVER_PID=$!
for _ in $(seq 50); do
    grep -q "listening" "$WORK/server.log" 2>/dev/null && break
    sleep 0.1
done
grep -q "listening" "$WORK/server.log" || { cat "$WORK/server.log" >&2; exit 1; }
URL="http://127.0.0.1:$PORT"

echo "== (b) credit endpoint, 64 connections, distinct devices"
wrk -t 4 -c 64 -d "$DURATION" --latency -s "$HERE/credit.lua" "$URL"

echo "== (c) trivial endpoint of the same server, 64 connections"
wrk -t 4 -c 64 -d "$DURATION" --latency "$URL/api/ping"

echo "== (d) credit endpoint paced near 2,000 requests/s (64 connections, each pausing 25 ms between requests)"
PACE_MS="${PACE_MS:-25}" wrk -t 4 -c 64 -d "$DURATION" --latency -s "$HERE/credit_paced.lua" "$URL"

kill -TERM "$SERVER_PID"; wait "$SERVER_PID" || true; SERVER_PID=""
if [ -x "$CTL" ]; then
    echo "== ledger audit after the run"
    "$CTL" server stats --db "$WORK/server.db"
fi
