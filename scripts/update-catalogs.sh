#!/usr/bin/env bash
# Refreshes the message catalogs: the templates po/<domain>/<domain>.pot from
# the texts the windows show (zorva-texts) and from the texts the code marks
# with _("...") or N_("...") (xgettext; scripts/write-templates.sh writes them),
# then merges each template into every language's catalog
# po/<domain>/<language>.po (msgmerge; msginit for a new one).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZORVA_BUILD_DIR:-$root/build}
languages=(fr de es nl pt pt_BR pl it)
cmake --build "$build" --target zorva-texts
"$root/scripts/write-templates.sh" "$build/bin/zorva-texts" "$root" "$root/po"
cd "$root"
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
