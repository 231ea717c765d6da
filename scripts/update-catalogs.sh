#!/usr/bin/env bash
# Refreshes the message catalogs: the templates po/<domain>/<domain>.pot from
# the texts the windows show (zorva-texts) and from the texts the code marks
# with _("...") or N_("...") (xgettext), then merges each template into every
# language's catalog po/<domain>/<language>.po (msgmerge; msginit for a new one).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZORVA_BUILD_DIR:-$root/build}
languages=(fr de es nl pt pt_BR pl it)
cmake --build "$build" --target zorva-texts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/zorva-texts" "$work"
cd "$root"
for pot in "$work"/*.pot; do
  domain=$(basename "$pot" .pot)
  mkdir -p "po/$domain"
  msguniq --no-location --sort-output -o "po/$domain/$domain.pot" "$pot"
done
mkdir -p po/default
git ls-files 'src/*.cpp' 'src/*.h' | xargs xgettext --from-code=UTF-8 --language=C++ -k --keyword=_ --keyword=N_ \
  --no-location --sort-output --package-name=Zorva -o po/default/default.pot
# The settings window writes many captions with _(): the default domain
# translates them before the window's own domain runs, so they are listed
# there only.
xgettext --from-code=UTF-8 --language=C++ -k --keyword=_ --keyword=N_ --no-location -o "$work/settings-code.pot" \
  src/ui/settings_dialog.cpp src/ui/settings_pages.cpp src/ui/event_settings_page.cpp src/ui/pack_page.cpp \
  src/ui/yes_no_switch.cpp src/ui/plugin_list_page.cpp src/ui/shortcuts_page.cpp
if msgcomm --more-than=1 --no-location -o "$work/common.pot" po/settings/settings.pot "$work/settings-code.pot" &&
  [ -s "$work/common.pot" ]; then
  msgcat --unique --no-location --sort-output -o "$work/settings.pot" po/settings/settings.pot "$work/common.pot"
  mv "$work/settings.pot" po/settings/settings.pot
fi
for template in po/*/*.pot; do
  domain=$(basename "$template" .pot)
  for language in "${languages[@]}"; do
    catalog="po/$domain/$language.po"
    if [ -f "$catalog" ]; then
      # A text another catalog of the language translates already starts with that translation.
      msgmerge --quiet --update --backup=none --no-fuzzy-matching --no-location --sort-output \
        $(for other in po/*/"$language.po"; do [ "$other" != "$catalog" ] && printf -- '--compendium=%s ' "$other"; done) \
        "$catalog" "$template"
    else
      msginit --no-translator --no-wrap --locale="$language.UTF-8" -i "$template" -o "$catalog"
    fi
  done
done
