#!/usr/bin/env bash
# Builds the Debian package from a copy of the source tree as a packager does
# (dpkg-buildpackage, debhelper's CMake build) and reads it back: lintian finds
# no error or warning in it and no missing hardening; it holds exactly the
# expected files under /usr, its manual page and changelogs compressed and a
# machine-readable copyright beside them; its dependencies were computed from
# the binary and include the Qt 6 libraries it links; its symbols went to a
# -dbgsym package; and apt would install it on this system as it stands.
#   tests/install/deb_package.sh SOURCE_DIR EXPECTED_FILES PROGRAM
set -euo pipefail

source_dir=$1 expected=$2 program=$3

for tool in dpkg-buildpackage dh dpkg-deb lintian apt-get; do
    command -v "$tool" >/dev/null || { echo "package: $tool is missing (bash scripts/deps.sh --test installs it)"; exit 1; }
done

fail() { echo "package: $*"; exit 1; }

# dpkg-buildpackage writes beside the tree it builds: a copy of the sources,
# without the build trees and what an earlier package build left.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/kesto
mkdir "$tree"
tar -C "$source_dir" -c --exclude-vcs --exclude='./build*' --exclude='./obj-*' --exclude='./fuzz-corpus*' \
    --exclude=./debian/kesto --exclude=./debian/.debhelper --exclude=./debian/tmp . | tar -C "$tree" -x
jobs=${KESTO_JOBS:-$(nproc)}
log=$work/build.log
(cd "$tree" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -b --no-sign) >"$log" 2>&1 \
    || fail "dpkg-buildpackage failed:"$'\n'"$(tail -n 40 "$log")"

arch=$(dpkg --print-architecture)
version=$(cd "$tree" && dpkg-parsechangelog -S Version)
deb=$work/kesto_${version}_$arch.deb
[ -f "$deb" ] || fail "no $(basename "$deb"), got: $(ls "$work")"
[ -f "$work/kesto-dbgsym_${version}_$arch.deb" ] || fail "no -dbgsym package beside it: $(ls "$work")"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes, with its -dbgsym"

# Errors and warnings fail; pedantic and informational tags, and the tags the
# package overrides (O:, each with its reason in debian/kesto.lintian-overrides),
# are shown. Any hardening tag fails too, whatever its level: those are the
# flags the build took from dpkg-buildflags.
tags=$(lintian --pedantic --display-level '>=pedantic' --show-overrides --color never "$deb" 2>&1 \
       | grep -E '^[A-Z]: ') || true
[ -z "$tags" ] || echo "$tags" | sed 's/^/package: lintian: /'
if grep -Eq '^(E|W): |: hardening-' <<<"$tags"; then
    fail "lintian found errors, warnings or missing hardening (above)"
fi
echo "package: lintian --pedantic: no error, warning or hardening tag"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = kesto ] || fail "Package is $(field Package)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is $(field Architecture)"

# Files only: the folders a package lists along with them are not ours to count.
listed=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | sort)
wanted=$( { sed -e 's|^|usr/|' -e 's|^\(usr/share/man/.*\)$|\1.gz|' "$expected"
            printf 'usr/share/doc/kesto/%s\n' copyright changelog.gz changelog.Debian.gz
            echo usr/share/lintian/overrides/kesto; } | sort)
if ! differences=$(diff <(echo "$wanted") <(echo "$listed")); then
    fail "the package does not hold exactly the expected files (< expected, > packaged):"$'\n'"$differences"
fi
echo "package: $(wc -l <<<"$listed") files, as expected"

contents=$work/contents
dpkg-deb --extract "$deb" "$contents"
head -n 1 "$contents/usr/share/doc/kesto/copyright" | grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    || fail "the copyright file is not machine-readable"
zcat "$contents/usr/share/doc/kesto/changelog.gz" | grep -q "^## 1\.0" || fail "changelog.gz is not the upstream changelog of 1.0"
man_page=$contents/usr/share/man/man1/$program.1.gz
page=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$man_page" 2>&1) || fail "man cannot show $program(1): $page"
for section in SYNOPSIS OPTIONS FILES ENVIRONMENT "EXIT STATUS"; do
    grep -q "^$section$" <<<"$page" || fail "$program(1) has no $section section"
done
grep -q "/ih" <<<"$page" || fail "$program(1) does not tell of /ih"
echo "package: $program(1) shows with every section, the changelog and copyright are Debian's"

depends=$(field Depends)
echo "package: Depends: $depends"
for library in libqt6core6 libqt6gui6 libqt6widgets6 libc6 "libstdc\+\+6"; do
    grep -Eq "(^|, )$library(:[a-z0-9]+)? \(>= [^)]+\)" <<<"$depends" \
        || fail "Depends lacks a versioned $library, which dpkg-shlibdeps gives for a binary linking it"
done
grep -q "qt6-wayland" <<<"$(field Recommends)" || fail "Recommends lacks qt6-wayland"

# apt resolves the package against this system without installing anything.
plan=$(apt-get install --simulate --no-install-recommends "$deb" 2>&1) || fail "apt cannot install it:"$'\n'"$plan"
grep -Eq "^Inst kesto " <<<"$plan" || fail "apt would not install kesto:"$'\n'"$plan"
echo "package: apt-get install --simulate would install it"
