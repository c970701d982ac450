# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts and stops a private Xvfb: shared by the scripts and the tests that drive the
# real programs. Sourced, not run.

# Starts Xvfb on a display it picks itself (-displayfd), so parallel runs never collide,
# and waits until it answers a client. Sets XVFB_PID and exports DISPLAY (":N"). Its
# messages go to $1 (default: nowhere); the array XVFB_ARGS, if set, adds arguments.
# Returns non-zero when it does not start.
start_xvfb() {
    local log="${1:-/dev/null}" fdfile i
    fdfile="$(mktemp)"
    unset DISPLAY
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
        "${XVFB_ARGS[@]+"${XVFB_ARGS[@]}"}" 3>"$fdfile" 2>"$log" &
    XVFB_PID=$!
    for i in $(seq 1 200); do
        if grep -q '[0-9]' "$fdfile" 2>/dev/null; then
            export DISPLAY=":$(tr -dc '0-9' <"$fdfile")"
            break
        fi
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$fdfile"
    # Only a server that answers a client counts as started.
    for i in $(seq 1 200); do
        if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
            return 0
        fi
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    echo "Xvfb did not start" >&2
    return 1
}

stop_xvfb() {
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=""
    fi
    return 0
}
