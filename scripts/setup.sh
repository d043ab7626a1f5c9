#!/usr/bin/env bash
# Installs whatever this machine lacks of the named groups of scripts/packages.txt, with apt-get
# and without the packages' recommends. When another install holds the package manager's lock,
# it waits for it rather than failing.
# Usage: setup.sh GROUP...   (groups: run, package, test, fuzz, bench)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
list=$here/packages.txt

if (($# == 0)); then
    echo "Usage: $0 GROUP... (the groups of $list: $(sed -n 's/^\[\(.*\)\]$/\1/p' "$list" | xargs))" >&2
    exit 2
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

# One query for the whole list: what is fully installed, by name.
declare -A installed=()
while read -r package status; do
    [[ "$status" == ii ]] && installed[$package]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${wanted[@]}" 2>/dev/null || true)

missing=()
for package in "${wanted[@]}"; do
    [[ -n "${installed[$package]:-}" ]] || missing+=("$package")
done
if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
if ((EUID != 0)); then
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
wait_seconds=600

# apt-get waits for the package manager's lock when told to, but not for the lock of the package
# lists that another update holds: try again while that is the only reason it fails.
deadline=$((SECONDS + wait_seconds))
until output=$("${sudo[@]}" apt-get update -q 2>&1); do
    if [[ "$output" != *"Could not get lock"* ]] || ((SECONDS >= deadline)); then
        echo "$output" >&2
        exit 1
    fi
    echo "Waiting for another package manager to finish..."
    sleep 5
done
echo "$output"
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout="$wait_seconds" install -y -q --no-install-recommends \
    "${missing[@]}" < /dev/null
