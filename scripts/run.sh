#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds the program (only the program, not the
# tests or the benchmarks) and starts it. The data root (working directory of the program) is
# $VELTRANO_DATA, default ~/Veltrano.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Without a display the program cannot show a window: say so before anything is installed or built.
# (A Qt platform that needs no display, such as QT_QPA_PLATFORM=vnc, is let through.)
case "${QT_QPA_PLATFORM:-}" in
  offscreen* | minimal* | vnc* | eglfs* | linuxfb*) ;;
  *)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "Veltrano: το πρόγραμμα χρειάζεται γραφικό περιβάλλον (X11 ή Wayland) - ξεκινήστε το από την επιφάνεια εργασίας (the program needs a graphical desktop)." >&2
      exit 1
    fi
    ;;
esac
"$root/scripts/setup.sh"
VELTRANO_TESTS=OFF "$root/scripts/build.sh" veltrano
data="${VELTRANO_DATA:-$HOME/Veltrano}"
mkdir -p "$data"
cd "$data"
exec "$root/build/src/app/veltrano"
