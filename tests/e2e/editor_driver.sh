# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives a real Quartermaster window on a private Xvfb with xdotool, as a player would:
# shared by the end-to-end tests. Sourced, not run. The caller sets QM_BIN (the editor)
# and SHOT_DIR (where screenshots go), and QM_LAUNCHER (an array) to start the editor
# through a program such as Wine; QM_CLI (quartermaster-cli) and QM_CLI_LAUNCHER likewise
# where a test reads the game file through the CLI.

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"

WAIT_SECONDS=20
QM_LAUNCHER=("${QM_LAUNCHER[@]+"${QM_LAUNCHER[@]}"}")
QM_CLI_LAUNCHER=("${QM_CLI_LAUNCHER[@]+"${QM_CLI_LAUNCHER[@]}"}")

EDITOR_PID=""
EDITOR_LOG=""
WORK="$(mktemp -d)"

cleanup() {
    if [ -n "$EDITOR_PID" ]; then
        kill "$EDITOR_PID" 2>/dev/null
    fi
    stop_xvfb
    rm -rf "$WORK"
}
trap cleanup EXIT

# What a failure needs to be understood: the server's log, its socket and what a client
# learns from it.
describe_display() {
    echo "--- Xvfb log ---" >&2
    cat "$WORK/xvfb.log" >&2 2>/dev/null
    if [ -n "${XVFB_PID:-}" ] && ! kill -0 "$XVFB_PID" 2>/dev/null; then
        echo "--- Xvfb (pid $XVFB_PID) has died ---" >&2
    fi
    if [ -n "${DISPLAY:-}" ]; then
        echo "--- socket of $DISPLAY ---" >&2
        ls -l "/tmp/.X11-unix/X${DISPLAY#:}" >&2 2>&1
        echo "--- xdpyinfo ---" >&2
        xdpyinfo 2>&1 | head -n 30 >&2
    fi
}

fail() {
    echo "FAIL: $*" >&2
    if [ -n "$EDITOR_LOG" ] && [ -s "$EDITOR_LOG" ]; then
        echo "--- editor output ---" >&2
        cat "$EDITOR_LOG" >&2
    fi
    describe_display
    screenshot "failure" >/dev/null 2>&1
    exit 1
}

step() { echo "-- $*"; }

start_display() {
    start_xvfb "$WORK/xvfb.log" || fail "Xvfb did not start"
    step "Xvfb on $DISPLAY"
}

EDITOR_STARTS=0
EDITOR_DIR=""
EDITOR_RETRY=0 # 1 while the editor's current start is itself a retry

# Starts the editor with DIR as its current directory, as the game's launcher would, and
# the arguments given after DIR.
start_editor() {
    local dir="$1"
    shift
    EDITOR_ARGS=("$@")
    EDITOR_DIR="$dir"
    EDITOR_RETRY=0
    EDITOR_STARTS=$((EDITOR_STARTS + 1))
    EDITOR_LOG="$WORK/editor-$(basename "$dir")-$EDITOR_STARTS.log"
    (cd "$dir" && exec "${QM_LAUNCHER[@]}" "$QM_BIN" "$@") >"$EDITOR_LOG" 2>&1 &
    EDITOR_PID=$!
    step "editor started in $dir (pid $EDITOR_PID)"
}

# Now and then a start of the editor found no display that Xvfb had just answered for: a
# fresh machine's very first start once, and once a later start in the same test. Such a
# start is tried again, once, on a new Xvfb. Returns 0 when it started the editor again.
retry_start() {
    [ "$EDITOR_RETRY" -eq 0 ] && grep -q "could not connect to display" "$EDITOR_LOG" ||
        return 1
    step "the editor could not connect to $DISPLAY; this is what the display looked like:"
    cat "$EDITOR_LOG"
    describe_display 2>&1
    step "retrying this start once on a new Xvfb"
    wait "$EDITOR_PID" 2>/dev/null
    stop_xvfb
    start_display
    start_editor "$EDITOR_DIR" "${EDITOR_ARGS[@]}"
    EDITOR_RETRY=1
}

# The first EWMH type Qt gave a window: DIALOG for message boxes, NORMAL for the main window.
window_type() {
    xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null |
        sed -n 's/^[^=]*= _NET_WM_WINDOW_TYPE_\([A-Z_]*\).*/\1/p'
}

