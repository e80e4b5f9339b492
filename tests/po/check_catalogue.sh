#!/usr/bin/env bash
# The catalogue keeps up with the sources: po/tavo.pot holds exactly the texts marked in them,
# every translation translates each of them (nothing fuzzy or missing), keeps the numbered places
# ({1} … {9}) of its Polish text and an access letter where the Polish text has one.
#   check_catalogue.sh MAKE_POT PO_DIR
set -uo pipefail
MAKE_POT="$1"
PO="$2"
for tool in msgcmp msgfmt msgexec; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
sh "$MAKE_POT" "$work/sources.pot" || { echo "xgettext failed"; exit 1; }
msgcmp --use-untranslated "$PO/tavo.pot" "$work/sources.pot" ||
  { echo "po/tavo.pot lacks texts of the sources: cmake --build <build> --target tavo_pot"; status=1; }
msgcmp --use-untranslated "$work/sources.pot" "$PO/tavo.pot" ||
  { echo "po/tavo.pot has texts the sources no longer have: cmake --build <build> --target tavo_pot"; status=1; }
for po in "$PO"/*.po; do
  msgcmp "$po" "$work/sources.pot" || { echo "$po does not translate every text"; status=1; }
  stats=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1) || { echo "$stats"; status=1; }
  case "$stats" in *fuzzy*|*untranslated*) echo "$po: $stats"; status=1 ;; esac
  # msgexec hands each translation on standard input and its Polish text in MSGEXEC_MSGID.
  msgexec -i "$po" bash -c '
    [ -z "$MSGEXEC_MSGID" ] && exit 0
    translation=$(cat)
    places() { grep -o "{[1-9]}" | sort -u | tr -d "\n"; }
    if [ "$(places <<<"$MSGEXEC_MSGID")" != "$(places <<<"$translation")" ]; then
      echo "other places in \"$translation\" than in \"$MSGEXEC_MSGID\""; exit 1
    fi
    if [[ "$MSGEXEC_MSGID" == *"&"* && "$translation" != *"&"* ]]; then
      echo "no access letter in \"$translation\" (\"$MSGEXEC_MSGID\")"; exit 1
    fi' || { echo "$po: a translation breaks its text"; status=1; }
done
exit $status
