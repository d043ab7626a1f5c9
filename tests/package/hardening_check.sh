#!/usr/bin/env bash
# Checks that a built or installed program carries the hardening of the release build, so a
# flag that falls out of the build fails a test instead of going unnoticed.
# With a compile_commands.json as second argument, also checks every compile command of the
# build; with --installed, also that the program is stripped.
# Usage: hardening_check.sh PROGRAM [COMPILE_COMMANDS] [--installed]
set -euo pipefail
program=$1
commands=${2:-}
installed=${3:-}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# PIE, the stack protector, RELRO and BIND_NOW show in the binary itself. The other two are
# read from the compile commands: the C library's start files carry no control-flow marks, so
# no program linked here shows them as a whole, and checked library calls appear only where a
# buffer's size is known at the call, which no call of this program has.
report=$(hardening-check --nofortify --nocfprotection "$program") || fail "$report"

# Every library it uses is a system one, so it must not search folders of its own.
if search=$(readelf --dynamic "$program" | grep -E '\((RPATH|RUNPATH)\)'); then
    fail "library search path in $program: $search"
fi

if [[ "$installed" == --installed ]] && readelf --section-headers "$program" | grep -q '\.symtab'; then
    fail "$program is installed with its symbol table"
fi

if [[ -n "$commands" ]]; then
    required=(-fstack-protector-strong -fstack-clash-protection)
    case $(uname -m) in
        x86_64 | i?86) required+=(-fcf-protection) ;;
    esac
    count=0
    while IFS= read -r command; do
        count=$((count + 1))
        flags=" ${command//\"/ } "
        for flag in "${required[@]}"; do
            [[ "$flags" == *" $flag "* ]] || fail "no $flag in: $command"
        done
        # The checked library calls need the optimiser; the sanitizers check those calls
        # themselves.
        if [[ "$flags" =~ \ -O[1-3s]\  && "$flags" != *" -fsanitize="* &&
            "$flags" != *" -D_FORTIFY_SOURCE=2 "* ]]; then
            fail "an optimised compile without -D_FORTIFY_SOURCE=2: $command"
        fi
    done < <(grep '"command":' "$commands")
    ((count > 0)) || fail "no compile commands in $commands"
fi
echo "hardening in place: $program${commands:+, $count compile commands}"
