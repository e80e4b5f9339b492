#!/usr/bin/env bash
# The desktop entry, the AppStream metainfo and the man pages pass their validators.
#   check_metadata.sh DATA_DIR
set -uo pipefail
DATA="$1"
status=0
for tool in desktop-file-validate appstreamcli man; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
desktop-file-validate "$DATA/org.tavo.Tavo.desktop" || { echo "the desktop entry does not validate"; status=1; }
appstreamcli validate --no-net "$DATA/org.tavo.Tavo.metainfo.xml" || { echo "the metainfo does not validate"; status=1; }
for page in tavo.6 tavo.pl.6; do
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -l "$DATA/$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "the man page $page warns: $warnings"; status=1; }
done
exit $status
