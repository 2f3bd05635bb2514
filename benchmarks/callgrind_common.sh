# Sourced by the benchmarks' callgrind scripts.
# perUnit PROGRAM CASE SHORT LONG [ARG...]: instructions per unit (frame or
# block) of `PROGRAM --run CASE N [ARG...]`, counted by callgrind at two
# lengths so that loading and set-up cancel out.
perUnit() {
  local program="$1" which="$2" short="$3" long="$4" work a b
  shift 4
  work="$(mktemp -d)"
  valgrind --tool=callgrind --callgrind-out-file="$work/a" "$program" --run "$which" "$short" "$@" >/dev/null 2>&1
  valgrind --tool=callgrind --callgrind-out-file="$work/b" "$program" --run "$which" "$long" "$@" >/dev/null 2>&1
  a=$(awk '/^summary:/ { print $2 }' "$work/a")
  b=$(awk '/^summary:/ { print $2 }' "$work/b")
  rm -rf "$work"
  awk -v a="$a" -v b="$b" -v s="$short" -v l="$long" 'BEGIN { printf "%.1f", (b - a) / (l - s) }'
}
