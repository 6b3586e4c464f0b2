#!/usr/bin/env bash
# Termbench: opens a proxied session window and runs an accounting test with a sample accounting run,
# offscreen, and saves pictures of the windows into the build folder.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:?usage: 50-termbench.sh <build folder>}
echo "== Termbench: a proxied session window, the IP accounting dialog and the main window"
"$build/bin/termbench-demo" "$root/samples/termbench/termbench.ini" "$build"
