#!/usr/bin/env bash
# Builds the benchmarks in a release build of their own and runs them: whole engine runs beside
# the floor of writing as many bytes, then the window with a 32767-sheet run on random and on
# the longest options, step by step as a user goes on (see bench/window_bench.cpp), beside a
# plain text box doing the same, then pastes of 10, 50 and 200 MB beside the plain box (with
# the undo of a key typed after them and the redo of the paste), then the memory check, then the
# four figures of a large run against one sheet (see the end). The tests never run these; figures
# are only meaningful on a quiet machine, and on a busy one the processor times and page faults
# printed beside the wall-clock figures say more.
# KORVESSA_BENCH_FIGURES_ONLY=1 runs the engine's large runs and the four figures alone.
# Extra arguments go to the engine benchmark, e.g. --benchmark_filter=32767.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=build/perf
repetitions=${KORVESSA_BENCH_REPETITIONS:-5}
figures_only=${KORVESSA_BENCH_FIGURES_ONLY:-0}

scripts/setup.sh run bench
cmake --preset perf
cmake --build --preset perf -j "$(nproc)"

echo "== Engine: whole runs against the floor (medians of $repetitions)"
engine_figures=$(mktemp)
trap 'rm -f "$engine_figures"' EXIT
engine_filter=()
if [[ $figures_only == 1 ]]; then
    engine_filter=(--benchmark_filter=/32767)
fi
"$build/bench/engine_bench" --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true "${engine_filter[@]}" "$@" | tee "$engine_figures"

window_bench="$build/bench/window_bench"
if [[ ! -x "$window_bench" ]]; then
    echo "The windows are not part of this build; no window figures."
    exit 0
fi
export XDG_RUNTIME_DIR="$root/$build/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# One key=value field of a window_bench run.
field() { sed -n "s/^$1=//p" <<< "$2"; }
# An awk function that reads the key=value lines a benchmark prints into an array.
read_figures='function figures(text, into,    lines, n, i, kv) {
    n = split(text, lines, "\n"); for (i = 1; i <= n; i++) { split(lines[i], kv, "="); into[kv[1]] = kv[2] } }'

# Runs "window_bench ARGUMENT..." $repetitions times, a fresh process each, and prints the
# median of every numeric field as key=value lines.
medians() {
    local runs=()
    for ((run = 0; run < repetitions; run++)); do
        runs+=("$("$window_bench" "$@")")
    done
    printf '%s\n' "${runs[@]}" | awk -F= '$2 ~ /^-?[0-9.]+$/ { v[$1] = v[$1] " " $2 } END {
        for (k in v) {
            n = split(substr(v[k], 2), a, " ")
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
            printf "%s=%s\n", k, (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
    }'
    # The text and whether each check held come from the last run (they never differ).
    grep -E '^(checksum|bytes|peak_reset|end_at_once_shows_end|end_wrapped_shows_end|copy_matches|undo_redo_matches)=' <<< "${runs[-1]}" | sed 's/^/last_/' || true
}

# The four figures of a large run: what a 32767-sheet Generate costs beyond a 1-sheet one until
# it is painted, and when the whole run is in; how much later than on a 1-sheet box a key is
# answered while the rest of the run comes in and its lines wrap (the worst key of each
# process); the peak of every phase; the engine's run into a fresh writer against one into a
# writer whose memory is already mapped. Beside them, what fresh memory costs on this machine:
# the 25 MB text of the largest run copied into a fresh buffer against a copy into a mapped one;
# where the first is many times the second, page faults are dear here (a virtual machine), and
# the figures above show how well the program avoids them.
four_figures() {
    echo "== The four figures of a 32767-sheet run (medians of $repetitions fresh processes)"
    local options large one keys arriving calm
    for options in random worst; do
        large=$(medians generate "$options" 32767)
        one=$(medians generate "$options" 1)
        keys=$(medians wrapkeys "$options" 32767)
        arriving=$(medians arrivalkeys "$options" 32767)
        calm=$(medians wrapkeys "$options" 1)
        box_peaks+=("$large")
        awk -v large="$large" -v one="$one" -v keys="$keys" -v arriving="$arriving" -v calm="$calm" -v options="$options" "$read_figures"' BEGIN {
            figures(large, l)
            figures(one, o)
            figures(keys, k)
            figures(arriving, a)
            figures(calm, c)
            printf "%s options:\n", options
            printf "  1. Generate shown and painted: 32767 sheets %.0f ms, 1 sheet %.0f ms: %+.0f ms (processor %.0f - %.0f = %+.0f ms; page faults %d - %d; the whole run in after %.0f ms, the longest pass of the event loop meanwhile %.1f ms)\n",
                l["set_ms"], o["set_ms"], l["set_ms"] - o["set_ms"], l["set_cpu_ms"], o["set_cpu_ms"],
                l["set_cpu_ms"] - o["set_cpu_ms"], l["set_faults"], o["set_faults"], l["arrived_ms"], l["arrival_longest_pass_ms"]
            printf "  2. worst key while the lines wrap, at the end: %.1f ms, on a 1-sheet box %.1f ms: %+.1f ms (median key %.1f / %.1f ms; its own processor time at worst %.1f / %.1f ms; longest pass of the event loop %.1f ms, processor %.1f ms, %d busy passes of median %.1f ms)\n",
                k["key_worst_ms"], c["key_worst_ms"], k["key_worst_ms"] - c["key_worst_ms"],
                k["key_median_ms"], c["key_median_ms"], k["key_worst_cpu_ms"], c["key_worst_cpu_ms"],
                k["longest_pass_ms"], k["longest_pass_cpu_ms"], k["busy_passes"], k["busy_pass_median_cpu_ms"]
            printf "     and typed from the moment the run is shown, while the rest comes in: %.1f ms: %+.1f ms (median key %.1f ms; longest pass of the event loop %.1f ms, processor %.1f ms)\n",
                a["key_worst_ms"], a["key_worst_ms"] - c["key_worst_ms"], a["key_median_ms"],
                a["longest_pass_ms"], a["longest_pass_cpu_ms"]
        }'
    done
    # The peaks of every step of the box runs above, of these runs and of the memory check; the
    # box runs are there unless only the figures were asked for; then one box run with the
    # longest sheets stands for them, since its copy and its replacing run peak highest.
    if [[ -z $memory ]]; then
        memory=$("$window_bench" memory)
        box_peaks+=("$("$window_bench" box worst)")
    fi
    printf '%s\n' "${box_peaks[@]}" "$memory" | awk -F= '/_peak_kb=|^first_peak_kb=|^peak_kb=/ {
            if ($2 > worst) { worst = $2; step = $1 } }
        END { printf "  3. peak of every phase: at most %.1f MB (%s)\n", worst / 1024, step }'
    awk '/^engine, fresh writer/ { getline; sub(/^ +/, ""); print "  4. engine, fresh writer against mapped: " $0 }
        /^machine.s cost of fresh memory/ { getline; sub(/^ +/, ""); print "  page-fault cost of this machine, 25 MB copied fresh against mapped: " $0 }' "$engine_figures"
}

