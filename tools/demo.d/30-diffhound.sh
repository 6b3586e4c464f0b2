#!/usr/bin/env bash
# Diffhound: floods and compares the sample catalogue from the command line, prints its summary, then runs it
# again as two shards with JSON results and merges them, as the jobs of a CI matrix would.
set -euo pipefail
build=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work="$build/demo/diffhound/Simulation Test"
results="$build/demo/diffhound/results"
rm -rf "$work" "$results"
mkdir -p "$(dirname "$work")" "$results"
cp -r "$root/samples/catalogue" "$work"

echo "== Diffhound: regression run over samples/catalogue"
status=0
"$build/bin/diffhound" --run "$work" || status=$?
echo "(exit status $status: 1 means some cases differ or were not compared; the sample has three that differ)"
echo "The case reports are in $work/<group>/<case>/<case>Summary.txt, for example Backbone/Ring6:"
cat "$work/Backbone/Ring6/Ring6Summary.txt"
[[ $status -le 1 ]]

echo "== Diffhound: the same catalogue as shards 1/2 and 2/2 with JSON results, merged"
for k in 1 2; do
    echo -n "shard $k/2: "
    "$build/bin/diffhound" --run "$work" --shard "$k/2" --format json --output "$results/shard$k.json" --quiet ||
        [[ $? -le 1 ]]
done
echo -n "merged: "
"$build/bin/diffhound" --merge "$results/merged.json" "$results/shard1.json" "$results/shard2.json" || [[ $? -le 1 ]]
echo -n "JUnit run: "
"$build/bin/diffhound" --run "$work" --format junit --output "$results/junit.xml" --quiet || [[ $? -le 1 ]]
echo "JSON results: $results/merged.json; JUnit report: $results/junit.xml"
