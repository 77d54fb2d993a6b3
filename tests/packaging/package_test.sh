#!/usr/bin/env bash
# The Debian package as a user gets it. cpack builds it and dpkg-deb unpacks it into a scratch
# folder (it is never installed here). Its files are where the desktop looks for them and pass
# their validators, and its manual pages name every option and exit status of kvd-convert.
# Then a user other than root, with a scratch home, starts the editor from it offscreen, opens
# a document, changes a setting and saves: as installed, the settings file lands in the home's
# configuration folder and the pages in the user's page folder, and nothing is written under
# the unpacked install; from a writable copy of the program folder, beside the program.
#
#     package_test.sh BUILD_FOLDER DRIVER_MODULE DOCUMENT
set -euo pipefail
# A grep that stops at its first match ends the writer of its pipe early (SIGPIPE), which
# pipefail would take for a failure: the greps of pipes below read their whole input.
build=$1
driver=$2
document=$3
version=4.53.0
id=kelvane-vgf-editor
ini_name="Kelvane Persian VGF Editor.ini"

scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# A user the program folders do not belong to. Root may write anything, so root runs the
# editor as nobody; anyone else is such a user already.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
give_to_user() {
  if [ "$(id -u)" -eq 0 ]; then chown -R 65534:65534 "$@"; fi
}

