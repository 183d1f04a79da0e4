#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing: those the program needs
# (scripts/packages.txt) and, with --tests, those the tests and benchmarks need as well
# (scripts/packages-tests.txt). As root it calls apt-get itself, otherwise through sudo; without
# either it names the missing packages and stops.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
lists=("$here/packages.txt")
[ "${1:-}" = "--tests" ] && lists+=("$here/packages-tests.txt")
missing=()
while read -r pkg; do
  [ -z "$pkg" ] && continue
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done < <(cat "${lists[@]}")
[ ${#missing[@]} -eq 0 ] && exit 0
run=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Missing packages: ${missing[*]}. Run scripts/setup.sh${1:+ $1} as root once (sudo is not installed)." >&2
    exit 1
  fi
  run=(sudo)
fi
echo "Installing ${#missing[@]} missing packages${run[0]:+ through sudo} (with what they depend on): ${missing[*]}"
"${run[@]}" apt-get update
# apt-get shows the download's size and each package as it comes.
"${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
