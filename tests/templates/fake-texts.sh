#!/bin/sh
# Stands in for zorva-texts: the texts two windows show, as one template per
# window's domain in the folder $1. EXTRA_WINDOW_TEXT adds a text to the main
# window that its committed template does not list.
set -eu
cat > "$1/mainbox.pot" <<'END'
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

msgid "Exit"
msgstr ""
END
if [ -n "${EXTRA_WINDOW_TEXT:-}" ]; then
  printf '\nmsgid "%s"\nmsgstr ""\n' "$EXTRA_WINDOW_TEXT" >> "$1/mainbox.pot"
fi
cat > "$1/settings.pot" <<'END'
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

msgid "General"
msgstr ""

msgid "Language"
msgstr ""
END
