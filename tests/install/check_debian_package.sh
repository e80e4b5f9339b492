#!/usr/bin/env bash
# Builds the Debian package as Debian builds it, twice, from copies of the source tree as a clean
# clone has it (the files git tracks, or would, as they are now), in two folders of different
# paths, with another umask, time zone and locale: both builds must give byte-identical packages,
# and lintian must pass them. The package is left in OUT_DIR for the test that installs it.
# Exits 77 (skipped) where the source is no git checkout or the packaging tools or the build
# dependencies are missing.
#   check_debian_package.sh SOURCE_DIR OUT_DIR JOBS
set -euo pipefail
SOURCE="$1" OUT="$2" JOBS="$3"
for tool in git dpkg-buildpackage dpkg-checkbuilddeps dh lintian; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: the package was not built"; exit 77; }
done
git -C "$SOURCE" rev-parse --git-dir >/dev/null 2>&1 || { echo "$SOURCE is no git checkout"; exit 77; }
(cd "$SOURCE" && dpkg-checkbuilddeps) || { echo "the build dependencies are missing: the package was not built"; exit 77; }
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# copy_source DEST: the source tree as a clean clone of it would be.
copy_source() {
  mkdir -p "$1"
  (cd "$SOURCE" && git ls-files -z --cached --others --exclude-standard |
     while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
     tar --null -cf - -T -) | tar -xf - -C "$1"
}
copy_source "$WORK/one/tavo"
copy_source "$WORK/two/another/place/tavo-src"
# The two builds run side by side, each with half the jobs.
half=$(( JOBS > 1 ? JOBS / 2 : 1 ))
(cd "$WORK/one/tavo" && DEB_BUILD_OPTIONS="parallel=$half" dpkg-buildpackage -b -us -uc >"$WORK/one.log" 2>&1) &
one=$!
(cd "$WORK/two/another/place/tavo-src" && umask 002 &&
   TZ=Pacific/Chatham LC_ALL=C.UTF-8 DEB_BUILD_OPTIONS="parallel=$half" dpkg-buildpackage -b -us -uc >"$WORK/two.log" 2>&1) &
two=$!
status=0
wait "$one" || { echo "the first build failed:"; tail -40 "$WORK/one.log"; status=1; }
wait "$two" || { echo "the second build failed:"; tail -40 "$WORK/two.log"; status=1; }
[ "$status" = 0 ] || exit 1

for deb in "$WORK"/one/*.deb; do
  name=$(basename "$deb")
  other="$WORK/two/another/place/$name"
  [ -f "$other" ] || { echo "the second build made no $name"; exit 1; }
  cmp -s "$deb" "$other" || { echo "$name differs between the two builds"; exit 1; }
  sha256sum "$deb" | sed "s|$WORK/one/||"
done
lintian --fail-on error,warning "$WORK"/one/*.changes || { echo "lintian does not pass the package"; exit 1; }
mkdir -p "$OUT"
rm -f "$OUT"/*.deb
cp "$WORK"/one/*.deb "$OUT/"
echo "two builds in different folders gave byte-identical packages, and lintian passes them"
