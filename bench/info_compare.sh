#!/usr/bin/env bash
# Times `velnorix-cli info --format json -` on a million random CIDR blocks (a
# seeded file made here) against the same facts from Python's ipaddress in one
# process, and against cat copying velnorix-cli's output from a file, to
# /dev/null. velnorix-cli and cat take turns for the rounds (median wall time,
# mean processor time); Python, a hundred times slower, runs once. Peak memory
# of velnorix-cli and cat comes from /usr/bin/time -v. The outputs of
# velnorix-cli and Python are compared byte for byte.
#
# usage: bench/info_compare.sh [velnorix-cli] [rounds] [lines]   (default build/velnorix-cli, 7, 1000000)
set -euo pipefail
cd "$(dirname "$0")/.."

cli=${1:-build/velnorix-cli}
rounds=${2:-7}
lines=${3:-1000000}

# Python and GNU time, from Debian, when missing.
source bench/timing.sh
require_packages python3 time

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input=$work/cidrs.txt
output=$work/info.json
python3 bench/random_cidrs.py "$lines" 14 >"$input"
"$cli" info --format json - <"$input" >"$output"

names=(velnorix-cli cat python-ipaddress)
# Python's output goes to a file, to be compared with velnorix-cli's; the
# writing is under a hundredth of its time.
commands=("$cli info --format json - <$input" "cat $output" "python3 bench/info_ipaddress.py <$input >$work/python.json")
time_in_turns "$rounds" "${commands[0]}" "${commands[1]}"
read -r 'medians[2]' 'cpu_means[2]' < <(run_time "${commands[2]}")
cmp -s "$work/python.json" "$output" && same=yes || same=NO

printf '%-17s %10s %7s %11s %7s %9s\n' command "wall/ms" "x cat" "cpu/ms" "x cat" "peak/MiB"
for i in "${!commands[@]}"; do
    peaks[$i]=0 # Python's would take another run of minutes
    if ((i < 2)); then peaks[$i]=$(peak_kb "${commands[$i]}"); fi
done
for i in "${!commands[@]}"; do
    awk -v name="${names[$i]}" -v t="${medians[$i]}" -v cat="${medians[1]}" -v cpu="${cpu_means[$i]}" \
        -v cpucat="${cpu_means[1]}" -v peak="${peaks[$i]}" \
        'BEGIN { printf "%-17s %10.1f %7.2f %11.1f %7.2f %9.1f\n", name, t / 1000, t / cat, cpu, cpu / cpucat, peak / 1024 }'
done
echo "($lines lines, $(wc -c <"$input") bytes in, $(wc -c <"$output") bytes out, the same as Python's: $same;" \
     "$rounds interleaved rounds of velnorix-cli and cat, one of Python; load average $(cut -d' ' -f1-3 /proc/loadavg))"

awk -v cli="${medians[0]}" -v cat="${medians[1]}" -v python="${medians[2]}" -v cpucli="${cpu_means[0]}" \
    -v cpucat="${cpu_means[1]}" -v peak="${peaks[0]}" -v same="$same" -v lines="$lines" 'BEGIN {
    met = python / cli >= 20 && cli / cat <= 3 && cpucli / cpucat <= 3 && peak / 1024 < 8 && same == "yes"
    printf "goal 5: info --format json, %d random CIDRs: %.0f x faster than Python ipaddress (>= 20), " \
           "%.2f x cat in wall time and %.2f in processor time (<= 3), peak %.1f MiB (< 8), same bytes as Python: %s: %s\n",
        lines, python / cli, cli / cat, cpucli / cpucat, peak / 1024, same, met ? "met" : "NOT met" }'
