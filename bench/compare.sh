#!/usr/bin/env bash
# Times velnorix-cli's largest subnet report against ipcalc-ng and sipcalc
# splitting the same block, and against cat copying the report's bytes from a
# file, all to /dev/null. The commands take turns round after round; each time
# is the median of its rounds, and peak memory comes from one more run of each
# under /usr/bin/time -v.
#
# usage: bench/compare.sh [velnorix-cli] [rounds]   (default build/velnorix-cli, 21)
# Prints one table: wall time and its ratios to cat and to velnorix-cli,
# processor time and its ratio to cat, bytes written, peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."

cli=${1:-build/velnorix-cli}
rounds=${2:-21}

# The comparison tools and GNU time, from Debian, when missing.
source bench/timing.sh
require_packages ipcalc-ng sipcalc time

report=$(mktemp)
trap 'rm -f "$report"' EXIT
"$cli" subnet --segments=65536 --begin-bits=8 --begin-address=10.0.0.0 >"$report"

names=(velnorix-cli cat ipcalc-ng sipcalc)
commands=(
    "$cli subnet --segments=65536 --begin-bits=8 --begin-address=10.0.0.0"
    "cat $report"
    "ipcalc-ng -S 24 10.0.0.0/8"
    "sipcalc -s 24 10.0.0.0/8"
)

for command in "${commands[@]}"; do $command >/dev/null; done # warm the page cache
time_in_turns "$rounds" "${commands[@]}"

printf '%-14s %10s %7s %7s %11s %7s %8s %9s\n' command "wall/ms" "x cat" "x cli" "cpu/ms" "x cat" "bytes/MB" "peak/MiB"
for i in "${!commands[@]}"; do
    peaks[$i]=$(peak_kb "${commands[$i]}")
    bytes=$(${commands[$i]} | wc -c)
    awk -v name="${names[$i]}" -v t="${medians[$i]}" -v cat="${medians[1]}" -v cli="${medians[0]}" \
        -v cpu="${cpu_means[$i]}" -v cpucat="${cpu_means[1]}" -v bytes="$bytes" -v peak="${peaks[$i]}" \
        'BEGIN { printf "%-14s %10.2f %7.2f %7.2f %11.2f %7.2f %8.2f %9.1f\n", name, t / 1000, t / cat, t / cli,
                 cpu, cpu / cpucat, bytes / 1e6, peak / 1024 }'
done
echo "($rounds interleaved rounds: median wall time, mean processor time; load average $(cut -d' ' -f1-3 /proc/loadavg))"

# Met only when the processor time agrees: on a busy machine every command
# waits, and the wall times draw closer together than they would alone.
awk -v cli="${medians[0]}" -v cat="${medians[1]}" -v ipcalc="${medians[2]}" -v sipcalc="${medians[3]}" \
    -v cpucli="${cpu_means[0]}" -v cpucat="${cpu_means[1]}" -v peak="${peaks[0]}" 'BEGIN {
    met = cli / cat <= 1.5 && cpucli / cpucat <= 1.5 && cli < ipcalc && cli < sipcalc && peak / 1024 < 8
    printf "goal 1: velnorix-cli %.2f x cat in wall time and %.2f in processor time (<= 1.5), " \
           "%.2f x ipcalc-ng and %.2f x sipcalc (< 1), peak %.1f MiB (< 8): %s\n",
        cli / cat, cpucli / cpucat, cli / ipcalc, cli / sipcalc, peak / 1024, met ? "met" : "NOT met" }'
