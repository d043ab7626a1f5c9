#!/usr/bin/env bash
# The claims of the README and the developer documents that drift when the tree changes: every
# path they name in code quotes or links exists, every build tree and preset they name is a
# preset, every test they run with -R matches a test of the suite, the README's first screen
# still shows the two commands a newcomer needs, and the README and the manual page both name
# every control of the main window.
# Usage: docs_check.sh SOURCE_ROOT
set -euo pipefail
cd "$1"
problems=()

documents=(README.md CONTRIBUTING.md docs/*.md)

# The first screen of the README: the two commands within its first 25 lines.
for command in scripts/run.sh scripts/test.sh; do
    head -n 25 README.md | grep -q "^$command" ||
        problems+=("README.md: $command is not on the first screen")
done

# Paths: in code quotes, links and pictures, anything that starts at a top folder of the tree or
# is a file at its root. Generated places (build/...) and patterns (<preset>, *) are left out.
top='(engine|species|names|skills|equipment|ui|tests|bench|scripts|packaging|cmake|docs|\.ci)/'
root_files='(CMakePresets\.json|CMakeLists\.txt|LICENSE|README\.md|CONTRIBUTING\.md|\.clang-format)'
for document in "${documents[@]}"; do
    while read -r path; do
        path=${path%%#*}
        [[ -z "$path" || "$path" == *[\<\*]* ]] && continue
        [[ -e "$path" ]] || problems+=("$document: no $path")
    done < <(grep -oE "(\`|\(|src=\")($top[^\` )\"]*|$root_files)" "$document" | sed -E 's/^(`|\(|src=")//' | sort -u)
done

# Presets: "--preset NAME" and the trees build/NAME/ must be presets of CMakePresets.json.
presets=$(grep -oE '"name": "[a-z]+"' CMakePresets.json | cut -d'"' -f4 | sort -u)
for document in "${documents[@]}"; do
    while read -r preset; do
        grep -qx "$preset" <<<"$presets" || problems+=("$document: no preset $preset")
    done < <({
        grep -oE -- '--preset [a-z]+' "$document" | cut -d' ' -f2
        grep -oE 'build/[a-z]+/' "$document" | cut -d/ -f2
    } | sort -u)
done

# Tests: the argument of every -R matches a test the suite registers: a CTest name, or a
# GoogleTest suite (whose tests CTest knows as Suite.Test).
tests=$( {
    grep -rhoE 'add_test\(NAME [A-Za-z0-9_]+' --include=CMakeLists.txt --exclude-dir=build --exclude-dir=.git . | cut -d' ' -f2
    grep -rhoE 'korvessa_add_ui_test\([A-Za-z0-9_]+' --include=CMakeLists.txt --exclude-dir=build --exclude-dir=.git . | cut -d'(' -f2
    grep -rhoE '^TEST(_F|_P)?\([A-Za-z0-9_]+' tests | cut -d'(' -f2
} | sort -u)
for document in "${documents[@]}"; do
    while read -r pattern; do
        pattern=${pattern#\'} pattern=${pattern%\'}
        grep -qE -- "${pattern#^}" <<<"$tests" || problems+=("$document: -R $pattern matches no test")
    done < <(grep -oE -- "-R '?[^ \`']+'?" "$document" | cut -d' ' -f2 | sort -u)
done

# The main window's captions: its buttons, frames and check boxes, and the experience levels.
captions=$( {
    grep -oE '(makeButton|makeFrame|new OptionFrame)\([^;]*tr\("[^"]+"\)' ui/windows/form1.cpp
    grep -oE 'new WrappingCheckBox\(tr\("[^"]+"\)' ui/windows/form1.cpp
    grep -oE '\.caption = "[^"]+"' ui/windows/form1_layout.h
} | sed -E 's/.*"([^"]+)".*/\1/' | sort -u)
(($(wc -l <<<"$captions") >= 15)) || problems+=("found only these captions in ui/windows: $captions")
# Both as running text, whatever the line breaks: the README quotes each caption.
readme=$(tr -s ' \n' '  ' <README.md)
manual=$(sed 's/\\-/-/g' packaging/korvessa-npc-generator.1 | tr -s ' \n' '  ')
while read -r caption; do
    [[ "$readme" == *"\"$caption\""* ]] || problems+=("README.md does not name the control \"$caption\"")
    [[ "$manual" == *"$caption"* ]] || problems+=("the manual page does not name the control \"$caption\"")
done <<<"$captions"

if ((${#problems[@]})); then
    printf 'FAIL: %s\n' "${problems[@]}" >&2
    exit 1
fi
echo "documents check passed: ${#documents[@]} documents"
