#!/bin/sh
# Brings the browser tests' pinned packages into FOLDER with npm ci, from
# the package files in SOURCE, unless FOLDER already holds exactly those.
#   npm_ci.sh FOLDER SOURCE NPM-COMMAND...
set -e
folder=$1 source=$2
shift 2
mkdir -p "$folder"
if cmp -s "$source/package.json" "$folder/package.json" &&
    cmp -s "$source/package-lock.json" "$folder/package-lock.json" &&
    [ -f "$folder/node_modules/.package-lock.json" ]; then
  exit 0
fi
cp "$source/package.json" "$source/package-lock.json" "$folder/"
cd "$folder"
exec "$@" ci --ignore-scripts --no-progress --loglevel=error
