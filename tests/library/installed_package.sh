#!/usr/bin/env bash
# Installs the component pack into a temporary prefix and builds a program of
# its own against that prefix alone, as a user of the package does:
#  - every installed header includes only installed headers and the standard
#    library, never Qt (read line by line, then all of them compiled without
#    any Qt include path); the reading is shown to catch a planted Qt include
#    and a planted include of a header that is not installed;
#  - examples/counter, copied out of the tree, is configured with the prefix
#    as its only way to the pack, built at -Wall -Wextra with warnings as
#    errors (read back from every compile command), its schema generated
#    from counter.toml by the installed kesto-schema (again when the file or
#    the generator changes), and its own test run; nothing in its build names
#    a path of this tree.
#   tests/library/installed_package.sh BUILD_DIR SOURCE_DIR CXX GENERATOR MAKE_PROGRAM COMPONENT
set -euo pipefail

build=$1 source=$2 cxx=$3 generator=$4 make_program=$5 component=$6

fail() { echo "library: $*"; exit 1; }

prefix=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT

cmake --install "$build" --prefix "$prefix" --component "$component" >/dev/null
includes=$prefix/include/kesto
# Under lib/ or lib/<multiarch>/, as the configured prefix made it.
config=$(find "$prefix" -path '*/cmake/Kesto/KestoConfig.cmake')
[ -n "$config" ] || fail "no cmake/Kesto/KestoConfig.cmake under the prefix"
[ -f "$includes/runtime/Share.h" ] || fail "no runtime/Share.h under include/kesto"
echo "library: installed $(find "$includes" -name '*.h' | wc -l) headers and $(find "$prefix" -name 'libkesto_*.a' | wc -l) libraries"

# Prints one line per include in the headers under $1 that is a Qt header, or
# a header of the pack's folders that is not installed there.
header_problems() {
    local root=$1 header target
    while IFS= read -r header; do
        while IFS= read -r target; do
            case $target in
                # Qt's class headers, and its lower-case ones (qglobal.h).
                \<Q*|\<q*.h\>) echo "${header#"$root"/} includes $target, a Qt header" ;;
                \"*|\<runtime/*|\<platform/*|\<bridge/*|\<components/*)
                    target=${target:1:-1}
                    [ -f "$root/$target" ] || echo "${header#"$root"/} includes $target, which is not installed" ;;
            esac
        done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"][^>"]+[>"]).*/\1/p' "$header")
    done < <(find "$root" -name '*.h' | sort)
}

problems=$(header_problems "$includes")
[ -z "$problems" ] || fail "public headers reach past what is installed:"$'\n'"$problems"

# The reading itself must catch both faults.
planted=$work/planted
cp -r "$includes" "$planted"
echo '#include <QWidget>' >>"$planted/runtime/Share.h"
echo '#include "platform/qt/EventRouter.h"' >>"$planted/bridge/WinVCL.h"
problems=$(header_problems "$planted")
grep -q "runtime/Share.h includes <QWidget>, a Qt header" <<<"$problems" \
    || fail "a planted Qt include went unnoticed: $problems"
grep -q "bridge/WinVCL.h includes platform/qt/EventRouter.h, which is not installed" <<<"$problems" \
    || fail "a planted include of a header that is not installed went unnoticed: $problems"

# Compiled with nothing but the installed headers on the include path, so a
# Qt header reached through any chain of includes is not found.
(cd "$includes" && find . -name '*.h' | sort | sed 's|^\./|#include "|; s|$|"|') >"$work/all_headers.cpp"
"$cxx" -std=c++20 -fsyntax-only -I"$includes" "$work/all_headers.cpp" \
    || fail "the installed headers do not compile on their own"
echo "library: every installed header compiles with only include/kesto on the include path, none includes Qt"

# Out of the tree, so no relative path can lead back into it. Imported
# targets' headers are normally system headers, whose warnings the compiler
# keeps quiet; here they are not, so the pack's headers, as the example uses
# them, are held to the same warnings as its own code.
cp -r "$source/examples/counter" "$work/counter"
log=$(cmake -S "$work/counter" -B "$work/counter-build" -G "$generator" \
            -DCMAKE_MAKE_PROGRAM="$make_program" -DCMAKE_CXX_COMPILER="$cxx" \
            -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF \
            -DCOUNTER_TESTS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
            -DCMAKE_NO_SYSTEM_FROM_IMPORTED=ON 2>&1) \
    || fail "configuring the example failed:"$'\n'"$log"
found=$(sed -n 's/^Kesto_DIR:PATH=//p' "$work/counter-build/CMakeCache.txt")
[ "$found" = "$(dirname "$config")" ] || fail "the example found the package at $found, not in the prefix"
log=$(cmake --build "$work/counter-build" 2>&1) || fail "building the example failed:"$'\n'"$log"

# "No warnings" means something only if every compile of the example was
# given the warnings and made to fail on one.
commands=$(sed -n 's/^[[:space:]]*"command": //p' "$work/counter-build/compile_commands.json")
for unit in counter/main.cpp counter-build/counter_schema_generated/ksSimpleForm_1C0A5E1.cpp \
        counter/tests/CounterFormTest.cpp; do
    grep -q -- "/$unit\"" <<<"$commands" || fail "the example's build has no compile of $unit"
done
generated=$work/counter-build/counter_schema_generated/ksSimpleForm_1C0A5E1.cpp
head -1 "$generated" | grep -q "^// Generated by kesto-schema from counter.toml" \
    || fail "the example's schema was not generated from counter.toml: $(head -1 "$generated")"
for flag in -Wall -Wextra -Werror "-I$includes"; do
    missing=$(grep -v -- " $flag " <<<"$commands" || true)
    [ -z "$missing" ] || fail "the example is compiled without $flag:"$'\n'"$missing"
done
echo "library: examples/counter and its test built against the prefix at -Wall -Wextra -Werror, the pack's headers included, its schema generated from counter.toml"

# The schema is made again when its file or the generator changes, and only then.
rebuild() { cmake --build "$work/counter-build" 2>&1 || fail "rebuilding the example failed"; }
grep -q "Generating the schema" <<<"$(rebuild)" && fail "a build with nothing changed generated the schema again"
touch "$work/counter/counter.toml"
grep -q "Generating the schema of counter.toml" <<<"$(rebuild)" || fail "a changed counter.toml was not generated again"
touch "$prefix/bin/kesto-schema"
grep -q "Generating the schema of counter.toml" <<<"$(rebuild)" || fail "a changed generator did not generate the schema again"
echo "library: the example's schema is generated again when counter.toml or kesto-schema changes, and only then"

# What the compiler and the linker were given, and what CMake keeps of the
# configuration: no path into the source or the build tree.
for file in compile_commands.json CMakeCache.txt CMakeFiles/counter_test.dir/link.txt build.ninja; do
    [ -f "$work/counter-build/$file" ] || continue
    if grep -n -e "$source/" -e "$build/" "$work/counter-build/$file" >"$work/leaks"; then
        fail "the example's $file names paths of the tree:"$'\n'"$(head -5 "$work/leaks")"
    fi
done

log=$(ctest --test-dir "$work/counter-build" --output-on-failure 2>&1) || fail "the example's test failed:"$'\n'"$log"
echo "library: the example's test passes"
