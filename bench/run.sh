#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Measures the game against a bare Qt window of the board's size painting
# the same sky (tarnwick_bench_baseline), with a menu bar and a title and
# without, all in one run on one private X server, and prints a table of
# figures and ratios. Nothing is asserted: the goals are printed beside the
# figures.
#
# Usage: bash bench/run.sh <build-dir> [--quick] [--runs N] [--idle SECONDS]
#                          [--motions N] [--cycles N]
#   --runs     start-ups of each program, median taken   (20; quick 5)
#   --idle     seconds of idling with the clock running  (60; quick 5)
#   --motions  pointer motions in the storm              (100000; quick 20000)
#   --cycles   "New Game" cycles and won games           (1000; quick 100)
# Needs Xvfb, xdotool, xwininfo and a build with tarnwick_bench_xdrive
# (libxtst-dev); all come with `bash tools/install-deps.sh test`.
set -euo pipefail
shopt -s inherit_errexit

usage() {
    sed -n '/^# Usage:/,/^# Needs/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
    exit 2
}

[[ $# -ge 1 && $1 != -* ]] || usage
build=$(cd "$1" && pwd)
shift
runs=20 idle=60 motions=100000 cycles=1000
while [[ $# -gt 0 ]]; do
    case $1 in
    --quick) runs=5 idle=5 motions=20000 cycles=100 ;;
    --runs) runs=$2; shift ;;
    --idle) idle=$2; shift ;;
    --motions) motions=$2; shift ;;
    --cycles) cycles=$2; shift ;;
    *) usage ;;
    esac
    shift
done

game=$build/app/tarnwick
bare=$build/bench/tarnwick_bench_baseline
xdrive=$build/bench/tarnwick_bench_xdrive
cycler=$build/bench/tarnwick_bench_cycles
for program in "$game" "$bare" "$cycler"; do
    [[ -x $program ]] || { echo "no $program: build $build first" >&2; exit 1; }
done
[[ -x $xdrive ]] || {
    echo "no $xdrive: install libxtst-dev (tools/install-deps.sh test) and rebuild" >&2
    exit 1
}

# The tests' private X server; its trap stops it and removes $XS_DIR.
# shellcheck source=../harness/xsession.sh
source "$(dirname "$0")/../harness/xsession.sh"
work=$XS_DIR

# A private runtime folder, or Qt makes a shared one under /tmp.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
export QT_QPA_PLATFORM=xcb
start_x

note() { printf '%s\n' "$*" >&2; }

# value <key> <line of key=value pairs>: a measure that did not come out
# stops the run, rather than showing as a zero.
value() {
    local found
    found=$(sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p" <<<"$2")
    [[ -n $found ]] || { echo "run.sh: no $1 in: $2" >&2; return 1; }
    printf '%s\n' "$found"
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# ratio <game> <bare>: "n/a" where the bare figure is nothing.
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 == 0) print "n/a"; else printf "%.2f", a / b }'
}

# met <value> <op> <limit>
met() {
    awk -v v="$1" -v op="$2" -v l="$3" 'BEGIN {
        ok = (op == "<=") ? (v + 0 <= l + 0) : (v + 0 < l + 0)
        print (v == "n/a") ? "no" : (ok ? "yes" : "no")
    }'
}

mib() { awk -v k="$1" 'BEGIN { printf "%.1f MiB", k / 1024 }'; }

# Other work on the machine skews every figure; the ratios less so, since
# the programs run alternately, in turns or side by side.
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# --- start-up and peak memory ---------------------------------------------------
note "start-up: $runs runs of each, alternating"
for ((i = 0; i < runs; i++)); do
    # Alternate which goes first, so neither always meets a warmer cache.
    if ((i % 2)); then order=(game text letter bare); else order=(bare letter text game); fi
    for who in "${order[@]}"; do
        # The baseline's variants are named by their own option.
        if [[ $who == game ]]; then
            "$xdrive" startup Tarnwick 1200 -- "$game"
        elif [[ $who == bare ]]; then
            "$xdrive" startup tarnwick-baseline 1200 -- "$bare"
        else
            "$xdrive" startup tarnwick-baseline 1200 -- "$bare" "--$who"
        fi >>"$work/startup.$who"
    done
