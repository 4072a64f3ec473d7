#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for SECONDS each, seeded from the compiled assets
# and fuzz/seeds, and prints executions, crashes and coverage per target.
#   scripts/fuzz.sh [SECONDS] [TARGET...]      e.g. scripts/fuzz.sh 600 layout settings
# Needs clang-14 with libFuzzer (scripts/install-deps.sh) and the dev build's asset tree
# (scripts/test.sh builds it); LUMAFIELD_ASSETS=DIR points at another tree. Corpora grow in
# build/fuzz/corpus/TARGET between runs; crashes land in build/fuzz/artifacts/TARGET.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds="${1:-60}"
shift || true
all=(layout armature sprite_sheet bitmap_font settings host_config record_rows obfuscated_image
  control_line control_screenshot promo_list promo_slots)
targets=("${@:-${all[@]}}")
assets="${LUMAFIELD_ASSETS:-$root/build/dev/assets}"
if [ ! -d "$assets/lumacrew" ]; then
  echo "fuzz: no compiled assets at $assets; build them first (scripts/test.sh)" >&2
  exit 1
fi

[ -f build/fuzz/CMakeCache.txt ] || cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzzers -j8 >/dev/null

# The real files each reader meets in the game.
seed_files() {
  case "$1" in
    layout) find "$assets/lumacrew" "$assets/gmore" -name '*.json' ;;
    armature) find "$assets" -name '*.ExportJson' ;;
    sprite_sheet) find "$assets" -name '*.plist' ;;
    bitmap_font) find "$assets" -name '*.fnt' ;;
    obfuscated_image) find "$assets" \( -name '*.ruvex' -o -name '*.rxjpg' \) -size -64k ;;
    promo_list | promo_slots) echo "$root/tools/promo-server/sample-list.json" ;;
    *) ;;
  esac
}

# Inputs no bigger than the files each reader meets: the store and the record rows are a few
# hundred bytes, and longer inputs only slow each run down.
max_len() {
  case "$1" in
    settings | record_rows | control_line | control_screenshot) echo 1024 ;;
    host_config) echo 4096 ;;
    *) echo 0 ;;
  esac
}

status=0
printf '%-18s %12s %8s %8s %8s\n' target executions crashes cov features
for t in "${targets[@]}"; do
  corpus="build/fuzz/corpus/$t" artifacts="build/fuzz/artifacts/$t" log="build/fuzz/$t.log"
  mkdir -p "$corpus" "$artifacts"
  [ -d "fuzz/seeds/$t" ] && cp -n fuzz/seeds/"$t"/* "$corpus"/
  seed_files "$t" | while read -r f; do cp -n "$f" "$corpus/$(echo "$f" | tr / _)"; done
  # A crash, a time-out or a memory blow-up ends the fuzzer; it starts again (the input kept
  # as an artifact) until the time is used, so one run reports them all. Restarts in the
  # script rather than libFuzzer's -fork, whose jobs reload the corpus every few seconds and
  # cost the quick targets half their executions.
  : >"$log"
  end=$((SECONDS + seconds))
  while [ $SECONDS -lt $end ]; do
    started=$SECONDS
    LUMAFIELD_ASSETS="$assets" "build/fuzz/fuzz/fuzz_$t" "$corpus" \
      -max_total_time=$((end - SECONDS)) -timeout=10 -rss_limit_mb=2560 \
      -max_len="$(max_len "$t")" -artifact_prefix="$artifacts/" >>"$log" 2>&1 || true
    [ $SECONDS -gt "$started" ] || sleep 1  # a fuzzer that cannot start must not spin
  done
  # Executions: each start's last count ("Done N runs", or the last "#N" before it ended).
  runs=$(awk '/^INFO: Seed:/ { total += last; last = 0 }
              /^#[0-9]+/ { n = substr($1, 2); sub(/:$/, "", n); last = n + 0 }
              /^Done [0-9]+ runs/ { last = $2 + 0 }
              END { print total + last }' "$log")
  stats=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)
  crashes=$(find "$artifacts" -type f | wc -l)
  printf '%-18s %12s %8s %8s %8s\n' "$t" "${runs:-?}" "$crashes" \
    "$(echo "$stats" | awk '{print $2}')" "$(echo "$stats" | awk '{print $4}')"
  [ "$crashes" -eq 0 ] || status=1
done
[ $status -eq 0 ] || echo "fuzz: crashes above; the inputs are in build/fuzz/artifacts/" >&2
exit $status
