#!/usr/bin/env bash
# Installs whatever this machine lacks of the named groups of scripts/packages.txt, with apt-get
# and without the packages' recommends, and adds their names to build/installed-packages.txt. When another install holds the package manager's lock,
# it waits for it rather than failing. Off Debian, on a release whose Qt is too old, or with
# neither root nor sudo, it says so in one sentence and exits with status 1 before installing
# anything.
# Usage: setup.sh GROUP...   (groups: run, package, test, fuzz, bench, screenshot, listen)
# KORVESSA_OS_RELEASE names another os-release file to read instead of /etc/os-release (the
# tests of these scripts play other systems with it).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
list=$here/packages.txt

if (($# == 0)); then
    echo "Usage: $0 GROUP... (the groups of $list: $(sed -n 's/^\[\(.*\)\]$/\1/p' "$list" | xargs))" >&2
    exit 2
fi

# The oldest Qt the program builds with; Debian 12 has it, with QScintilla for Qt 6 beside it.
oldest_qt=6.4
die() {
    echo "$*" >&2
    exit 1
}

# The system, from its os-release file: only Debian and the systems built on it have apt-get
# and these package names.
os_release=${KORVESSA_OS_RELEASE:-/etc/os-release}
ID= ID_LIKE= PRETTY_NAME=
# shellcheck disable=SC1090
[[ -r "$os_release" ]] && source "$os_release"
system=${PRETTY_NAME:-${ID:-this system}}
if [[ "$ID" != debian && " $ID_LIKE " != *" debian "* ]] || ! command -v apt-get >/dev/null; then
    die "This machine runs $system, not Debian, so nothing was installed: install what scripts/packages.txt lists (Qt $oldest_qt or later and QScintilla for Qt 6 among it) with its own package manager, then build with \"cmake --preset release && cmake --build --preset release\"."
fi

# The packages of each group: the lines under its [name], without the comments.
declare -A asked=()
for group in "$@"; do
    grep -qx "\[$group\]" "$list" || {
        echo "No group [$group] in $list" >&2
        exit 2
    }
    asked[$group]=1
done
wanted=()
group=
while read -r line; do
    line=${line%%#*}
    line=${line%"${line##*[![:space:]]}"}
    if [[ "$line" =~ ^\[(.+)\]$ ]]; then
        group=${BASH_REMATCH[1]}
    elif [[ -n "$line" && -n "${asked[$group]:-}" ]]; then
        wanted+=("$line")
    fi
done <"$list"

# What is fully installed, by name, with its version: one query for the whole list.
declare -A installed=()
while read -r package status version; do
    [[ "$status" == ii ]] && installed[$package]=$version
done < <(dpkg-query -W -f='${Package} ${db:Status-Abbrev} ${Version}\n' "${wanted[@]}" 2>/dev/null || true)

# too_old_qt VERSION: whether a qt6-base-dev of that Debian version is older than the program
# needs ("none" when the release has none at all).
too_old_qt() {
    [[ "$1" == none ]] || dpkg --compare-versions "$1" lt "$oldest_qt"
}
# qt_refused QT_VERSION QSCINTILLA_VERSION
qt_refused() {
    die "The program needs Qt $oldest_qt or later (qt6-base-dev) and QScintilla for Qt 6 (libqscintilla2-qt6-dev), and $system offers qt6-base-dev $1 and libqscintilla2-qt6-dev $2, so nothing was installed: use Debian 12 or later."
}
if [[ -n "${installed[qt6-base-dev]:-}" ]] && too_old_qt "${installed[qt6-base-dev]}"; then
    qt_refused "${installed[qt6-base-dev]}" "${installed[libqscintilla2-qt6-dev]:-none}"
fi

missing=()
for package in "${wanted[@]}"; do
    [[ -n "${installed[$package]+set}" ]] || missing+=("$package")
done
if ((${#missing[@]} == 0)); then
    exit 0
fi

sudo=()
if [[ $(id -u) != 0 ]]; then
    command -v sudo >/dev/null ||
        die "Installing ${missing[*]} needs root, and sudo is not installed: run this script as root once (or install sudo and allow yourself to use it), then again as yourself."
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
# apt's messages are read below, so they must come in English whatever the user's language.
export DEBIAN_FRONTEND=noninteractive LC_ALL=C
wait_seconds=600

# apt-get waits for the package manager's lock when told to, but not for the lock of the package
# lists that another update holds: try again while that is the only reason it fails.
deadline=$((SECONDS + wait_seconds))
until output=$("${sudo[@]}" apt-get update -q 2>&1); do
    if [[ "$output" != *"Could not get lock"* ]] || ((SECONDS >= deadline)); then
        echo "$output" >&2
        die "apt-get update failed (its messages are above), so nothing was installed."
    fi
    echo "Waiting for another package manager to finish..."
    sleep 5
done
echo "$output"

# A release without the Qt the program needs is told so now, before anything is installed.
if [[ -n "${asked[run]:-}" ]]; then
    offered=()
    for package in qt6-base-dev libqscintilla2-qt6-dev; do
        version=${installed[$package]:-$(apt-cache policy "$package" | sed -n 's/^ *Candidate: //p')}
        [[ -n "$version" && "$version" != "(none)" ]] || version=none
        offered+=("$version")
    done
    if too_old_qt "${offered[0]}" || [[ "${offered[1]}" == none ]]; then
        qt_refused "${offered[@]}"
    fi
fi

"${sudo[@]}" apt-get -o DPkg::Lock::Timeout="$wait_seconds" install -y -q --no-install-recommends \
    "${missing[@]}" < /dev/null
# What this project asked for, so it can be removed again (their own dependencies are marked as
# such, and go with "apt autoremove" once nothing needs them).
mkdir -p "$here/../build"
printf '%s\n' "${missing[@]}" >>"$here/../build/installed-packages.txt"