done
column_of() { while read -r line; do value "$1" "$line"; done <"$2" | median; }
# <who>_mapped, <who>_painted and <who>_hwm: the medians of each program.
for who in bare text letter game; do
    for measure in mapped_ms painted_ms hwm_kb; do
        figure=$(column_of "$measure" "$work/startup.$who")
        printf -v "${who}_${measure%_*}" '%s' "$figure"
    done
done

# --- idle ---------------------------------------------------------------------
# The programs take turns, each alone while the others are stopped: side by
# side the two clocks would tick at the same moment and contend, and one
# program's start or end would land in another's round.
note "idle: ${idle}s of each program alone, in turns"
"$xdrive" idle "$idle" -- tarnwick-baseline "$bare" --clock -- Tarnwick "$game" \
    -- tarnwick-baseline "$bare" >"$work/idle"
{ read -r idle_clock && read -r idle_game && read -r idle_bare; } <"$work/idle"
bare_idle=$(value cpu_ms "$idle_bare")
clock_idle=$(value cpu_ms "$idle_clock")
game_idle=$(value cpu_ms "$idle_game")
# Against the same clock, the median of the rounds' ratios: a round in which
# the machine woke one program late or on a cold cache moves the median
# little, where it moves the sum by all it cost.
idle_rounds=$(paste -d' ' \
    <(value rounds_ms "$idle_game" | tr , '\n') \
    <(value rounds_ms "$idle_clock" | tr , '\n') |
    awk '$2 > 0 { printf "%.2f\n", $1 / $2 }')
idle_ratio=$(median <<<"$idle_rounds")
idle_ratio=$(printf '%.2f' "$idle_ratio")
idle_range="$(sort -g <<<"$idle_rounds" | head -n1) to $(sort -g <<<"$idle_rounds" | tail -n1)"
idle_count=$(wc -l <<<"$idle_rounds")
if ((idle_count > 1)); then
    idle_how="median of $idle_count rounds of $((idle / idle_count)) s, ${idle_range}"
else
    idle_how="one round"
fi

# --- the motion storm -----------------------------------------------------------
note "motion storm: $motions motions, 3 rounds of each"
for ((i = 0; i < 3; i++)); do
    "$xdrive" storm tarnwick-baseline "$motions" -- "$bare" >>"$work/storm.bare"
    "$xdrive" storm Tarnwick "$motions" -- "$game" >>"$work/storm.game"
    "$xdrive" winlag "$motions" -- "$game" >>"$work/winlag"
done
bare_storm=$(column_of cpu_ms "$work/storm.bare")
game_storm=$(column_of cpu_ms "$work/storm.game")
bare_drain=$(column_of drain_ms "$work/storm.bare")
game_drain=$(column_of drain_ms "$work/storm.game")
send_ms=$(column_of send_ms "$work/storm.game")
calm_lag=$(column_of calm_ms "$work/winlag")
storm_lag=$(column_of storm_ms "$work/winlag")

# --- a thousand games -------------------------------------------------------------
note "cycles: $cycles New Game cycles and $cycles won games, offscreen"
cycled=$(QT_QPA_PLATFORM=offscreen "$cycler" "$cycles")

# --- the table ----------------------------------------------------------------------
model=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)
qt=$(pkg-config --modversion Qt6Core 2>/dev/null || echo "6")
per_motion=$(awk -v g="$game_storm" -v n="$motions" 'BEGIN { printf "%.1f", g * 1000 / n }')
rate=$(awk -v s="$send_ms" -v n="$motions" 'BEGIN { printf "%.0f", n / (s / 1000) }')
start_kb=$(value start_kb "$cycled")
won_kb=$(value won_kb "$cycled")
cycled_ratio=$(value ratio_to_start "$cycled")
cycle_growth=$(value per_cycle_bytes "$cycled")
new_game_ms=$(value new_game_ms "$cycled")
won_game_ms=$(value won_game_ms "$cycled")

cat <<EOF

