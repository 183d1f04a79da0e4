#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine and starts Veltrano.
# The data root (working directory of the program) is $VELTRANO_DATA, default ~/Veltrano.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
data="${VELTRANO_DATA:-$HOME/Veltrano}"
mkdir -p "$data"
cd "$data"
exec "$root/build/src/app/veltrano"
