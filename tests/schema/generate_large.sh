#!/usr/bin/env bash
# A generated schema of ten thousand components compiles, held to the
# project's warnings as errors: a button, a counter and a label per row, two
# links each, as a drawn form's rows would be.
#   tests/schema/generate_large.sh KESTO_SCHEMA CXX SOURCE_DIR [COUNT]
set -euo pipefail
tool=$1 cxx=$2 source=$3 count=${4:-10000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "generate_large: $*"; exit 1; }

file=$work/large.toml
{
    printf 'class = "TClassSimpleForm_1000000"\n[[component]]\nid = "Form"\nkind = "SimpleForm"\nWidth = 800\nHeight = 600\n'
    for ((i = 0; i < count; i += 3)); do
        printf '[[component]]\nid = "Button%d"\nkind = "Button"\nLeft = %d\nTop = 10\nWidth = 85\nHeight = 24\nCaption = "Step %d"\n' \
            "$i" $((i % 700)) "$i"
        printf '[[component]]\nid = "Counter%d"\nkind = "Counter"\nMax = 1000\n' "$i"
        printf '[[component]]\nid = "Label%d"\nkind = "Label"\nLeft = 100\nTop = 40\nCaption = "0"\n' "$i"
    done
    for ((i = 0; i < count; i += 3)); do
        printf '[[link]]\nfrom = "Button%d.onPress"\nto = "Counter%d.doNext"\n' "$i" "$i"
        printf '[[link]]\nfrom = "Counter%d.onCount"\nto = "Label%d.doText"\n' "$i" "$i"
    done
} >"$file"

start=$(date +%s%N)
"$tool" generate "$file" -o "$work/out" || fail "the file does not generate"
generated=$(date +%s%N)
creates=$(grep -c "^void TClassSimpleForm_1000000::Create" "$work/out/ksSimpleForm_1000000.cpp")
# Every component, the form included, and the links' method.
[ "$creates" -eq $(( (count + 2) / 3 * 3 + 2 )) ] || fail "$creates Create methods for $count components"
"$cxx" -std=c++20 -Wall -Wextra -Wpedantic -Werror -O0 -c -I"$source" -I"$work/out" \
    "$work/out/ksSimpleForm_1000000.cpp" -o "$work/large.o" || fail "the generated schema does not compile"
compiled=$(date +%s%N)
echo "generate_large: $count components, $(wc -l <"$work/out/ksSimpleForm_1000000.cpp") lines, generated in" \
     "$(( (generated - start) / 1000000 )) ms, compiled in $(( (compiled - generated) / 1000000 )) ms"