echo "== the package"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(echo "$scratch"/package/${id}_${version}_*.deb)
[ -f "$deb" ] || fail "no package ${id}_${version}_*.deb: $(ls "$scratch/package")"
[ "$(dpkg-deb -f "$deb" Package)" = "$id" ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libqt6widgets6 libqt6webenginewidgets6 libqt6webenginecore6-bin; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

# The databases of MIME types and desktop entries are updated by these packages' triggers; Qt's
# translations serve the standard dialogs of the Persian interface.
recommends=$(dpkg-deb -f "$deb" Recommends)
for package in shared-mime-info desktop-file-utils qt6-translations-l10n; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$depends, $recommends" || fail "neither Depends nor Recommends names $package"
done

echo "== lintian"
# Every error and warning, and the notes that the package's own files cause: a desktop entry
# without keywords, binaries built without immediate binding or not fully stripped, a
# description too short to say what the package is.
lintian_report=$(lintian --no-override --display-info --fail-on none "$deb" 2>&1) ||
  fail "lintian did not run: $lintian_report"
noted='desktop-entry-lacks-keywords-entry|hardening-no-bindnow|binary-has-unneeded-section'
noted+='|extended-description-is-probably-too-short'
found=$(grep -E "^[EW]: |^I: [^ ]+ ($noted) " <<<"$lintian_report" || true)
[ -z "$found" ] || fail "lintian reports:"$'\n'"$found"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr
for file in bin/$id bin/kvd-convert \
  share/$id/resource/editor_top.html share/$id/resource/editor_bottom.html \
  share/applications/$id.desktop share/mime/packages/$id.xml \
  share/man/man1/kvd-convert.1.gz share/man/man1/$id.1.gz \
  share/doc/$id/changelog.gz share/doc/$id/copyright share/$id/web/kelvane-web.html; do
  [ -f "$usr/$file" ] || fail "the package lacks /usr/$file"
done
for size in 16 22 24 32 48 64 128 256; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  file "$icon" | grep "PNG image data, $size x $size" >/dev/null || fail "icon $(file "$icon")"
done
[ ! -e "$usr/share/$id/temp" ] || fail "the installed program folder has a temp folder"
# Stack canaries and checked string and memory functions, which lintian does not look for.
for program in $id kvd-convert; do
  imports=$(readelf --dyn-syms -W "$usr/bin/$program" | awk '$7 == "UND" { print $8 }')
  grep -q '^__stack_chk_fail@' <<<"$imports" || fail "$program has no stack protector"
  grep -v '^__stack_chk_fail@' <<<"$imports" | grep -E '^__[a-z_]+_chk@' >/dev/null ||
    fail "$program uses no checked functions"
done
[ "$("$usr/bin/kvd-convert" --version)" = "kvd-convert $version" ] || fail "kvd-convert --version"
# What Open followed by Save writes.
"$usr/bin/kvd-convert" --from kvd --to kvd -o "$scratch/saved.kvd" "$document"

echo "== the desktop entry and the MIME type"
entry=$usr/share/applications/$id.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate"
xmllint --noout "$usr/share/mime/packages/$id.xml" || fail "xmllint"
grep -qx "Icon=$id" "$entry" || fail "the entry names another icon"
grep -qx "MimeType=application/x-kvd;" "$entry" || fail "the entry opens no documents"
grep -qx "Exec=\"$id\" %f" "$entry" || fail "the entry starts $(grep ^Exec= "$entry")"
mkdir -p "$scratch/mime/packages"
cp "$usr/share/mime/packages/$id.xml" "$scratch/mime/packages/"
XDG_DATA_DIRS=$scratch update-mime-database "$scratch/mime"
grep -q ':application/x-kvd:\*\.kvd$' "$scratch/mime/globs2" || fail "the MIME type has no *.kvd glob"

echo "== the manual pages"
page=$(gzip -dc "$usr/share/man/man1/kvd-convert.1.gz" | sed 's/\\-/-/g')
for option in --from --to --strict -o --output -h --help --version --; do
  grep -qF "\\fB$option\\fR" <<<"$page" || fail "the manual page of kvd-convert lacks $option"
done
exit_status=$(sed -n '/^\.SS "Exit status:"/,/^\.S[HS]/p' <<<"$page")
for status in 0 1 2 3; do
  grep -qx "$status" <<<"$exit_status" || fail "the manual page of kvd-convert lacks exit status $status"
done
gzip -dc "$usr/share/man/man1/$id.1.gz" | grep "^\.TH KELVANE-VGF-EDITOR 1 .*$version" >/dev/null ||
  fail "the manual page of the editor"

# Starts the editor executable as the user, with a home of its own and the package's share/ as
# the system's data folder, on a copy of the document; the driver reports what it saw. It runs
# offscreen, or as a desktop session would start it when $session and $launcher say so. What
# it writes on standard error is in $home/errors, and none of it is the web engine's logging:
# its start-up report, Chromium's log lines ("[pid:tid:time:ERROR:file(line)] ...") or the
# page's console ("js: ...").
cp "$driver" "$scratch/driver.so"
chmod 644 "$scratch/driver.so"
session=(QT_QPA_PLATFORM=offscreen)
launcher=()
run_editor() {
  local executable=$1 home=$2
  mkdir -p "$home/Documents"
  cp "$document" "$home/Documents/letter.kvd"
  give_to_user "$home"
  inode_before=$(stat -c %i "$home/Documents/letter.kvd")
  local status=0
  "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 "${session[@]}" \
    XDG_DATA_DIRS="$usr/share" "${launcher[@]}" \
    env LD_PRELOAD="$scratch/driver.so" KVD_DRIVER_REPORT="$home/report" \
    "$executable" "$home/Documents/letter.kvd" >"$home/output" 2>"$home/errors" || status=$?
  [ -f "$home/report" ] || { cat "$home/output" "$home/errors"; fail "the editor in $executable left no report (exit $status)"; }
  report=$(cat "$home/report")
  echo "$report"
  [ "$status" -eq 0 ] || { cat "$home/output" "$home/errors"; fail "the editor ended with $status"; }
  ! grep -q '^message=' <<<"$report" || fail "the editor showed a message"
  grep -qxF "caption=Kelvane Persian VGF Editor - File: $home/Documents/letter.kvd" <<<"$report" ||
    fail "the document was not opened"
  # Save replaces the file with a new one of the same content.
  [ "$(stat -c %i "$home/Documents/letter.kvd")" != "$inode_before" ] || fail "the document was not saved"
  cmp -s "$scratch/saved.kvd" "$home/Documents/letter.kvd" || fail "the saved document differs"
  ! grep -E '^qt\.webengine|^Init Parameters:|^\[[0-9]+:[0-9]+:[0-9/.]+:[A-Z]+:|^js: ' "$home/errors" ||
    fail "the web engine's logging is on standard error"
}
# The settings file and the page folder the run used.
expect_locations() {
  local ini=$1 pages=$2
  grep -qxF "about=Settings file: $ini" <<<"$report" || fail "About does not name $ini"
  [ -f "$ini" ] || fail "no settings file $ini"
  tr -d '\r' <"$ini" | grep -x "StatusBar=NO" >/dev/null || fail "the setting did not reach $ini"
  local page
  page=$(sed -n 's/^page=//p' <<<"$report")
  [ "$(dirname "$page")" = "$pages" ] || fail "the page $page is not in $pages"
}
# The same in the user's own folders, the page folder closed to others.
expect_per_user_locations() {
  expect_locations "$home/.config/$id/$ini_name" "$home/.cache/$id/temp"
  [ "$(stat -c %a "$home/.cache/$id")" = 700 ] || fail "the page folder is open to others"
}
snapshot() {
  (cd "$1" && find . -printf '%p %s %m %T@\n' | sort)
}

echo "== installed, run by a user"
chmod -R a-w "$root"
before=$(snapshot "$root")
home=$scratch/home-installed
run_editor "$usr/bin/$id" "$home"
expect_per_user_locations
[ "$(snapshot "$root")" = "$before" ] || fail "the editor wrote under the install: $(diff <(echo "$before") <(snapshot "$root"))"
# The registration store is written; the entry and the MIME type are the package's alone.
[ -f "$home/.local/share/$id/classes.reg" ] || fail "no registration store"
[ ! -e "$home/.local/share/applications/$id.desktop" ] || fail "a second desktop entry"
[ ! -e "$home/.local/share/mime/packages/$id.xml" ] || fail "a second MIME package"

echo "== a copy of the program folder the user may write"
portable=$scratch/portable
mkdir -p "$portable/temp"
cp "$usr/bin/$id" "$portable/"
cp -r "$usr/share/$id/resource" "$portable/"
chmod -R u+w "$portable"
give_to_user "$portable"
home=$scratch/home-portable
run_editor "$portable/$id" "$home"
expect_locations "$portable/$ini_name" "$portable/temp"
[ ! -e "$home/.config/$id/$ini_name" ] || fail "a settings file in the home as well"

echo "== the same copy when the user may not write it"
rm -f "$portable/$ini_name"
chmod -R a-w "$portable"
if [ "$(id -u)" -eq 0 ]; then chown -R 0:0 "$portable"; fi
home=$scratch/home-readonly
run_editor "$portable/$id" "$home"
expect_per_user_locations
[ ! -e "$portable/$ini_name" ] || fail "a settings file beside the program"
echo "== a desktop session's start"
# On an X display, in a session with its runtime folder, a start prints nothing at all.
home=$scratch/home-desktop
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
session=(XDG_RUNTIME_DIR="$home/runtime")
launcher=(xvfb-run -a -s "-screen 0 1280x800x24")
run_editor "$usr/bin/$id" "$home"
[ ! -s "$home/errors" ] || { cat "$home/errors"; fail "the editor wrote the above on standard error"; }
echo "all passed"