is_viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# Sets WINDOW to a visible window titled exactly NAME (of TYPE, if given) once it shows.
wait_window() {
    local name="$1" type="${2:-}" i w
    WINDOW=""
    for i in $(seq 1 $((WAIT_SECONDS * 5))); do
        for w in $(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null); do
            if [ -z "$type" ] || [ "$(window_type "$w")" = "$type" ]; then
                WINDOW="$w"
                return 0
            fi
        done
        if [ -n "$EDITOR_PID" ] && ! kill -0 "$EDITOR_PID" 2>/dev/null; then
            retry_start ||
                fail "editor exited while waiting for window \"$name\" ${type}"
        fi
        sleep 0.2
    done
    fail "no window \"$name\" ${type} within ${WAIT_SECONDS}s"
}

# The title bar must read exactly NAME: X11 toolkits like to append the program's name.
expect_window_name() {
    local w="$1" name="$2" got
    got="$(xdotool getwindowname "$w")" || fail "cannot read the name of window $w"
    [ "$got" = "$name" ] || fail "window $w is titled \"$got\", expected \"$name\""
    step "window $w titled \"$got\""
}

# Focuses window W and types KEYS to it through XTEST (no window manager runs here).
press() {
    local w="$1"
    shift
    is_viewable "$w" || return 0
    xdotool windowfocus --sync "$w" || fail "cannot focus window $w"
    xdotool key --clearmodifiers "$@" || fail "cannot press $*"
}

# Presses KEYS on window W until W goes away: a key sent while the window is still
# settling can be lost, and pressing again is harmless once it has closed.
press_until_gone() {
    local w="$1" i j
    shift
    for i in 1 2 3; do
        press "$w" "$@"
        for j in $(seq 1 30); do
            is_viewable "$w" || return 0
            sleep 0.1
        done
        step "window $w still open after $*, pressing again"
    done
    fail "window $w did not close on $*"
}

dismiss() { press_until_gone "$1" Return; }

screenshot() {
    mkdir -p "$SHOT_DIR"
    import -window root "$SHOT_DIR/$1.png" && step "screenshot $SHOT_DIR/$1.png"
}

# COUNT unsigned bytes of FILE from OFFSET, space-separated.
read_bytes() {
    od -An -tu1 -j "$2" -N "$3" "$1" | xargs
}

# Waits until the editor ends; sets EDITOR_STATUS to its exit status.
# Closes the editor with its Alt+X (E&xit) and checks that it ended with status 0.
exit_editor() { # WINDOW
    press_until_gone "$1" alt+x
    wait_editor_exit
    [ "$EDITOR_STATUS" -eq 0 ] || fail "editor exited with status $EDITOR_STATUS after Alt+X"
}

wait_editor_exit() {
    local i
    for i in $(seq 1 $((WAIT_SECONDS * 10))); do
        if ! kill -0 "$EDITOR_PID" 2>/dev/null; then
            wait "$EDITOR_PID"
            EDITOR_STATUS=$?
            EDITOR_PID=""
            return 0
        fi
        sleep 0.1
    done
    fail "editor still running ${WAIT_SECONDS}s after it was told to close"
}

# Runs quartermaster-cli with ARGS; its output without the carriage returns of Windows.
run_cli() {
    "${QM_CLI_LAUNCHER[@]}" "$QM_CLI" "$@" | tr -d '\r'
}

# Waits until FILE holds the bytes of COPY; WHAT names the state for a failure.
wait_same_bytes() {
    local file="$1" copy="$2" what="$3" i
    for i in $(seq 1 $((WAIT_SECONDS * 10))); do
        cmp -s "$file" "$copy" && { step "$what: the bytes are as expected"; return 0; }
        sleep 0.1
    done
    fail "$what: $(cmp "$file" "$copy" 2>&1)"
}

wait_file() {
    local i
    for i in $(seq 1 $((WAIT_SECONDS * 10))); do
        [ -f "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# Dismisses the start-up box of an editor just started on a game and waits for the main
# window; sets WINDOW and MAIN to it.
pass_start_up_box() {
    wait_window Quartermaster DIALOG
    dismiss "$WINDOW"
    wait_window Quartermaster NORMAL
    MAIN="$WINDOW"
}

# Started in a folder without the game, the editor says so in an error box and ends,
# making nothing.
run_reports_missing_game() {
    step "run: no game file"
    local empty="$WORK/empty"
    mkdir -p "$empty"
    start_editor "$empty"
    wait_window Error
    step "error box $WINDOW"
    expect_window_name "$WINDOW" Error
    dismiss "$WINDOW"
    wait_editor_exit
    [ ! -e "$empty/default.dat" ] || fail "default.dat was made without a game file"
}