box_peaks=()
memory=
if [[ $figures_only == 1 ]]; then
    four_figures
    exit 0
fi

for options in random worst; do
    case $options in
    random) described="every option on Random, first level" ;;
    worst) described="Givin, bounty hunter/outlaw, level 6: the longest sheets" ;;
    esac
    echo "== Window, 32767 sheets, $described (medians of $repetitions, a fresh process each)"
    box=$(medians box "$options")
    box_peaks+=("$box")
    keys=$(medians keys "$options")
    kept=$(medians kept "$options")
    box_peaks+=("$kept")
    plain=$(medians plain "$options")
    if [[ $(field last_checksum "$box") != $(field last_checksum "$plain") ]]; then
        echo "The window and the plain text box were given different texts." >&2
        exit 1
    fi
    echo "text: $(field last_bytes "$box") bytes; Ctrl+End shows the end: at once $(field last_end_at_once_shows_end "$box"), after wrapping $(field last_end_wrapped_shows_end "$box"); copy exact: $(field last_copy_matches "$box"); undo and redo exact: $(field last_undo_redo_matches "$box"); per-step peaks: $(field last_peak_reset "$box")"
    awk -v box="$box"$'\n'"$keys"$'\n'"$kept" -v plain="$plain" "$read_figures"' BEGIN {
        figures(box, b)
        figures(plain, p)
        printf "%-40s %12s %12s %8s\n", "step", "box", "QPlainText", "ratio"
        row("Generate shown and painted, ms", "set_ms")
        row("  its peak, MB", "set_peak_kb", 1024)
        row("Ctrl+End at once, ms", "end_at_once_ms")
        row("  processor time, ms", "end_at_once_cpu_ms")
        row("  then Page Up at once, ms", "page_up_at_once_ms", 1, 1)
        row("  then Up, ms", "up_at_once_ms", 1, 1)
        row("  then Ctrl+Right, ms", "word_at_once_ms", 1, 1)
        row("  then Ctrl+Home, ms", "home_at_once_ms", 1, 1)
        row("wrapping the rest, processor ms", "wrap_cpu_ms", 1, 1)
        row("  longest wait for input, ms", "longest_pass_ms", 1, 1)
        row("keystroke at the end, median ms", "type_end_ms")
        row("keystroke in the middle, median ms", "type_middle_ms")
        row("  peak while typing, MB", "type_middle_peak_kb", 1024)
        row("Ctrl+End once wrapped, ms", "end_wrapped_ms")
        row("select all and copy, ms", "copy_ms")
        row("  its peak, MB", "copy_peak_kb", 1024)
        row("Generate replacing the run, ms", "replace_ms")
        row("  its peak, MB", "replace_peak_kb", 1024)
        row("Clear text, ms", "clear_ms")
        row("  resident above the start after, MB", "clear_above_start_kb", 1024)
        printf "12000 sheets, kept for undo:\n"
        row("Generate replacing them, ms", "replace_kept_ms", 1, 1)
        row("  its peak, MB", "replace_kept_peak_kb", 1024, 1)
        row("Ctrl+Z, ms", "undo_generate_ms", 1, 1)
        row("Ctrl+Y, ms", "redo_generate_ms", 1, 1)
        row("Clear text, ms", "clear_kept_ms", 1, 1)
        row("Ctrl+Z, ms", "undo_clear_ms", 1, 1)
        row("  its peak, MB", "undo_clear_peak_kb", 1024, 1)
        row("Generate beside a kept 400-sheet text, MB", "set_beside_kept_peak_kb", 1024, 1)
    }
    # A plain text box lays out all of its text while it is set, so it has no idle wrapping.
    function row(label, key, scale, boxOnly) {
        if (scale == "") scale = 1
        if (boxOnly) printf "%-40s %12.2f %12s %8s\n", label, b[key] / scale, "-", "-"
        else printf "%-40s %12.2f %12.2f %8.3f\n", label, b[key] / scale, p[key] / scale, b[key] / p[key]
    }'
