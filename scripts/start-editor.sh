#!/usr/bin/env bash
# Starts a built editor with any arguments given: on the desktop, or, where there is none (no
# DISPLAY or WAYLAND_DISPLAY), on a virtual screen of its own, which is installed first.
#
#     scripts/start-editor.sh EDITOR [document.kvd]
set -euo pipefail
editor=$1
shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  "$(dirname "$0")/install-deps.sh" gui-test
  echo "No desktop here: the editor runs on a virtual screen (Xvfb) until it is closed or Ctrl+C." >&2
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$editor" "$@"
fi
exec "$editor" "$@"
