#!/usr/bin/env bash
# Starts the standalone program on the current X display in the light and in the dark theme, each
# time with a home folder of its own, and checks that a capture of its window shows more than one
# colour: the editor really drew its panels, not an empty or a black window.
#
# Usage: window-capture.sh <path to the Harvane program>
set -euo pipefail

program="$1"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"   # see start-and-quit.sh

capture_in_theme() {
    local dark="$1" home pid id geometry width height colours
    home="$(mktemp -d "${TMPDIR:-/tmp}/harvane_capture_XXXXXX")"

    # The theme as an earlier run left it; the tour counts as seen so the panels are not dimmed.
    mkdir -p "$home/.config"
    cat >"$home/.config/Harvane.settings" <<SETTINGS
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="darkMode" val="$dark"/>
  <VALUE name="interfaceTourShown" val="1"/>
</PROPERTIES>
SETTINGS

    env -u HARVANE_CONFIG_DIR -u HARVANE_DATA_DIR -u HARVANE_USER_DATA_DIR -u XDG_DATA_HOME -u XDG_CONFIG_HOME \
        HOME="$home" "$program" >"$home/output.log" 2>&1 &
    pid=$!

    id=""
    for _ in $(seq 1 200); do
        kill -0 "$pid" 2>/dev/null || break
        id="$(xwininfo -root -tree 2>/dev/null | awk '/"Harvane"/ { print $1; exit }')"
        [ -n "$id" ] && break
        sleep 0.1
    done

    if [ -z "$id" ]; then
        echo "Theme dark=$dark: the standalone program showed no window." >&2
        cat "$home/output.log" >&2
        kill -KILL "$pid" 2>/dev/null || true
        rm -rf "$home"
        return 1
    fi

    # The first paint and the audio device scan; styling the window may replace it, so it is
    # looked up again.
    sleep 2
    id="$(xwininfo -root -tree 2>/dev/null | awk '/"Harvane"/ { print $1; exit }')"
    geometry="$(xwininfo -id "$id")"
    width="$(awk '/Width:/ { print $2 }' <<<"$geometry")"
    height="$(awk '/Height:/ { print $2 }' <<<"$geometry")"

    # At 24-bit depth every pixel is 4 bytes and the pixels end the dump.
    colours="$(xwd -id "$id" -silent | tail -c $((width * height * 4)) | od -An -v -tx4 -w4 | sort -u | wc -l)"

    kill -INT "$pid"
    wait "$pid" || true
    rm -rf "$home"

    echo "Theme dark=$dark: a ${width}x${height} window with $colours colours."
    if [ "$width" -lt 640 ] || [ "$height" -lt 430 ] || [ "$colours" -lt 2 ]; then
        echo "Theme dark=$dark: the window is too small or of one colour." >&2
        return 1
    fi
}

capture_in_theme 0
capture_in_theme 1
