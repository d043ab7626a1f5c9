#!/usr/bin/env bash
# Installs whatever of scripts/packages.txt this machine lacks, with apt-get. When another
# install holds the package manager's lock, it waits for it rather than failing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

wanted=()
while read -r package; do
    [[ -z "$package" || "$package" == \#* ]] && continue
    wanted+=("$package")
done < "$here/packages.txt"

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
