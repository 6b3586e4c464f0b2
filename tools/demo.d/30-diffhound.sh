#!/usr/bin/env bash
# Diffhound: floods and compares the sample catalogue from the command line, then prints its summary.
set -euo pipefail
build=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work="$build/demo/diffhound/Simulation Test"
rm -rf "$work"
mkdir -p "$(dirname "$work")"
cp -r "$root/samples/catalogue" "$work"

echo "== Diffhound: regression run over samples/catalogue"
status=0
"$build/bin/diffhound" --run "$work" || status=$?
echo "(exit status $status: 1 means some cases differ or were not compared; the sample has three that differ)"
echo "The case reports are in $work/<group>/<case>/<case>Summary.txt, for example Backbone/Ring6:"
cat "$work/Backbone/Ring6/Ring6Summary.txt"
[[ $status -le 1 ]]
