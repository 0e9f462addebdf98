#!/usr/bin/env bash
# The whole pipeline at the product's limits: each benchmark job (tranchex-bench-jobs) read, laid
# out, its lists built and its first plan printed by tranchex-render, in a process of its own,
# best of RUNS (default 3) in processor seconds (user and system, which other work on a shared
# machine disturbs less than the wall clock), with the ratios the shop cares about. With
# OTHER_BUILD_DIR, another build (bench/other-engine.sh builds one) prints the same jobs in the
# same run, the two in turn, and each line gives both and their ratio. Not a test: the figures
# depend on the machine. Build first (Release or the default RelWithDebInfo), then:
#   bench/pipeline.sh [BUILD_DIR] [RUNS] [OTHER_BUILD_DIR]
set -euo pipefail
BUILD=${1:-build}
RUNS=${2:-3}
OTHER=${3:-}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$BUILD/bin/tranchex-bench-jobs" "$WORK" > /dev/null
export QT_QPA_PLATFORM=offscreen
TIMEFORMAT='%3U %3S'

once() {  # processor seconds of one print of job $2 by build $1
  local t
  t=$( { time "$1/bin/tranchex-render" "$WORK/$2" --pdf "$WORK/out.pdf" --view panels \
           --pages 1-1 > /dev/null 2> "$WORK/render.err"; } 2>&1 ) ||
    { cat "$WORK/render.err" >&2; exit 1; }
  awk -v t="$t" 'BEGIN { split(t, p, " "); printf "%.3f", p[1] + p[2] }'
}
least() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

declare -A T O
JOBS=(mix-100k mix-1m distinct-1m stock-q1 stock-q20000)
for run in $(seq "$RUNS"); do
  for job in "${JOBS[@]}"; do
    # The two builds in turn, the other first every other run.
    for build in $([ -n "$OTHER" ] && [ $((run % 2)) -eq 0 ] && echo "$OTHER $BUILD" || echo "$BUILD $OTHER"); do
      t=$(once "$build" "$job.deb")
      if [ "$build" = "$BUILD" ]; then T[$job]=$(least "${T[$job]:-}" "$t"); else O[$job]=$(least "${O[$job]:-}" "$t"); fi
    done
  done
done
for job in "${JOBS[@]}"; do
  if [ -n "$OTHER" ]; then
    printf '%-16s %8s s  other %8s s  x%s\n' "$job" "${T[$job]}" "${O[$job]}" "$(ratio "${T[$job]}" "${O[$job]}")"
  else
    printf '%-16s %8s s\n' "$job" "${T[$job]}"
  fi
done
echo "10,000 distinct / 500-size mix, 1,000,000 copies: $(ratio "${T[distinct-1m]}" "${T[mix-1m]}")"
echo "mix 1,000,000 / 100,000 copies:                   $(ratio "${T[mix-1m]}" "${T[mix-100k]}")"
echo "stock quantity 20,000 / 1:                        $(ratio "${T[stock-q20000]}" "${T[stock-q1]}")"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
