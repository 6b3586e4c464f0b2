#!/usr/bin/env bash
# Iconwright: starts the symbol editor on the sample library offscreen and saves its main window as
# <build>/iconwright-main-window.png; then runs a round of editing on a copy of the library
# (<build>/demo/iconwright/) and saves the property dialog and the editor as pictures.
set -euo pipefail
build=${1:?usage: 40-iconwright.sh <build folder>}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
echo "== Iconwright: main window on the sample library ($build/Resource/)"
"$build/bin/iconwright" --library "$build/Resource/" --screenshot "$build/iconwright-main-window.png"
echo "== Iconwright: symbol 1 exported without a window as SVG and as a 64 x 64 PNG"
"$build/bin/iconwright" --library "$build/Resource/" --export 1 --state general --out "$build/iconwright-symbol-1.svg"
"$build/bin/iconwright" --library "$build/Resource/" --export 1 --state general --size 64 \
  --out "$build/iconwright-symbol-1.png"
echo "== Iconwright: a round of editing: New, draw, Save, Close, Open, Properties"
"$build/bin/iconwright-round" "$build"
