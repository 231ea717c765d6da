#!/usr/bin/env bash
# Writes the message catalog templates OUTPUT/<domain>/<domain>.pot: one per
# window's text domain from the texts the windows show (the zorva-texts
# program lists them), and the "default" one from the texts the code under
# SOURCES/src marks with _("...") or N_("...") (xgettext).
#
# Usage: scripts/write-templates.sh TEXTS_PROGRAM SOURCES OUTPUT
# scripts/update-catalogs.sh runs it into po/; the ctest check
# templates_current runs it into a temporary folder and compares.
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: $0 TEXTS_PROGRAM SOURCES OUTPUT" >&2
  exit 2
fi
texts=$1
sources=$(cd "$2" && pwd)
mkdir -p "$3"
output=$(cd "$3" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$texts" "$work"
for pot in "$work"/*.pot; do
  domain=$(basename "$pot" .pot)
  mkdir -p "$output/$domain"
  msguniq --no-location --sort-output -o "$output/$domain/$domain.pot" "$pot"
done
cd "$sources"
mkdir -p "$output/default"
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort | xargs xgettext --from-code=UTF-8 --language=C++ -k \
  --keyword=_ --keyword=N_ --no-location --sort-output --package-name=Zorva -o "$output/default/default.pot"
# The settings window writes many captions with _(): the default domain
# translates them before the window's own domain runs, so they are listed
# there only.
xgettext --from-code=UTF-8 --language=C++ -k --keyword=_ --keyword=N_ --no-location -o "$work/settings-code.pot" \
  src/ui/settings_dialog.cpp src/ui/settings_pages.cpp src/ui/event_settings_page.cpp src/ui/pack_page.cpp \
  src/ui/yes_no_switch.cpp src/ui/plugin_list_page.cpp src/ui/shortcuts_page.cpp
settings=$output/settings/settings.pot
if [ -f "$settings" ] && [ -f "$work/settings-code.pot" ] &&
  msgcomm --more-than=1 --no-location -o "$work/common.pot" "$settings" "$work/settings-code.pot" &&
  [ -s "$work/common.pot" ]; then
  msgcat --unique --no-location --sort-output -o "$work/settings.pot" "$settings" "$work/common.pot"
  mv "$work/settings.pot" "$settings"
fi
