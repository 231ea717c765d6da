#!/usr/bin/env bash
# Builds the Debian package of a built tree (default build/) with CPack, checks
# what it holds and runs lintian on it: any lintian error or warning fails.
# The dependencies are worked out by dpkg-shlibdeps from the shared libraries
# the programs link.
#   scripts/package.sh [BUILD_DIR]    -> BUILD_DIR/zorva_<version>_<arch>.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${ZORVA_BUILD_DIR:-$root/build}}
fail() {
  echo "package: $*" >&2
  exit 1
}

rm -f "$build"/zorva_*.deb
(cd "$build" && cpack -G DEB --config CPackConfig.cmake >/dev/null)
deb=$(ls "$build"/zorva_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "package: $deb"
echo "depends: $depends"

# The programs link Qt and the C++ library: a package without them has lost its shlibdeps.
for library in libqt6core6 libqt6widgets6 libstdc++6; do
  grep -q "$library" <<<"$depends" || fail "$library is missing from Depends"
done
# The offline geolocation's country database and flag pictures.
recommends=$(dpkg-deb -f "$deb" Recommends)
for recommended in geoip-database famfamfam-flag-png; do
  grep -qE "(^|, )$recommended(,|$)" <<<"$recommends" || fail "$recommended is missing from Recommends ($recommends)"
done

# The description: a synopsis under 80 characters without a full stop, then
# extended lines of at most 80 characters, each indented by one space.
description=$(dpkg-deb -f "$deb" Description)
synopsis=$(head -n 1 <<<"$description")
[ "${#synopsis}" -lt 80 ] || fail "the synopsis has ${#synopsis} characters: $synopsis"
[[ "$synopsis" != *. ]] || fail "the synopsis ends with a full stop: $synopsis"
[ "$(wc -l <<<"$description")" -gt 1 ] || fail "the package has no extended description"
while IFS= read -r line; do
  [[ "$line" == " "* ]] || fail "an extended description line is not indented: '$line'"
  [ "${#line}" -le 80 ] || fail "an extended description line is longer than 80 characters: '$line'"
  [ "$line" != " " ] || fail "an empty extended description line is not written ' .'"
done < <(tail -n +2 <<<"$description")

contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/zorva ./usr/bin/camfrog-sim ./usr/bin/zorva-script \
  ./usr/share/applications/zorva.desktop ./usr/share/metainfo/com.tarnbeck.zorva.metainfo.xml \
  ./usr/include/zorva/zorva_plugin.h ./usr/share/zorva/packs/default.zvk \
  ./usr/share/doc/zorva/copyright ./usr/share/doc/zorva/changelog.gz \
  ./usr/share/doc/zorva/sdk/README.md ./usr/share/doc/zorva/sdk/examples/echo/echo.c \
  ./usr/share/man/man1/zorva.1.gz ./usr/share/man/man1/zorva-script.1.gz ./usr/share/man/man1/camfrog-sim.1.gz; do
  grep -q " $file\$" <<<"$contents" || fail "$file is missing"
done
# One documentation folder.
stray=$(grep -oE ' \./usr/share/doc/[^/]+/' <<<"$contents" | sort -u | grep -v ' ./usr/share/doc/zorva/$' || true)
[ -z "$stray" ] || fail "documentation outside usr/share/doc/zorva: $stray"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
doc="$unpacked/usr/share/doc/zorva"
cmp -s "$doc/copyright" "$root/dist/copyright" || fail "usr/share/doc/zorva/copyright is not dist/copyright"
gzip -dc "$doc/changelog.gz" | cmp -s - "$root/dist/changelog" || fail "changelog.gz is not dist/changelog"
version=$(dpkg-deb -f "$deb" Version)
changelog_version=$(dpkg-parsechangelog -l "$root/dist/changelog" -S Version)
[ "$changelog_version" = "$version" ] || fail "the changelog's latest entry is $changelog_version, the package $version"

# Each manual page lists exactly the options its program takes. camfrog-sim and
# zorva-script tell theirs with --help; zorva has none and takes the dash
# parameters of src/app/command_line.cpp. (A list that comes out empty is
# reported by the comparison, so the extractions may find nothing.)
page_options() {
  # The tag lines after each .TP that name options, their escaped dashes made plain.
  gzip -dc "$unpacked/usr/share/man/man1/$1.1.gz" | awk '/^\.TP/ { getline; print }' |
    { grep -E '^\.B[IR]? \\-' || true; } | sed 's/\\-/-/g' |
    { grep -oE -- '(^|[ ,"])--?[a-z][a-z-]*:?' || true; } | tr -d ' ,"' | sort -u
}
same_options() { # what the program takes, what its page lists, the page's name
  [ -n "$1" ] || fail "no options found for the manual page of $3"
  [ "$1" = "$2" ] || fail "the manual page of $3 does not list the options the program takes:
$(diff <(echo "$1") <(echo "$2") || true)"
}
for program in camfrog-sim zorva-script; do
  help=$(QT_QPA_PLATFORM=offscreen "$build/bin/$program" --help 2>/dev/null) || fail "$program --help failed"
  helped=$({ grep -oE '^ +(-[a-zA-Z], )?--[a-z-]+' <<<"$help" || true; } |
    { grep -oE -- '(^| )-[a-zA-Z]|--[a-z-]+' || true; } | tr -d ' ' | sort -u)
  same_options "$helped" "$(page_options "$program")" "$program"
done
parsed=$({ grep -oE 'QStringLiteral\("-[a-z]+:?"\)' "$root/src/app/command_line.cpp" || true; } |
  { grep -oE -- '-[a-z]+:?' || true; } | sort -u)
same_options "$parsed" "$(page_options zorva)" zorva

# Debian's own checks of the package; an error or a warning fails.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" || fail "lintian found errors or warnings"
echo "package: lintian reports no errors or warnings"
