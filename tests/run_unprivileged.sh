#!/usr/bin/env bash
# Runs a test program as an unprivileged user (nobody) when started as root: root may write any
# file, so tests of writes that must be refused skip under root. Without root there is nothing
# more to test here (exit 77, "skipped"); the same for a build tree that nobody may read.
set -u
if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null; then
  exit 77
fi
as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
if ! "${as_nobody[@]}" test -x "$1"; then
  echo "skipped: $1 is out of reach of an unprivileged user" >&2
  exit 77
fi
exec "${as_nobody[@]}" "$@"
