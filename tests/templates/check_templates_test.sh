#!/bin/sh
# The template check (scripts/check_templates.py) on a small tree: it passes on
# the tree as committed, and fails on a text the code marks that its template
# does not list, on a window text its template does not list, and on a
# template text the code no longer has.
# Usage: check_templates_test.sh PYTHON
set -u
python=$1
here=$(cd "$(dirname "$0")" && pwd)
check=$here/../../scripts/check_templates.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# case_ NAME EXPECTED_STATUS EXPECTED_LINE CHANGE [EXTRA_WINDOW_TEXT]: runs the
# check on a fresh copy of the tree after CHANGE (a shell command run inside
# the copy); the check's output must hold EXPECTED_LINE.
case_() {
  name=$1 status=$2 line=$3 change=$4 extra=${5:-}
  rm -rf "$work/tree"
  cp -R "$here/tree" "$work/tree"
  (cd "$work/tree" && eval "$change")
  output=$(EXTRA_WINDOW_TEXT=$extra "$python" "$check" "$here/fake-texts.sh" "$work/tree" "$work/tree/po" 2>&1)
  got=$?
  if [ "$got" -ne "$status" ] || ! printf '%s\n' "$output" | grep -qxF "$line"; then
    echo "FAILED: $name (exit status $got, expected $status; expected the line: $line)"
    printf '%s\n' "$output" | sed 's/^/  /'
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

case_ "the committed templates are current" 0 "3 templates checked, 0 problems" ":"
case_ "a text the code marks but its template lacks" 1 "default/default.pot: lacks 'A text nobody listed'" \
  "echo 'QString added() { return _(\"A text nobody listed\"); }' > src/app/added.cpp"
case_ "a text a window shows but its template lacks" 1 "mainbox/mainbox.pot: lacks 'Hide'" ":" "Hide"
case_ "a template text the code no longer has" 1 \
  "default/default.pot: lists 'Written down', which the program no longer has" "sed -i '/N_(/d' src/app/ready.cpp"
case_ "a caption the settings window writes with _() belongs to the default domain only" 1 \
  "settings/settings.pot: lacks 'Language'" "echo '// No texts.' > src/ui/settings_dialog.cpp"
[ "$failures" -eq 0 ]