Machine: $(nproc) CPUs, ${model:-unknown}; Qt $qt on Xvfb; load average before the run $load_before, after $(cut -d' ' -f1-3 /proc/loadavg)
Command: bash bench/run.sh <build-dir> --runs $runs --idle $idle --motions $motions --cycles $cycles

| measure | bare Qt window | Tarnwick | ratio | goal | met |
|---|---|---|---|---|---|
| start to window mapped, median of $runs, bare window with a menu bar and a title | ${text_mapped} ms | ${game_mapped} ms | $(ratio "$game_mapped" "$text_mapped") | (for reference) | |
| start to sky on screen, median of $runs, bare window with a menu bar and a title | ${text_painted} ms | ${game_painted} ms | $(ratio "$game_painted" "$text_painted") | ≤ 0.90 | $(met "$(ratio "$game_painted" "$text_painted")" "<=" 0.90) |
| peak resident memory (VmHWM), 1.2 s after showing, median of $runs, bare window with a menu bar and a title | $(mib "$text_hwm") | $(mib "$game_hwm") | $(ratio "$game_hwm" "$text_hwm") | ≤ 1.00 | $(met "$(ratio "$game_hwm" "$text_hwm")" "<=" 1.00) |
| CPU over ${idle} s idle, bare window with the same 1 s clock; ratio: ${idle_how} | ${clock_idle} ms | ${game_idle} ms | $idle_ratio | ≤ 1.00 | $(met "$idle_ratio" "<=" 1.00) |
| start to window mapped, bare window without text | ${bare_mapped} ms | ${game_mapped} ms | $(ratio "$game_mapped" "$bare_mapped") | (the floor: no text) | |
| start to sky on screen, bare window without text | ${bare_painted} ms | ${game_painted} ms | $(ratio "$game_painted" "$bare_painted") | (the floor: no text) | |
| peak resident memory, bare window without text | $(mib "$bare_hwm") | $(mib "$game_hwm") | $(ratio "$game_hwm" "$bare_hwm") | (the floor: no text) | |
| CPU over ${idle} s idle, bare window without text or clock | ${bare_idle} ms | ${game_idle} ms | $(ratio "$game_idle" "$bare_idle") | (the floor: nothing to renew) | |
| CPU for $motions motions over the bare surface, median of 3, bare window without text | ${bare_storm} ms | ${game_storm} ms | $(ratio "$game_storm" "$bare_storm") | (cost: ${per_motion} µs a motion) | |
| still working through motions after the last was sent | ${bare_drain} ms | ${game_drain} ms | | no visible lag: < 100 ms | $(met "$game_drain" "<" 100) |
| win shown after the first motion over the bare board: calm / right after the storm | | ${calm_lag} / ${storm_lag} ms | | no visible lag: < 100 ms | $(met "$storm_lag" "<" 100) |
| resident memory after $cycles New Game cycles and $cycles won games, against just after start | | $(mib "$start_kb") → $(mib "$won_kb") | ${cycled_ratio} | (growth after warm-up: ${cycle_growth} bytes a cycle) | |

The goals are set against the bare window that shows what the board must
show at least: a menu bar and a title in the labels' font
(tarnwick_bench_baseline --text), and for idle the same one-second clock
(--clock). The rows against the bare window without text are the floor that
any text on screen raises.

What any text costs: the bare window against itself showing one letter in
the labels' font, the least a window with text can be, in the same run.

| measure | bare Qt window | the same with one letter | ratio |
|---|---|---|---|
| start to window mapped, median of $runs | ${bare_mapped} ms | ${letter_mapped} ms | $(ratio "$letter_mapped" "$bare_mapped") |
| start to sky on screen, median of $runs | ${bare_painted} ms | ${letter_painted} ms | $(ratio "$letter_painted" "$bare_painted") |
| peak resident memory (VmHWM), median of $runs | $(mib "$bare_hwm") | $(mib "$letter_hwm") | $(ratio "$letter_hwm" "$bare_hwm") |

Storm sent at about $rate motions a second. Cycles: ${new_game_ms} ms a New Game, ${won_game_ms} ms a won game (offscreen).
EOF
