#!/usr/bin/env bash
# Start-up times of the release game program against the release server on loopback: process start to
# the first frame, and to a playable map, headless (virtual clock) and in a window (real clock; under
# xvfb-run when there is no display). Goals: first frame under 400 ms, playable map under 1 s.
set -euo pipefail

BENCH="${1:?usage: run.sh path/to/bench_startup}"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD="$(cd "$(dirname "$BENCH")/../.." && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
GAME="$BUILD/app/tovaro-game"
SERVER="$BUILD/server/tovaro-server"
RUNS="${RUNS:-7}"
[ -x "$GAME" ] || { echo "build the tovaro-game target first: $GAME" >&2; exit 2; }
[ -x "$SERVER" ] || { echo "build the tovaro-server target first: $SERVER" >&2; exit 2; }

WORK="$(mktemp -d)"
SERVER_PID=""
cleanup() {
    if [ -n "$SERVER_PID" ]; then kill -TERM "$SERVER_PID" 2>/dev/null || true; wait "$SERVER_PID" 2>/dev/null || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

PORT="${PORT:-18798}"
"$SERVER" --port "$PORT" --db "$WORK/server.db" --access-log off 2>"$WORK/server.log" &
SERVER_PID=$!
for _ in $(seq 50); do
    grep -q "listening" "$WORK/server.log" 2>/dev/null && break
    sleep 0.1
done
grep -q "listening" "$WORK/server.log" || { cat "$WORK/server.log" >&2; exit 1; }
export TOVARO_ROOT="$ROOT" TOVARO_STORE_HOST="http://127.0.0.1:$PORT"

run() { "$BENCH" --game "$GAME" --runs "$RUNS" "$@"; }

echo "== headless (virtual clock, off-screen frames at 540x960)"
run --label "start to first frame" --script "$HERE/first-frame.script" -- --headless
run --label "start to playable map" --script "$HERE/playable-map.script" -- --headless

echo "== in a window (real clock)"
windowed=(env)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    if command -v xvfb-run >/dev/null; then
        windowed=(xvfb-run -a -s "-screen 0 1280x1024x24")
        echo "(no display: a virtual one from xvfb-run, started before the timed runs)"
    else
        echo "no display and no xvfb-run: windowed runs skipped"
        exit 0
    fi
fi
"${windowed[@]}" "$BENCH" --game "$GAME" --runs "$RUNS" --label "start to first frame" \
    --script "$HERE/first-frame.script"
"${windowed[@]}" "$BENCH" --game "$GAME" --runs "$RUNS" --label "start to playable map" \
    --script "$HERE/playable-map.script"
