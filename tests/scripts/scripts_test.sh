#!/usr/bin/env bash
# The set-up scripts where they cannot go on: each such case must end in one sentence on
# standard error and exit status 1 before anything is installed or built. Other systems, users
# and package managers are played by stub commands on a PATH of their own and by os-release
# files read through KORVESSA_OS_RELEASE, in a copy of scripts/; the formatting check runs in a
# tree that is not a git clone, with the real clang-format.
# Usage: scripts_test.sh SOURCE_ROOT
set -euo pipefail
source_root=$1
exec </dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

tree=$work/tree
mkdir -p "$tree"
cp -r "$source_root/scripts" "$tree/"
calls=$work/calls

# The commands the scripts may use, from this machine, on a PATH that holds nothing else.
bin=$work/bin
mkdir -p "$bin"
for tool in bash env sed grep xargs dirname cat mkdir rm cp sort find realpath dpkg clang-format \
    git head tr nproc chmod; do
    ln -s "$(command -v "$tool")" "$bin/$tool"
done
# stub NAME BODY: a command that notes each call (its locale and arguments) and runs BODY.
stub() {
    printf '#!%s\necho "LC_ALL=${LC_ALL:-} %s $*" >>"%s"\n%s\n' "$(command -v bash)" "$1" "$calls" "$2" >"$bin/$1"
    chmod +x "$bin/$1"
}
stub id 'echo "${STUB_UID:-0}"'
stub sleep ':'
# What dpkg knows as installed: STUB_INSTALLED, "name version" a line.
stub dpkg-query 'while read -r name version; do [[ -n "$name" ]] && echo "$name ii  $version"; done <<<"${STUB_INSTALLED:-}"; true'
# The package lists are locked once while $work/locked exists; apt says so in the user's
# language unless told to speak English.
stub apt-get "if [[ \$1 == update && -e $work/locked ]]; then
    rm $work/locked
    if [[ \${LC_ALL:-} == C ]]; then echo 'E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)'
    else echo 'E: Sperre /var/lib/apt/lists/lock konnte nicht erlangt werden. Sie wird von Prozess 4242 (apt-get) gehalten'; fi
    exit 100
fi
echo 'Reading package lists...'"
# The candidates a release offers: STUB_QT and STUB_QSCINTILLA, "(none)" unless set.
stub apt-cache 'case $2 in
    qt6-base-dev) echo "  Candidate: ${STUB_QT:-(none)}" ;;
    libqscintilla2-qt6-dev) echo "  Candidate: ${STUB_QSCINTILLA:-(none)}" ;;
    *) echo "  Candidate: 1.0" ;;
esac'
stub cmake "[[ \$1 == --build ]] || exit 0
mkdir -p $tree/build/release/ui
printf '#!%s\necho \"program started: \$*\"\n' $(command -v bash) >$tree/build/release/ui/korvessa-npc-generator
chmod +x $tree/build/release/ui/korvessa-npc-generator"

# os_release NAME LINE...: an os-release file of that name.
os_release() {
    local file=$work/os-release-$1
    shift
    printf '%s\n' "$@" >"$file"
    echo "$file"
}
debian12=$(os_release debian12 'PRETTY_NAME="Debian GNU/Linux 12 (bookworm)"' ID=debian VERSION_ID=12)
debian11=$(os_release debian11 'PRETTY_NAME="Debian GNU/Linux 11 (bullseye)"' ID=debian VERSION_ID=11)
ubuntu=$(os_release ubuntu 'PRETTY_NAME="Ubuntu 22.04.4 LTS"' ID=ubuntu ID_LIKE=debian)
fedora=$(os_release fedora 'PRETTY_NAME="Fedora Linux 39 (Workstation Edition)"' ID=fedora)

