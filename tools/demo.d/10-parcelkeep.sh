#!/usr/bin/env bash
# Parcelkeep: an envelope written, printed and read back; then the block-wise download from the sample
# gateway (started on a free loopback port, stopped at the end).
set -euo pipefail
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

echo "== Parcelkeep: envelope"
"$build/bin/parcelkeep-envelope"

echo
echo "== Parcelkeep: block-wise download from the sample gateway"
work=$(mktemp -d)
gateway_pid=""
cleanup() {
  [[ -n $gateway_pid ]] && kill "$gateway_pid" 2>/dev/null && wait "$gateway_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
"$build/bin/parcelkeep-gateway" --records "$root/samples/gateway/records.txt" >"$work/gateway.out" &
gateway_pid=$!
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/gateway.out")
  [[ -n $port ]] && break
  sleep 0.05
done
[[ -n $port ]] || { echo "the sample gateway did not start" >&2; exit 1; }
echo "sample gateway on 127.0.0.1:$port"
# Straight to the loopback gateway: a direct connection whatever proxy the environment names.
(cd "$work" && printf '[InternetOption]\r\nMode=0\r\n' >Sketchery.ini &&
  "$build/bin/parcelkeep-fetch" --port "$port" --query all --fetch 5)
