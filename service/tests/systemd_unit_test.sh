#!/usr/bin/env bash
# The shipped systemd unit: its command line starts a service that answers, it limits memory,
# tasks and open files, and systemd-analyze rates its exposure 2.0 or lower. The unit run by a real
# systemd is unit_under_systemd_test.sh.
# Exit 77 (skipped) where systemd-analyze is missing.
# Usage: systemd_unit_test.sh TINSELOR_SCORES_PROGRAM
set -uo pipefail
program=$1
unit=$(cd "$(dirname "$0")/.." && pwd)/tinselor-scores.service
work=$(mktemp -d)
service=
cleanup() {
    [ -n "$service" ] && kill "$service" 2>/dev/null && wait "$service" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $1" >&2; exit 1; }
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
healthy() { python3 -c "import sys, urllib.request; sys.exit(urllib.request.urlopen('$1', timeout=2).read() != b'ok\n')" 2>/dev/null; }

for setting in MemoryMax= TasksMax= LimitNOFILE= CapabilityBoundingSet= SystemCallFilter=; do
    grep -q "^$setting" "$unit" || fail "the unit does not set $setting"
done

# The unit's own arguments, with a scratch database and a free port.
exec_start=$(sed -n 's/^ExecStart=//p' "$unit")
read -r -a arguments <<<"$exec_start"
port=$(free_port)
for i in "${!arguments[@]}"; do
    case ${arguments[$i]} in
    --db) arguments[$((i + 1))]=$work/scores.db ;;
    --port) arguments[$((i + 1))]=$port ;;
    esac
done
"$program" "${arguments[@]:1}" >"$work/log" 2>&1 &
service=$!
for _ in $(seq 1 50); do healthy "http://127.0.0.1:$port/healthz" && break; sleep 0.1; done
healthy "http://127.0.0.1:$port/healthz" || fail "the unit's command line gives no service: $(cat "$work/log")"
kill "$service" && wait "$service"
service=

command -v systemd-analyze >/dev/null || { echo "systemd-analyze is not installed: exposure not rated"; exit 77; }
rating=$(systemd-analyze security --offline=true "$unit" 2>&1)
exposure=$(sed -n 's/.*Overall exposure level for [^:]*: \([0-9.]*\).*/\1/p' <<<"$rating")
[ -n "$exposure" ] || fail "systemd-analyze gave no rating: $rating"
awk -v e="$exposure" 'BEGIN { exit !(e <= 2.0) }' || fail "exposure $exposure is above 2.0: $(grep '✗' <<<"$rating")"
echo "exposure $exposure"

echo "systemd unit: passed"
