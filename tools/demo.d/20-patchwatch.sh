#!/usr/bin/env bash
# Patchwatch: serves samples/update-server on a free loopback port (packs zipped, each pack, its tool and the
# update list signed with a demo key made now, the last pack tampered with after signing), runs a background
# check with patchwatch-host, applies the packs into a sample installation in the build folder, and shows the
# notes, the refusal of the tampered pack, what was created and the update log. Then it replays an older
# signed list and a list that re-lists an applied pack: both are refused and the installation stays as it is.
set -euo pipefail
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
sample=$root/samples/update-server
bin=$build/bin
work=$build/demo/patchwatch
export no_proxy=127.0.0.1,localhost NO_PROXY=127.0.0.1,localhost

echo "== Patchwatch: update check, download, unpacking and applying"
rm -rf "$work"
mkdir -p "$work/update" "$work/keys" "$work/packs" "$work/lists"
cp -r "$sample/site" "$work/server"
cp -r "$sample/installation" "$work/target"
list=$work/server/packs/v71/update_server.ini

# The publisher's side: a demo key, the signed tool, one signed archive per pack.
"$bin/patchwatch-sign" keygen "$work/keys/demo.key" "$work/target/conf/trusted_publisher.pub" >/dev/null
zip_pack() { (cd "$work/packs" && cmake -E tar cf "$work/server/packs/v71/$1.zip" --format=zip "$1"); }
for pack in "$sample"/packs/*/; do
  name=$(basename "$pack")
  cp -r "$pack" "$work/packs/$name"
  if [[ -f $work/packs/$name/tiny_tool.exe ]]; then
    "$bin/patchwatch-sign" sign "$work/keys/demo.key" "$work/packs/$name/tiny_tool.exe" >/dev/null
  fi
  zip_pack "$name"
  "$bin/patchwatch-sign" sign-pack "$work/keys/demo.key" "$work/server/packs/v71/$name.zip" >/dev/null
done
echo "packs signed with the demo key: $(cd "$work/server/packs/v71" && echo *.zip.sig)"

# publish_list LIST SEQUENCE: serves LIST with that Sequence and an Expires time 30 days ahead, signed for
# version 7.1 in /packs/v71; a copy of the signed list and its signature stays as LIST-SEQUENCE(.sig).
publish_list() {
  sed -e "s/^Sequence=.*/Sequence=$2/" -e "s/^Expires=.*/Expires=$(date -u -d '+30 days' +%Y-%m-%dT%H:%M:%SZ)/" \
    "$1" >"$list"
  "$bin/patchwatch-sign" sign-list "$work/keys/demo.key" "$list" 7.1 /packs/v71 >/dev/null
  cp "$list" "$1-$2" && cp "$list.sig" "$1-$2.sig"
}
# The publisher's earlier list (Sequence 1, only sp0), then today's (Sequence 2, the three packs).
cp "$list" "$work/lists/today"
sed 's/^Count=.*/Count=1/' "$work/lists/today" >"$work/lists/earlier"
publish_list "$work/lists/earlier" 1
publish_list "$work/lists/today" 2
echo "update list signed for version 7.1 in /packs/v71: Sequence 2, expires $(sed -n 's/^Expires=//p' "$list" | tr -d '\r')"
# Someone on the way swaps in an sp2.zip with one more file; the publisher's signature stays beside it.
printf '#!/bin/sh\necho planted\n' >"$work/packs/sp2/bin/remote-shell.sh"
zip_pack sp2
echo "sp2.zip tampered with after signing: bin/remote-shell.sh added"

"$bin/patchwatch-sample-server" "$work/server" >"$work/server.log" &
server=$!
trap 'kill $server 2>/dev/null || true; wait $server 2>/dev/null || true' EXIT
for _ in $(seq 200); do
  grep -q '^serving' "$work/server.log" && break
  sleep 0.05
done
port=$(sed -n 's/^serving .* on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/server.log")
[[ -n $port ]] || { echo "the sample update server did not start" >&2; exit 1; }
echo "update server on 127.0.0.1:$port, installation in $work/target"
printf '[LOCAL]\r\nwww_server=127.0.0.1:%s\r\nwww_root=Updates\r\nversion=7.1\r\n' "$port" >"$work/update/update_local.ini"

# apply runs in the installation folder, where a pack's signed tiny_tool.exe runs.
echo "-- patchwatch-host check apply:"
status=0
"$bin/patchwatch-host" --update-dir "$work/update" --target-dir "$work/target" --verbose check apply \
  >"$work/check.out" 2>"$work/check.log" || status=$?
sed 's/^/   /' "$work/check.out"
grep '^patchwatch-host' "$work/check.log" | sed 's/^/   /'
echo "   (exit status $status: the tampered pack was refused)"
[[ $status -eq 1 ]] || { echo "the refused sp2 did not fail the check" >&2; exit 1; }
echo "-- the check's log about the packs (category dime):"
grep -E '^dime: .*(update file|server file|not verified)' "$work/check.log" | sed 's/^/   /'
echo "-- uninstall_list.txt of the update folder:"
tr -d '\r' <"$work/update/uninstall_list.txt" | sed 's/^/   /'
echo "-- conf/migrated.txt (written by sp1's signed tiny_tool.exe): $(cat "$work/target/conf/migrated.txt")"
echo "-- bin/zentrilo-core.version of the installation: $(cat "$work/target/bin/zentrilo-core.version")"
if [[ -e $work/target/bin/remote-shell.sh ]]; then
  echo "-- the tampered pack's bin/remote-shell.sh reached the installation!" >&2
  exit 1
fi
echo "-- the tampered sp2: its bin/remote-shell.sh is not in the installation; the update folder holds only" \
  "$(cd "$work/update" && echo *)"
echo "-- update.log (log configured from conf/fix_log.property):"
sed 's/^/   /' "$work/target/update.log"

# The installation's files and their checksums, the update log aside.
installation() { (cd "$work/target" && find . -type f ! -name update.log | sort | xargs md5sum); }
# refused_check WHAT: a check against the list now served must be refused and leave the installation alone.
refused_check() {
  local before status=0
  before=$(installation)
  "$bin/patchwatch-host" --update-dir "$work/update" --target-dir "$work/target" check apply \
    >"$work/refused.out" 2>&1 || status=$?
  sed 's/^/   /' "$work/refused.out"
  if [[ $status -ne 1 || $before != $(installation) ]]; then
    echo "$1 was not refused, or the installation changed" >&2
    exit 1
  fi
  echo "   (exit status $status; the installation is unchanged:" \
    "bin/zentrilo-core.version $(cat "$work/target/bin/zentrilo-core.version"))"
}
echo "-- someone on the way replays the publisher's earlier list (Sequence 1, genuinely signed):"
cp "$work/lists/earlier-1" "$list" && cp "$work/lists/earlier-1.sig" "$list.sig"
refused_check "the replayed list"
echo "-- a signed list (Sequence 3) lists the applied sp0.zip again as pack 2:"
sed 's/^Sp2=.*/Sp2=sp0.zip/' "$work/lists/today" >"$work/lists/relisted"
publish_list "$work/lists/relisted" 3
refused_check "the re-listed sp0.zip"
echo "-- requests the server saw:"
grep '^served' "$work/server.log" | sed 's/^/   /'
