#!/usr/bin/env bash
# The server's load benchmark on one disk, its figures side by side in one run: (a) the disk's single-commit
# rate and group-committed bookings, (b) credits through HTTP with wrk, (c) a trivial endpoint of the same
# server, (d) credits at a constant 2,000 requests/s from an open-loop client (latency from each request's
# scheduled time, with a disk probe beside it that tells the disk's own stalls from the server's).
set -euo pipefail

BENCH="${1:?usage: run.sh path/to/bench_server}"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD="$(cd "$(dirname "$BENCH")/../.." && pwd)"
SERVER="$BUILD/server/tovaro-server"
CTL="$BUILD/tools/tovaro-ctl"
LOAD="$(dirname "$BENCH")/server_load"
DURATION="${DURATION:-10s}"
OPEN_SECONDS="${OPEN_SECONDS:-20}"
RATE="${RATE:-2000}"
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
TOVARO_BENCH_DIR="$WORK" "$BENCH" --benchmark_counters_tabular=true --benchmark_out="$WORK/a.json" \
    --benchmark_out_format=json

PORT="${PORT:-18799}"
"$SERVER" --port "$PORT" --db "$WORK/server.db" --access-log "$WORK/access.log" --threads "${THREADS:-4}" \
    2>"$WORK/server.log" &
SERVER_PID=$!
for _ in $(seq 50); do
    grep -q "listening" "$WORK/server.log" 2>/dev/null && break
    sleep 0.1
done
grep -q "listening" "$WORK/server.log" || { cat "$WORK/server.log" >&2; exit 1; }
URL="http://127.0.0.1:$PORT"

# Enough clients that the writer finds the next batch queued when a commit ends: with few, each waits for its
# reply before asking again and the writer idles between batches.
CONNECTIONS="${CONNECTIONS:-256}"
echo "== (b) credit endpoint, $CONNECTIONS connections, distinct devices"
RUN=b wrk -t 4 -c "$CONNECTIONS" -d "$DURATION" --latency -s "$HERE/credit.lua" "$URL" | tee "$WORK/b.txt"

echo "== (c) trivial endpoint of the same server, $CONNECTIONS connections"
wrk -t 4 -c "$CONNECTIONS" -d "$DURATION" --latency "$URL/api/ping" | tee "$WORK/c.txt"

echo "== (d) credit endpoint at a constant $RATE requests/s, open loop, 64 connections, a disk probe beside it"
# What (b) and (c) left in the page cache (the access log above all) is written out first, so that its
# writeback does not land in this run.
sync
OPEN_STATUS=0
"$LOAD" --port "$PORT" --rate "$RATE" --seconds "$OPEN_SECONDS" --connections 64 --run d --probe-dir "$WORK" |
    tee "$WORK/d.txt" || OPEN_STATUS=$?

kill -TERM "$SERVER_PID"; wait "$SERVER_PID" || true; SERVER_PID=""
echo "== access log: $(wc -l <"$WORK/access.log") lines written"
if [ -x "$CTL" ]; then
    echo "== ledger audit after the run"
    "$CTL" server stats --db "$WORK/server.db"
fi

echo "== figures side by side"
python3 - "$WORK" <<'PY'
import json, re, sys
work = sys.argv[1]
bench = {b["name"]: b for b in json.load(open(f"{work}/a.json"))["benchmarks"]}
single = next(b for n, b in bench.items() if n.startswith("BM_SingleRowCommitFull"))["items_per_second"]
def rate(name):
    text = open(f"{work}/{name}.txt").read()
    return float(re.search(r"Requests/sec:\s+([\d.]+)", text).group(1))
credit, trivial = rate("b"), rate("c")
opened = open(f"{work}/d.txt").read()
def figure(pattern):
    return float(re.search(pattern, opened).group(1))
p50, p99, worst = figure(r"p50 ([\d.]+)"), figure(r"p99 ([\d.]+)"), figure(r"max ([\d.]+)")
stalls = re.search(r"behind schedule\): (\d+)(?:, (\d+) of them)?", opened)
disk = re.search(r"fdatasync every 10 ms \(ms\): p50 ([\d.]+)  p99 ([\d.]+)  max ([\d.]+)", opened)
print(f"single-commit rate of the disk  {single:10.0f} /s")
print(f"credit endpoint                 {credit:10.0f} /s  = {credit / single:5.1f} x the single-commit rate (target >= 5)")
print(f"trivial endpoint                {trivial:10.0f} /s  credit/trivial = {credit / trivial:4.2f} (target >= 0.33)")
print(f"credit at a constant rate, open loop: p50 {p50:.2f} ms  p99 {p99:.2f} ms (target < 10)  max {worst:.2f} ms")
print(f"stalls (replies >= 50 ms late)  {stalls.group(1):>10}" +
      (f"  ({stalls.group(2)} while the disk's own sync stalled too)" if stalls.group(2) else ""))
if disk:
    print(f"disk probe's sync alone         p50 {disk.group(1)} ms  p99 {disk.group(2)} ms  max {disk.group(3)} ms")
PY
# Failed requests in (d) fail the run, after the figures.
exit "$OPEN_STATUS"