done

for options in random worst; do
    echo "== Screen reader listening, 32767 sheets, $options options (medians of $repetitions)"
    off=$(medians reader "$options" off)
    on=$(medians reader "$options" on)
    awk -v off="$off" -v on="$on" "$read_figures"' BEGIN {
        figures(off, a)
        figures(on, b)
        printf "Generate shown and painted: %.0f ms without, %.0f ms with a reader (%.2f times); peaks %.1f / %.1f MB\n",
            a["set_ms"], b["set_ms"], b["set_ms"] / a["set_ms"], a["set_peak_kb"] / 1024, b["set_peak_kb"] / 1024
        printf "text queries at, before and after offsets over the whole text, ms (median / worst):\n"
        split("char word sentence line paragraph", kinds, " ")
        for (k = 1; k <= 5; k++) printf "  %-10s right after the run %.4f / %.3f, once wrapped %.4f / %.3f\n", kinds[k],
            b[kinds[k] "_at_once_median_ms"], b[kinds[k] "_at_once_worst_ms"],
            b[kinds[k] "_wrapped_median_ms"], b[kinds[k] "_wrapped_worst_ms"]
        printf "  attribute run worst %.3f; keystroke at the end %.2f ms; Clear text %.0f ms\n",
            b["attributes_worst_ms"], b["type_end_ms"], b["clear_ms"]
    }'
done

# paste_row LABEL MODE KIND MEGABYTES: one paste in a fresh process; a run over the limit is
# shown as such instead of holding up the rest.
paste_limit=900
paste_row() {
    local figures
    if ! figures=$(timeout "$paste_limit" "$window_bench" "$2" "$3" "$4"); then
        printf "%-26s %s\n" "$1" "over $paste_limit s, or failed"
        return
    fi
    awk -v label="$1" -v f="$figures" "$read_figures"' BEGIN {
        figures(f, v)
        printf "%-26s %10.0f %10.0f %10.0f %10.0f %10.0f %10.0f %10.0f %8s\n", label, v["paste_ms"],
            v["paste_peak_kb"] / 1024, v["key_after_ms"], v["wrap_ms"], v["wrap_peak_kb"] / 1024,
            v["undo_key_ms"], v["redo_paste_ms"],
            ("pasted_matches" in v) ? (v["pasted_matches"] == 1 && v["redone_matches"] == 1 ? "yes" : "NO") : "-"
    }'
}

echo "== Paste: Ctrl+V into an empty box until it is painted and answers (one run each)"
printf "%-26s %10s %10s %10s %10s %10s %10s %10s %8s\n" "text, box" "paste ms" "peak MB" "key ms" \
    "wrap ms" "peak MB" "undo key" "redo ms" "whole"
for kind in lines line; do
    case $kind in
    lines) described="sheet lines" ;;
    line) described="one line, no blank" ;;
    esac
    for megabytes in 10 50 200; do
        paste_row "$megabytes MB $described" paste "$kind" "$megabytes"
        paste_row "  QPlainTextEdit" plainpaste "$kind" "$megabytes"
    done
done

echo "== Memory: 32767 sheets twice, then 1 sheet, then 1000 runs of 10"
memory=$("$window_bench" memory)
awk -v shown="$(field shown_kb "$memory")" -v start="$(field start_kb "$memory")" \
    -v first="$(field first_peak_kb "$memory")" -v peak="$(field peak_kb "$memory")" -v above="$(field above_start_kb "$memory")" \
    -v growth="$(field presses_rss_growth_kb "$memory")" \
    -v heap="$(field presses_heap_growth_bytes "$memory")" \
    -v slope="$(field presses_heap_bytes_per_press "$memory")" 'BEGIN {
    printf "resident with the window shown %.1f MB, after a first 1-sheet run %.1f MB (the start)\n",
        shown / 1024, start / 1024
    printf "peak of the whole process with 32767 sheets shown and wrapped: %.1f MB;", first / 1024
    printf " with a second such run replacing them: %.1f MB\n", peak / 1024
    printf "after the 1-sheet run: %.1f MB above the start\n", above / 1024
    printf "runs 100 to 1000 of 10 sheets: resident %+d kB, heap %+d bytes (%.1f bytes a run)\n",
        growth, heap, slope
}'

four_figures