# run_script SETTING... -- SCRIPT ARGUMENT...: runs a script of the copy with only the stubs'
# PATH, the settings given and no display; sets status, out and err.
run_script() {
    local settings=()
    while [[ $1 != -- ]]; do
        settings+=("$1")
        shift
    done
    shift
    rm -f "$calls" "$tree/build/installed-packages.txt"
    touch "$calls"
    status=0
    env -i PATH="$bin" HOME="$work" "${settings[@]}" bash "$tree/scripts/$1" "${@:2}" \
        >"$work/out" 2>"$work/err" || status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

# expect_refusal CASE WORDS: the last run ended with status 1 and one sentence on standard
# error that holds WORDS, and neither installed nor built anything.
expect_refusal() {
    [[ $status == 1 ]] || fail "$1: exit status $status, not 1: $err"
    [[ $(wc -l <<<"$err") == 1 && "$err" =~ ^[A-Z].*\.$ ]] || fail "$1: not one sentence: $err"
    [[ "$err" == *"$2"* ]] || fail "$1: the sentence does not say \"$2\": $err"
    ! grep -qE '^LC_ALL=[^ ]* (apt-get .*install|cmake) ' "$calls" || fail "$1: went on: $(cat "$calls")"
}

# Case, os-release and settings, what the sentence must say.
run_script KORVESSA_OS_RELEASE="$fedora" -- setup.sh run
expect_refusal "not Debian" "Fedora Linux 39 (Workstation Edition), not Debian"
! grep -q 'dpkg-query\|apt-get' "$calls" || fail "not Debian: asked dpkg or apt: $(cat "$calls")"

run_script KORVESSA_OS_RELEASE="$debian11" -- setup.sh run
expect_refusal "Debian 11, no Qt 6" "offers qt6-base-dev none"

run_script KORVESSA_OS_RELEASE="$ubuntu" STUB_QT=6.2.4+dfsg-2ubuntu1 -- setup.sh run
expect_refusal "a release with Qt 6.2" "Qt 6.4 or later"

run_script KORVESSA_OS_RELEASE="$ubuntu" STUB_QT=6.4.2+dfsg-1 -- setup.sh run
expect_refusal "a release without QScintilla for Qt 6" "libqscintilla2-qt6-dev none"

run_script KORVESSA_OS_RELEASE="$debian12" STUB_INSTALLED="qt6-base-dev 6.2.4+dfsg-2" -- setup.sh run
expect_refusal "an older Qt already installed" "offers qt6-base-dev 6.2.4+dfsg-2"

run_script KORVESSA_OS_RELEASE="$debian12" STUB_UID=1000 -- setup.sh run
expect_refusal "neither root nor sudo" "sudo is not installed"
! grep -q 'apt-get' "$calls" || fail "neither root nor sudo: ran apt-get: $(cat "$calls")"

run_script KORVESSA_OS_RELEASE="$debian12" -- run.sh
expect_refusal "run.sh without a display" "xvfb-run scripts/run.sh"
[[ ! -s "$calls" ]] || fail "run.sh without a display: did something first: $(cat "$calls")"

# Where they can go on, they do: a user with sudo installs through it, and a lock held by
# another update is waited for even under a translated apt, whose messages the script cannot
# read.
stub sudo 'exec "$@"'
run_script KORVESSA_OS_RELEASE="$debian12" STUB_UID=1000 STUB_QT=6.4.2+dfsg-10 STUB_QSCINTILLA=2.13.3 \
    -- setup.sh bench
[[ $status == 0 ]] || fail "a user with sudo: exit status $status: $err"
grep -q ' sudo apt-get .*install.* libbenchmark-dev' "$calls" || fail "a user with sudo: $(cat "$calls")"

touch "$work/locked"
run_script KORVESSA_OS_RELEASE="$debian12" LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 STUB_QT=6.4.2+dfsg-10 \
    STUB_QSCINTILLA=2.13.3 STUB_INSTALLED="g++ 4:12.2.0-3" -- setup.sh run
[[ $status == 0 ]] || fail "the lock under a translated apt: exit status $status: $err"
[[ $(grep -c '^LC_ALL=C apt-get update' "$calls") == 2 ]] ||
    fail "the lock under a translated apt: not one retry in English: $(cat "$calls")"
grep -q '^LC_ALL=C apt-get .*install .*qt6-base-dev' "$calls" ||
    fail "the lock under a translated apt: nothing installed: $(cat "$calls")"
recorded=$(cat "$tree/build/installed-packages.txt")
[[ "$recorded" == *qt6-base-dev* && "$recorded" != *g++* ]] ||
    fail "installed-packages.txt does not list what was installed: $recorded"

# With a display named on the command line, run.sh builds and starts the program.
run_script KORVESSA_OS_RELEASE="$debian12" STUB_QT=6.4.2+dfsg-10 STUB_QSCINTILLA=2.13.3 \
    -- run.sh -display :7
[[ $status == 0 && "$out" == *"program started: -display :7" ]] ||
    fail "run.sh -display: status $status: $out $err"

# The formatting check in an unpacked source archive (no .git): a formatted file passes, one
# that is not is named, and nothing under build/ is read.
archive=$work/archive
mkdir -p "$archive/engine" "$archive/build/test"
cp "$source_root/.clang-format" "$archive/"
printf 'int answer() {\n    return 42;\n}\n' >"$archive/engine/good.cpp"
printf 'int  generated( ){return 1;}\n' >"$archive/build/test/moc_generated.cpp"
run_script -- check_format.sh "$archive"
[[ $status == 0 ]] || fail "format check of a formatted archive: status $status: $err"
printf 'int  untidy( ){return 1;}\n' >"$archive/engine/untidy.h"
run_script -- check_format.sh "$archive"
[[ $status == 1 && "$err" == *untidy.h* && "$err" != *moc_generated* ]] ||
    fail "format check of an untidy file: status $status: $err"
[[ $(tail -n1 <<<"$err") =~ ^The\ files\ named\ above.*\.$ ]] || fail "format check: last line: $err"

echo "scripts test passed"
