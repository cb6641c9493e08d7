#!/usr/bin/env bash
# scripts/bench's ratios come from the benchmark's numbers and units: a fake
# quorvane-bench reports medians in nanoseconds and microseconds, as Google
# Benchmark picks the unit, and rates from 0.8 to 1.2 billion items a second.
# bench_test.sh, from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tests/scripts/harness.sh

# The fake: the console's median lines as Google Benchmark writes them, and the
# same medians in the JSON report it is asked for (--benchmark_out=FILE).
cat >"$work/quorvane-bench" <<'FAKE'
#!/usr/bin/env bash
out=/dev/null
for argument in "$@"; do
  case "$argument" in --benchmark_out=*) out=${argument#--benchmark_out=} ;; esac
done
cat <<'CONSOLE'
Run on (15 X 2000 MHz CPU s)
BM_Clear_median                   1.00 us         1.00 us           40 items_per_second=307.2G/s
BM_ClearBaselineFill_median        950 ns          950 ns           40 items_per_second=323.4G/s
BM_DrawLine_median                16.0 us         16.0 us           40 items_per_second=1.2G/s
BM_DrawLineSdl_median             24.0 us         24.0 us           40 items_per_second=800M/s
BM_DrawLineClipped_median         12.0 us         12.0 us           40 items_per_second=900M/s
BM_FrameStep_median               1.10 us         1.10 us           40
CONSOLE
cat >"$out" <<'JSON'
{"context": {}, "benchmarks": [
  {"name": "BM_Clear_median", "run_name": "BM_Clear", "run_type": "aggregate", "aggregate_name": "median",
   "real_time": 1.0, "cpu_time": 1.0, "time_unit": "us", "items_per_second": 3.072e11},
  {"name": "BM_Clear_mean", "run_name": "BM_Clear", "run_type": "aggregate", "aggregate_name": "mean",
   "real_time": 9.0, "cpu_time": 9.0, "time_unit": "us", "items_per_second": 1.0},
  {"name": "BM_ClearBaselineFill_median", "run_name": "BM_ClearBaselineFill", "run_type": "aggregate",
   "aggregate_name": "median", "real_time": 950.0, "cpu_time": 950.0, "time_unit": "ns", "items_per_second": 3.234e11},
  {"name": "BM_DrawLine_median", "run_name": "BM_DrawLine", "run_type": "aggregate", "aggregate_name": "median",
   "real_time": 16.0, "cpu_time": 16.0, "time_unit": "us", "items_per_second": 1.2e9},
  {"name": "BM_DrawLineSdl_median", "run_name": "BM_DrawLineSdl", "run_type": "aggregate", "aggregate_name": "median",
   "real_time": 24.0, "cpu_time": 24.0, "time_unit": "us", "items_per_second": 8.0e8},
  {"name": "BM_DrawLineClipped_median", "run_name": "BM_DrawLineClipped", "run_type": "aggregate",
   "aggregate_name": "median", "real_time": 12.0, "cpu_time": 12.0, "time_unit": "us", "items_per_second": 9.0e8},
  {"name": "BM_FrameStep_median", "run_name": "BM_FrameStep", "run_type": "aggregate", "aggregate_name": "median",
   "real_time": 1.1, "cpu_time": 1.1, "time_unit": "us"}
]}
JSON
FAKE
chmod +x "$work/quorvane-bench"

out=$(scripts/bench "$work")
echo "$out"
# Each goal's line and the ratio its numbers give.
expected=(
  "BM_Clear / BM_ClearBaselineFill|1.053"
  "BM_DrawLine / BM_DrawLineSdl, per pixel|0.667"
  "BM_DrawLineClipped / BM_DrawLine, per pixel inside|1.333"
  "BM_FrameStep / BM_Clear|1.100"
)
for entry in "${expected[@]}"; do
  label=${entry%|*}
  ratio=${entry#*|}
  line=$(echo "$out" | grep -F "$label " || true)
  [[ $line == *" $ratio  (goal"* ]] || fail "$label should be $ratio: ${line:-no line}"
done
passed bench_test
echo "bench_test: passed"
