#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a folder of its own, as a package or `cmake --install` would, checks
# what a Linux desktop finds there (launcher entry, icons, map file type, software-centre entry,
# manual page), then builds the Debian package and looks at what it holds.
# Usage: check_install.sh BUILD-FOLDER WORK-FOLDER VERSION
set -euo pipefail
build=$1
work=$2
version=$3
rm -rf "$work" && mkdir -p "$work"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

id=org.tarnwick.Tarnwick
sizes=(16 22 24 32 48 64 128 256)
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log"
usr="$work/root/usr"

expected=(bin/tarnwick "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
  "share/mime/packages/$id.xml" share/man/man1/tarnwick.1 "share/icons/hicolor/scalable/apps/$id.svg"
  share/doc/tarnwick/copyright)
for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done
for file in "${expected[@]}"; do
  [ -f "$usr/$file" ] || fail "not installed: /usr/$file"
done
for size in "${sizes[@]}"; do
  got=$(identify -format '%wx%h' "$usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
  [ "$got" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $got"
done
[ "$("$usr/bin/tarnwick" --version)" = "Tarnwick $version" ] || fail "the installed program does not run"
# The version is written once, in the build: every installed copy of it says the same.
grep -q "<release version=\"$version\"" "$usr/share/metainfo/$id.metainfo.xml" || fail "the metainfo's release is not $version"
head -n 1 "$usr/share/man/man1/tarnwick.1" | grep -qF "\"Tarnwick $version\"" || fail "the manual page's version is not $version"

desktop-file-validate "$usr/share/applications/$id.desktop" | grep -v ': hint: ' && fail "the desktop entry has faults" || true
grep -qx 'Exec=tarnwick %F' "$usr/share/applications/$id.desktop" || fail "the launcher does not pass the files"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  fail "the metainfo is not valid: $(cat "$work/appstream.log")"

# The licence in Debian's machine-readable form: every paragraph's licence named is given in full
# or points at the system's copy of its text.
copyright="$usr/share/doc/tarnwick/copyright"
head -n1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
grep -qx 'License: GPL-3+' "$copyright" || fail "the copyright file does not give the GPL version 3 or later"
for licence in $(sed -n 's/^License: //p' "$copyright" | sort -u); do
  text=$(awk -v want="License: $licence" '$0 == want { found = 1; next } found && /^ / { print; next } { found = 0 }' "$copyright")
  [ -n "$text" ] || fail "the copyright file has no text for $licence"
  for common in $(grep -o '/usr/share/common-licenses/[A-Za-z0-9.+-]*' <<<"$text"); do
    [ -f "$common" ] || fail "the copyright file points at $common, which this system lacks"
  done
done
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo does not give the licence"

# The manual page renders without a warning and names every option that --help names.
warnings=$(MANWIDTH=100 man --warnings -l "$usr/share/man/man1/tarnwick.1" 2>&1 >"$work/manual.txt")
[ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
for option in $("$usr/bin/tarnwick" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -q -- "$option" "$work/manual.txt" || fail "the manual page does not document $option"
done

# Map files are known by their first record, whatever their name; other text is not a map.
mime="$work/mime-data/mime"
mkdir -p "$mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$usr/share/mime/packages/$id.xml" "$mime/packages/"
update-mime-database "$mime" >/dev/null 2>&1
printf 'paper:0,0;\r\nnetwork_symbol:1,2,3,4,t,0,0,143;\r\n' >"$work/office"
printf 'network_link:0,2;\r\n' >"$work/links"
printf 'a shopping list\n' >"$work/notes"
printf 'anything\n' >"$work/named.tarnwick"
type_of() {
  XDG_DATA_DIRS="$work/mime-data" XDG_DATA_HOME="$work/no-user-data" gio info -a standard::content-type "$1" 2>/dev/null |
    sed -n 's/^ *standard::content-type: //p'
}
for file in office links named.tarnwick; do
  [ "$(type_of "$work/$file")" = application/x-tarnwick-map ] || fail "$file is not taken for a map: $(type_of "$work/$file")"
done
[ "$(type_of "$work/notes")" = text/plain ] || fail "plain text is taken for $(type_of "$work/notes")"

# The Debian package: the program and its desktop files, with the libraries it links computed.
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) ||
  fail "cpack failed: $(tail -n 20 "$work/cpack.log")"
deb=$(ls "$work"/package/tarnwick_*.deb)
dpkg-deb -c "$deb" >"$work/contents.txt"
for file in "${expected[@]}"; do
  grep -q " ./usr/$file\$" "$work/contents.txt" || fail "the package lacks /usr/$file"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-qpa-plugins; do
  [[ "$depends" == *"$needed"* ]] || fail "the package does not depend on $needed: $depends"
done
echo "install and package: ok"
