#!/usr/bin/env bash
# Builds the Debian package from a build tree, checks what it holds and what lintian says of
# it, installs it, starts the installed program on a virtual X server as a user would, and
# removes it again, leaving nothing behind. As root on a machine where the package is not
# installed (as in CI) it goes through apt-get; otherwise it checks an extracted copy instead,
# so a developer's own install is never touched.
# Usage: package_test.sh BUILD_DIRECTORY UPSTREAM_VERSION
set -euo pipefail
build=$1
upstream=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
package=korvessa-npc-generator
exec </dev/null
export DEBIAN_FRONTEND=noninteractive

work=$(mktemp -d)
installed_by_us=
apt=(apt-get -q -y -o DPkg::Lock::Timeout=300)
cleanup() {
    local status=$?
    if [[ -n "$installed_by_us" ]] && dpkg-query -W "$package" >/dev/null 2>&1; then
        "${apt[@]}" purge "$package" >/dev/null 2>&1 || status=1
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
# A test run stopped from outside (a time-out, Ctrl+C) still removes what it installed.
trap 'exit 1' INT TERM HUP
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
debs=("$work"/out/*.deb)
((${#debs[@]} == 1)) || fail "expected one package, found: ${debs[*]}"
deb=${debs[0]}
version="$upstream-1"
architecture=$(dpkg --print-architecture)
[[ $(basename "$deb") == "${package}_${version}_$architecture.deb" ]] || fail "package file $deb"

# Exactly these files, in the distribution's places.
expected_files=(
    usr/bin/korvessa-npc-generator
    usr/share/applications/org.example.KorvessaNpcGenerator.desktop
    usr/share/doc/korvessa-npc-generator/changelog.Debian.gz
    usr/share/doc/korvessa-npc-generator/copyright
    usr/share/icons/hicolor/scalable/apps/org.example.KorvessaNpcGenerator.svg
    usr/share/man/man1/korvessa-npc-generator.1.gz
    usr/share/metainfo/org.example.KorvessaNpcGenerator.metainfo.xml
)
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's|^\./||; /[^/]$/p' | sort)
[[ "$files" == "$(printf '%s\n' "${expected_files[@]}")" ]] ||
    fail "package contents differ:"$'\n'"$(diff <(printf '%s\n' "${expected_files[@]}") - <<<"$files")"

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == "$package" ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version), not $version"
[[ $(field Architecture) == "$architecture" ]] || fail "Architecture: $(field Architecture)"
[[ $(field Maintainer) == *" <"*"@example.org>" ]] || fail "Maintainer: $(field Maintainer)"
# The libraries are worked out from the binary: the toolkit and the editor component at least.
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqscintilla2-qt6-; do
    [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

# The changelog and the software centres' release list name the version being shipped.
dpkg-deb -x "$deb" "$work/root"
zcat "$work/root/usr/share/doc/$package/changelog.Debian.gz" >"$work/changelog"
[[ $(dpkg-parsechangelog -l "$work/changelog" -S Version) == "$version" ]] ||
    fail "the changelog's newest entry is not $version"
metainfo=$work/root/usr/share/metainfo/org.example.KorvessaNpcGenerator.metainfo.xml
newest=$(grep -o -m1 '<release version="[^"]*" date="[^"]*"' "$metainfo") ||
    fail "no dated release in the metainfo"
[[ "$newest" == "<release version=\"$upstream\" "* ]] || fail "newest metainfo release: $newest"

# No error and no warning but the one kept on purpose: a package made outside the archive
# closes no archive bug with its first upload.
lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs "$deb" \
    >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"

# The manual page as man shows it: a command name broken at a line end cannot be typed as
# shown, so at every width each one is whole, as often as on a line wide enough for anything
# (the header and footer lines, which man shortens to fit, aside); and it has the sections a
# reader looks for.
manual=$work/root/usr/share/man/man1/$package.1.gz
whole_names() {
    MANWIDTH=$1 man -l "$manual" 2>/dev/null | sed '1d;$d' | grep -o -e "$package" -e 'xvfb-run' |
        wc -l
}
names=$(whole_names 400)
((names >= 5)) || fail "the manual page names the commands $names times"
for width in $(seq 40 4 100); do
    [[ $(whole_names "$width") == "$names" ]] || fail "a command name is broken at $width columns"
done
page=$(man -l "$manual" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION 'EXIT STATUS' ENVIRONMENT 'SEE ALSO'; do
    grep -qx "$section" <<<"$page" || fail "the manual page has no $section"
done

bash "$here/hardening_check.sh" "$work/root/usr/bin/$package" "" --installed

# Install only where nothing of the package is on the machine yet; otherwise run the copy.
install=yes
if ((EUID != 0)) || dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -qv 'not-installed'; then
    install=
fi
for file in "${expected_files[@]}"; do
    [[ -e "/$file" ]] && install=
done
if [[ -n "$install" ]]; then
    # The build machine holds every library the program needs, so the install adds this one
    # package and nothing else: a dependency that names a missing package fails here.
    "${apt[@]}" install --no-install-recommends --simulate "$deb" >"$work/apt.log" 2>&1 ||
        fail "apt-get install --simulate: $(cat "$work/apt.log")"
    grep -q '^0 upgraded, 1 newly installed, 0 to remove' "$work/apt.log" ||
        fail "installing would change more than this package: $(cat "$work/apt.log")"
    installed_by_us=yes
    "${apt[@]}" install --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
        fail "apt-get install: $(cat "$work/apt.log")"
    dpkg --verify "$package" || fail "installed files differ from the package's checksums"
    program=/usr/bin/$package
    [[ $(command -v "$package") == "$program" ]] || fail "$package is not on the path"
else
    echo "not installing (not root, or the package or its files are already here): checking the extracted copy"
    program=$work/root/usr/bin/$package
fi

bash "$here/../ui/smoke_test.sh" "$program" "$work"

if [[ -n "$install" ]]; then
    "${apt[@]}" purge "$package" >"$work/apt.log" 2>&1 || fail "apt-get purge: $(cat "$work/apt.log")"
    installed_by_us=
    if status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) && [[ "$status" != *not-installed ]]; then
        fail "still known to dpkg after the purge: $status"
    fi
    for file in "${expected_files[@]}" "usr/share/doc/$package"; do
        [[ ! -e "/$file" ]] || fail "/$file is left after the purge"
    done
    echo "package test passed: installed, started and purged $package $version"
else
    echo "package test passed: extracted and started $package $version"
fi
