#!/usr/bin/env bash
# Builds the Debian package once and reads it back: it holds exactly the
# expected files under its prefix, its dependencies were computed from the
# binary and include the Qt 6 libraries it links, and apt would install it on
# this system as it stands.
#   tests/install/deb_package.sh BUILD_DIR EXPECTED_FILES PACKAGE_PREFIX
set -euo pipefail

build=$1 expected=$2 package_prefix=${3#/}

for tool in cpack dpkg-deb dpkg-shlibdeps apt-get; do
    command -v "$tool" >/dev/null || { echo "package: $tool is missing (bash scripts/deps.sh installs it)"; exit 1; }
done

fail() { echo "package: $*"; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
log=$(cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" 2>&1) || fail "cpack failed:"$'\n'"$log"
packages=("$out"/kesto_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "expected one kesto_*.deb, got: $(ls "$out")"
deb=${packages[0]}
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = kesto ] || fail "Package is $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is $(field Architecture)"

# Files only: the folders a package lists along with them are not ours to count.
listed=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | sort)
if ! differences=$(diff <(sed "s|^|$package_prefix/|" "$expected" | sort) <(echo "$listed")); then
    fail "the package does not hold exactly the expected files (< expected, > packaged):"$'\n'"$differences"
fi
echo "package: $(wc -l <<<"$listed") files under /$package_prefix, as expected"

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
