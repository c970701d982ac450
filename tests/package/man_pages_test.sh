#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the manual pages keep up with the programs: every command, option and exit
# status that `quartermaster-cli --help` and each command's help name, and every option of
# `quartermaster --help`, is in its page; and that man reads both pages without a warning.
# Usage: man_pages_test.sh CLI EDITOR MAN_DIR
set -uo pipefail

CLI="$1"
EDITOR="$2"
MAN_DIR="$3"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The page as text, one word per token as a reader sees it: the roff escapes for a
# minus and the font changes taken out.
page_text() { sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$MAN_DIR/$1"; }

# The options a help text names: -C, --csv, -o, --dry-run and so on.
options_in() { grep -oE '(^|[[:space:]"])--?[A-Za-z][A-Za-z-]*' <<<"$1" | sed 's/^[[:space:]"]*//' | sort -u; }

check_options() { # PAGE HELP_TEXT WHAT
    local option text
    text="$(page_text "$1")"
    for option in $(options_in "$2"); do
        grep -qF -- "$option" <<<"$text" || fail "$1 lacks the option $option of $3"
    done
}

help="$("$CLI" --help)" || fail "quartermaster-cli --help failed"
commands="$(sed -n '/^Commands:$/,/^$/ s/^  \([a-z][a-z-]*\).*/\1/p' <<<"$help")"
[ -n "$commands" ] || fail "found no commands in quartermaster-cli --help"
cli_page="$(page_text quartermaster-cli.1)"
check_options quartermaster-cli.1 "$help" "quartermaster-cli --help"
# Cut out once, not piped into grep -q: grep stops at its first match, and sed, still
# writing, then dies of SIGPIPE, which pipefail reports as a missing entry.
commands_section="$(sed -n '/^\.SH COMMANDS/,/^\.SH [^C]/p' <<<"$cli_page")"
for command in $commands; do
    # Each command has its own entry in the COMMANDS section.
    grep -qE "^\.B $command( |$)" <<<"$commands_section" ||
        fail "quartermaster-cli.1 has no entry for the command $command"
    command_help="$("$CLI" "$command" --help)" || fail "quartermaster-cli $command --help failed"
    check_options quartermaster-cli.1 "$command_help" "quartermaster-cli $command --help"
done
exit_section="$(sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' <<<"$cli_page")"
for status in $(grep -oE '(^|; )[0-9]+ ' <<<"$(sed -n '/^Exit status:/,$p' <<<"$help")" | tr -d '; '); do
    grep -qx "\.B $status" <<<"$exit_section" || fail "quartermaster-cli.1 does not explain exit status $status"
done

editor_help="$(QT_QPA_PLATFORM=offscreen "$EDITOR" --help)" || fail "quartermaster --help failed"
check_options quartermaster.1 "$editor_help" "quartermaster --help"
for argument in FOLDER GAME_FILE; do
    grep -qF "$argument" <<<"$editor_help" || fail "quartermaster --help does not name $argument"
    grep -qF "$argument" <<<"$(page_text quartermaster.1)" || fail "quartermaster.1 does not name $argument"
done

for page in quartermaster.1 quartermaster-cli.1; do
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$MAN_DIR/$page" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "man warns about $page: $warnings"
done

[ "$failures" -eq 0 ] || exit 1
echo "man_pages_test: $(wc -w <<<"$commands") commands and their options are in the pages"
