#!/usr/bin/env bash
# Patchwatch: serves samples/update-server on a free loopback port (packs zipped, each pack and its tool
# signed with a demo key made now, the last pack tampered with after signing), runs a background check with
# patchwatch-host, applies the packs into a sample installation in the build folder, and shows the notes,
# the refusal of the tampered pack, what was created and the update log.
set -euo pipefail
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
sample=$root/samples/update-server
bin=$build/bin
work=$build/demo/patchwatch
export no_proxy=127.0.0.1,localhost NO_PROXY=127.0.0.1,localhost

echo "== Patchwatch: update check, download, unpacking and applying"
rm -rf "$work"
mkdir -p "$work/update" "$work/keys" "$work/packs"
cp -r "$sample/site" "$work/server"
cp -r "$sample/installation" "$work/target"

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
"$bin/patchwatch-host" --update-dir "$work/update" --target-dir "$work/target" --verbose check apply \
  2>"$work/check.log"
echo "-- the check's log about the packs (category dime):"
grep -E 'update file|not verified' "$work/check.log" | sed 's/^/   /'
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
echo "-- requests the server saw:"
grep '^served' "$work/server.log" | sed 's/^/   /'
