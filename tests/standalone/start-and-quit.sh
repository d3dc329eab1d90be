#!/usr/bin/env bash
# Starts the standalone program on the current X display (the test run provides a virtual one),
# waits for its window, asks it to quit as Ctrl+C in a terminal would, and checks that it ends
# cleanly and kept its files where the plug-in looks for them.
#
# Usage: start-and-quit.sh <path to the Harvane program>
set -euo pipefail

program="$1"
home="$(mktemp -d "${TMPDIR:-/tmp}/harvane_standalone_XXXXXX")"
log="$home/output.log"
trap 'rm -rf "$home"' EXIT

# A home of its own: the program's settings and library land there, never in the real user's.
# No audio device is needed; the program starts without sound when none is available.
#
# Under AddressSanitizer the leak check stays off for this one process: JUCE opens the X11
# libraries at run time and closes them as the program ends, before the check runs, so what
# those libraries keep for the process's lifetime shows up as leaks of an unloaded module that
# cannot even be named. Our own code's leaks are checked by the test program, which builds,
# plays and destroys the same processor. Every other sanitizer check stays on.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"

env -u HARVANE_CONFIG_DIR -u HARVANE_DATA_DIR -u HARVANE_USER_DATA_DIR -u XDG_DATA_HOME -u XDG_CONFIG_HOME \
    HOME="$home" "$program" >"$log" 2>&1 &
pid=$!

window_shown=no
for _ in $(seq 1 200); do
    if ! kill -0 "$pid" 2>/dev/null; then
        break
    fi
    if xwininfo -root -tree 2>/dev/null | grep -q '"Harvane"'; then
        window_shown=yes
        break
    fi
    sleep 0.1
done

if [ "$window_shown" != yes ]; then
    echo "The standalone program showed no window." >&2
    kill -KILL "$pid" 2>/dev/null || true
    cat "$log" >&2
    exit 1
fi

# Let it settle (audio device scan, first timer ticks) before asking it to quit.
sleep 1
kill -INT "$pid"

status=0
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "The standalone program did not quit within 10 s." >&2
    kill -KILL "$pid" 2>/dev/null || true
    cat "$log" >&2
    exit 1
fi
wait "$pid" || status=$?

if [ "$status" -ne 0 ]; then
    echo "The standalone program ended with status $status." >&2
    cat "$log" >&2
    exit 1
fi

# Both deliverables share one settings file: the wrapper wrote its own keys into it on the way out.
if [ ! -f "$home/.config/Harvane.settings" ]; then
    echo "No settings file at ~/.config/Harvane.settings." >&2
    find "$home" -name '*.settings' >&2 || true
    exit 1
fi

if [ ! -f "$home/.local/share/Harvane/saved_progressions.xml" ]; then
    echo "The library of saved progressions was not created." >&2
    exit 1
fi

echo "The standalone program started, showed its window and quit cleanly."
