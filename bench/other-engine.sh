#!/usr/bin/env bash
# bench/other-engine.sh COMMIT DIR [TARGET...]: builds tranchex-engine-scaling and
# tranchex-layout-compare (or the targets named) over the engine of another commit, into
# DIR/build/bin, from this tree's benchmark sources, so that both engines lay out the same jobs
# and print comparable fingerprints:
#   build/bin/tranchex-engine-scaling --against DIR/build/bin/tranchex-engine-scaling
#   diff <(DIR/build/bin/tranchex-layout-compare SHAPE 0 N) <(build/bin/tranchex-layout-compare SHAPE 0 N)
#   bench/other-engine.sh COMMIT DIR tranchex-render && bench/pipeline.sh build 3 DIR/build
# DIR is a scratch git worktree of COMMIT, made when missing and set back to COMMIT otherwise;
# over it go this tree's bench/ScalingBench.cpp, ScalingJobs.h and LayoutCompare.cpp and the
# layout fingerprint (tests/support/LayoutHash.*); the engine and the rest are COMMIT's.
# BUILD_JOBS and CMAKE_EXTRA as for scripts/setup.sh's build.
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: bench/other-engine.sh COMMIT DIR [TARGET...]" >&2; exit 1; }
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
commit=$1
dir=$2
shift 2
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(tranchex-engine-scaling tranchex-layout-compare)

if [ -e "$dir" ]; then
  [ "$(git -C "$dir" rev-parse --show-toplevel 2>/dev/null)" = "$(cd "$dir" && pwd)" ] ||
    { echo "$dir is there and is not a worktree of its own" >&2; exit 1; }
  git -C "$dir" checkout -q --force --detach "$commit"
else
  git -C "$ROOT" worktree add -q --detach "$dir" "$commit"
fi
cp "$ROOT"/bench/ScalingBench.cpp "$ROOT"/bench/ScalingJobs.h "$ROOT"/bench/LayoutCompare.cpp "$dir/bench/"
cp "$ROOT"/tests/support/LayoutHash.h "$ROOT"/tests/support/LayoutHash.cpp "$dir/tests/support/"
cmake -S "$dir" -B "$dir/build" -G Ninja ${CMAKE_EXTRA:-} >/dev/null
cmake --build "$dir/build" --parallel "${BUILD_JOBS:-$(nproc)}" --target "${targets[@]}"
echo "built in $dir/build/bin ($(git -C "$dir" rev-parse --short HEAD)): ${targets[*]}"
