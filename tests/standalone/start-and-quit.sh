#!/usr/bin/env bash
# Starts the standalone program on the current X display (the test run provides a virtual one),
# waits for its window, asks it to quit as Ctrl+C in a terminal would, and checks that it ends
# cleanly and kept its files where the plug-in looks for them.
#
# Then starts it again on each kind of damaged settings file that used to hang or crash it
# before its window appeared: each must show its window, quit cleanly and keep the damaged file
# aside byte for byte. Last, it quits on a full disk (and, for a user other than root, with a
# settings folder it may not write): the settings file, which holds the session, stays whole and
# the terminal is told.
#
# Usage: start-and-quit.sh <path to the Harvane program>
set -euo pipefail

program="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/harvane_standalone_XXXXXX")"
trap 'rm -rf "$work"' EXIT

# Under AddressSanitizer the leak check stays off for this one process: JUCE opens the X11
# libraries at run time and closes them as the program ends, before the check runs, so what
# those libraries keep for the process's lifetime shows up as leaks of an unloaded module that
# cannot even be named. Our own code's leaks are checked by the test program, which builds,
# plays and destroys the same processor. Every other sanitizer check stays on.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"

# The processor time a process has used so far, in milliseconds: unlike the clock on the wall it
# hardly grows while other tests keep the machine's cores busy.
cpu_ms_of() {
    local fields
    read -r -a fields < <(sed 's/^.*) //' "/proc/$1/stat")
    echo $(( (fields[11] + fields[12]) * 1000 / $(getconf CLK_TCK) ))
}

# Runs the program once in the home folder given, with a home of its own: the program's settings
# and library land there, never in the real user's. No audio device is needed; the program
# starts without sound when none is available. Sets start_cpu_ms to the processor time it took
# to show its window. A second argument, a number of KiB, limits every file the program writes
# to that size, as a full disk would (the signal such a write raises is ignored, so the write
# just fails).
run_once() {
    local home="$1" log="$1/output.log" limit="${2:-unlimited}"

    (
        trap '' XFSZ
        ulimit -f "$limit"
        exec env -u HARVANE_CONFIG_DIR -u HARVANE_DATA_DIR -u HARVANE_USER_DATA_DIR -u XDG_DATA_HOME -u XDG_CONFIG_HOME \
            HOME="$home" "$program"
    ) >"$log" 2>&1 &
    local pid=$!

    local window_shown=no
    for _ in $(seq 1 200); do
        if ! kill -0 "$pid" 2>/dev/null; then
            break
        fi
        if xwininfo -root -tree 2>/dev/null | grep -q '"Harvane"'; then
            window_shown=yes
            start_cpu_ms="$(cpu_ms_of "$pid")"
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

    local status=0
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
}

home="$work/clean"
mkdir -p "$home"
run_once "$home"
clean_start_cpu_ms=$start_cpu_ms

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

# A damaged settings file may cost the start up to 2 s more processor time than a clean start
# took here (a sanitizer build starts slower); each of these hung for ever or took half a minute.
repeat() { printf "%.0s$1" $(seq "$2"); }

for damage in nested keys junk fifo; do
    home="$work/$damage"
    settings="$home/.config/Harvane.settings"
    mkdir -p "$home/.config"

    case "$damage" in
        nested) { printf '<PROPERTIES>'; repeat '<VALUE>' 200000; repeat '</VALUE>' 200000; printf '</PROPERTIES>'; } >"$settings" ;;
        keys)   { printf '<PROPERTIES>'; repeat '<VALUE name="key" val="1"/>' 50000; printf '</PROPERTIES>'; } >"$settings" ;;
        junk)   head -c 4096 /dev/urandom >"$settings" ;;
        fifo)   mkfifo "$settings" ;;
    esac
    [ -p "$settings" ] || cp "$settings" "$work/$damage.original"

    run_once "$home"

    if [ "$start_cpu_ms" -gt $(( clean_start_cpu_ms + 2000 )) ]; then
        echo "With a settings file of $damage the window took $start_cpu_ms ms of processor time (a clean start $clean_start_cpu_ms ms)." >&2
        exit 1
    fi

    kept=("$settings".unreadable-*)
    if [ ! -e "${kept[0]}" ] && [ ! -p "${kept[0]}" ]; then
        echo "The damaged settings file ($damage) was not kept aside." >&2
        ls -la "$home/.config" >&2
        exit 1
    fi
    if [ "$damage" = fifo ]; then
        [ -p "${kept[0]}" ] || { echo "The FIFO was not kept aside as it was." >&2; exit 1; }
    elif ! cmp -s "${kept[0]}" "$work/$damage.original"; then
        echo "The damaged settings file ($damage) was not kept byte for byte." >&2
        exit 1
    fi

    echo "With a settings file of $damage the program started in $start_cpu_ms ms of processor time and kept the file aside."
done

# Quitting where the settings cannot be saved. The window's position is taken out of the file,
# so that the quit has something to save.
failures=(full)
if [ "$(id -u)" -ne 0 ]; then
    failures+=(readonly)
else
    echo "Running as root, for whom every folder is writable: the read-only folder is not tried here."
fi

for failure in "${failures[@]}"; do
    home="$work/$failure"
    cp -r "$work/clean" "$home"
    settings="$home/.config/Harvane.settings"
    sed -i '/name="windowX"/d' "$settings"
    cp "$settings" "$work/$failure.original"

    case "$failure" in
        full)     run_once "$home" "$(( $(stat -c %s "$settings") / 1024 ))" ;;
        readonly) chmod a-w "$home/.config"; run_once "$home"; chmod u+w "$home/.config" ;;
    esac

    if ! cmp -s "$settings" "$work/$failure.original"; then
        echo "Quitting with settings that could not be saved ($failure) changed the settings file." >&2
        exit 1
    fi
    if ! grep -q "Couldn't save settings to $settings; the previous file was kept" "$home/output.log"; then
        echo "Quitting with settings that could not be saved ($failure) told nobody." >&2
        cat "$home/output.log" >&2
        exit 1
    fi

    echo "Quitting with settings that could not be saved ($failure) kept the file whole and said so."
done
