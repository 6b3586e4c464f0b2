#!/usr/bin/env bash
# Termbench: starts the sample lab devices on loopback, opens every Test item's session window against
# them, runs the accounting test over a session, offscreen, and saves pictures of the windows into the
# build folder. The devices end with the demo.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:?usage: 50-termbench.sh <build folder>}
echo "== Termbench: every Test item against loopback devices, the IP accounting dialog and the main window"
"$build/bin/termbench-demo" "$root/samples/termbench/termbench.ini" "$root/samples/termbench/shellpane.ini" "$build"
