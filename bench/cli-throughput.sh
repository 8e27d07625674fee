#!/usr/bin/env bash
# Streams 100,000 generated texts through exprtree-cli into a pipe read by
# wc -c, and compares the time with cat writing the same output into the
# same kind of sink. Three mixes: the generator's usual one, an
# error-heavy one in which a quarter of the texts lie past the node,
# position or literal limit, and one like the texts people type (median 17
# characters, three in four with an invalid character). Prints the median
# of five runs of each, taken in turns.
#
# Then, on the usual mix, both into wc -c: the trace of the parser's steps
# against the steps as JSON, the steps in sentences against the trace, and
# the postfix lines against the listing and the diagram.
#
# Then the typed mix with standard output to a file and standard error on
# a pseudo-terminal, as from "exprtree-cli < texts > out.txt" at a
# terminal, against a floor that writes the same views to the file in
# blocks and each message to the terminal in a write of its own.
#
#     bench/cli-throughput.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/budget.sh"
build="${1:-build}"
cli="$build/cli/exprtree-cli"
generator="$build/tests/generate-texts"
floor="$build/bench/write-floor"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds() { # command...; prints the wall time of one run in seconds
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.4f\n", ns / 1e9 }'
}
median() { sort -n | sed -n 3p; }
spread() { sort -n | sed -n '1p;$p' | paste -sd- -; }
# The companion's status tells of its texts up to 2; past that it failed,
# and no figure of that run counts.
run_cli() {
    local status=0
    "$cli" "$@" || status=$?
    if ((status > 2)); then
        echo "exprtree-cli failed with status $status" >&2
        exit 1
    fi
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

measure() { # name, percent of texts past a limit or "typed"
    "$generator" 100000 11 "$2" >"$work/texts"
    run_cli <"$work/texts" >"$work/output" 2>/dev/null
    local cli_runs=() cat_runs=()
    for _ in 1 2 3 4 5; do
        cli_runs+=("$(seconds bash -c "'$cli' <'$work/texts' 2>/dev/null | wc -c")")
        cat_runs+=("$(seconds bash -c "cat '$work/output' | wc -c")")
    done
    local cli_time cat_time bytes ratio
    cli_time=$(printf '%s\n' "${cli_runs[@]}" | median)
    cat_time=$(printf '%s\n' "${cat_runs[@]}" | median)
    bytes=$(wc -c <"$work/output")
    echo "$1 mix: 100000 texts, $bytes bytes out; exprtree-cli ${cli_time}s, cat ${cat_time}s: $(ratio "$cli_time" "$cat_time")x cat (budget 3x)"
    judge "$1 mix against cat" "$(ratio "$cli_time" "$cat_time")" 3
}

measure_terminal() {
    "$generator" 100000 11 typed >"$work/texts"
    run_cli <"$work/texts" >"$work/output" 2>"$work/messages"
    local cli_runs=() floor_runs=()
    for _ in 1 2 3 4 5; do
        cli_runs+=("$(seconds script -qec "'$cli' <'$work/texts' >'$work/out.txt'; [ \$? -le 2 ]" /dev/null)")
        floor_runs+=("$(seconds script -qc "'$floor' '$work/output' '$work/messages' >'$work/out.txt'" /dev/null)")
    done
    local cli_time floor_time
    cli_time=$(printf '%s\n' "${cli_runs[@]}" | median)
    floor_time=$(printf '%s\n' "${floor_runs[@]}" | median)
    echo "typed mix, messages at a terminal: $(wc -l <"$work/messages") messages; exprtree-cli ${cli_time}s, floor ${floor_time}s: $(ratio "$cli_time" "$floor_time")x the floor (budget 1.5x)"
    judge "messages at a terminal against the floor" "$(ratio "$cli_time" "$floor_time")" 1.5
}

# The usual mix in one format against another, both into wc -c, with the
# spread of the five runs of each.
compare_formats() { # format, the format it is held against, budget
    "$generator" 100000 11 0 >"$work/texts"
    local runs=() against_runs=()
    for _ in 1 2 3 4 5; do
        runs+=("$(seconds bash -c "'$cli' --format=$1 <'$work/texts' 2>/dev/null | wc -c")")
        against_runs+=("$(seconds bash -c "'$cli' --format=$2 <'$work/texts' 2>/dev/null | wc -c")")
    done
    local format_time against_time format_spread against_spread
    format_time=$(printf '%s\n' "${runs[@]}" | median)
    against_time=$(printf '%s\n' "${against_runs[@]}" | median)
    format_spread=$(printf '%s\n' "${runs[@]}" | spread)
    against_spread=$(printf '%s\n' "${against_runs[@]}" | spread)
    echo "--format=$1 of the usual mix: ${format_time}s ($format_spread), --format=$2 ${against_time}s ($against_spread): $(ratio "$format_time" "$against_time")x (budget $3x)"
    judge "$1 against $2" "$(ratio "$format_time" "$against_time")" "$3"
}

measure usual 0
measure error-heavy 25
measure typed typed
compare_formats trace steps 1.5
compare_formats narration trace 1.5
compare_formats postfix text 1.0
measure_terminal
end_of_budgets
