#!/usr/bin/env bash
# Installs the Debian packages of the named groups (see packages.txt) that are not yet installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wanted=()
for group in "$@"; do
  line=$(grep -E "^${group}:" "$here/packages.txt") || { echo "unknown package group: $group" >&2; exit 2; }
  read -r -a pkgs <<<"${line#*:}"
  wanted+=("${pkgs[@]}")
done
missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q "${missing[@]}"
