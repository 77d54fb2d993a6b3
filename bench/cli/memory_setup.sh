# Sourced by the memory scripts once $binary is set: checks for it and for GNU time, and makes
# the work folder $work, removed on exit.
[ -x "$binary" ] || { echo "no kvd-convert at \"$binary\"" >&2; exit 2; }
command -v /usr/bin/time >/dev/null || { echo "missing: /usr/bin/time (Debian time)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
