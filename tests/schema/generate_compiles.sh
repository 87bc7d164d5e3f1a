#!/usr/bin/env bash
# Generated schemas compile, held to the project's warnings as errors, with
# nothing but the source tree on the include path (no Qt):
#  - one whose ids are words of C++ or names the generated code uses itself,
#    whose texts hold quotes, backslashes, control characters and a NUL, with
#    a real value, a font of its own, an empty tool bar and a nested schema,
#    in a namespace of its own and in kesto's;
#  - one of ten thousand components: a button, a counter and a label per row,
#    two links each, as a drawn form's rows would be.
#   tests/schema/generate_compiles.sh KESTO_SCHEMA CXX SOURCE_DIR [COUNT]
set -euo pipefail
tool=$1 cxx=$2 source=$3 count=${4:-10000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "generate_compiles: $*"; exit 1; }
compile() {
    "$cxx" -std=c++20 -Wall -Wextra -Wpedantic -Werror -O0 -c -I"$source" -I"$(dirname "$1")" "$1" -o "$work/unit.o"
}

mkdir "$work/odd"
cat >"$work/odd/odd.toml" <<'TOML'
class = "TClassSimpleForm_0ABCDEF"

[[component]]
id = "class"
kind = "SimpleForm"
Caption = "a \"quoted\" \\ text\twith ??= a \u0001 and a \u0000 NUL"
Font = { Name = "Arial", Size = 10, Style = ["Bold"], Color = "clRed", CharSet = 0 }
Color = 0x00123456

[[component]]
id = "Connect"
kind = "Button"
DefaultData = 1.5
Caption = "Ünïcode"

[[component]]
id = "Links"
kind = "Label"
Color = "clBtnFace"
Caption = "x"

[[component]]
id = "CreateLinks"
kind = "Hub"
OutCount = 2

[[component]]
id = "TKSEditVCL"
kind = "Edit"
ValueReader = "None"
Align = 7

[[component]]
id = "clBtnFace"
kind = "Panel"
Color = "clWindow"
BevelInner = "Raised"

[[component]]
id = "AlignmentLeft"
kind = "Label"
parent = "clBtnFace"
Alignment = "Left"

[[component]]
id = "icons"
kind = "ToolBar"
Buttons = []

[[component]]
id = "Element"
kind = "MultiElement"
EventCount = 1
ChildBuilder = "nested.toml"

[[component]]
id = "Holder"
kind = "DoData"
DefaultData = -2147483648

[[link]]
from = "Links.onClick"
to = "CreateLinks.doEvent"

[[link]]
from = "CreateLinks.onEvent2"
to = "Holder.doData"
index = 65535

[[link]]
from = "Element.onEvent1"
to = "Links.doText"
TOML
cat >"$work/odd/nested.toml" <<'TOML'
class = "TClassChildPanelVCL_0000001"
nested = true

[[component]]
id = "Port"
kind = "Button"

[[component]]
id = "Builder"
kind = "Counter"

[[link]]
from = "Port.onPress"
to = "port.doOuterEvent"
TOML
"$tool" generate "$work/odd/odd.toml" -o "$work/odd/kesto" || fail "the odd schema does not generate"
"$tool" generate "$work/odd/odd.toml" -o "$work/odd/own" --namespace odd::forms || fail "the odd schema does not generate in a namespace"
for unit in "$work"/odd/kesto/*.cpp "$work"/odd/own/*.cpp; do
    compile "$unit" || fail "$unit does not compile"
done
echo "generate_compiles: the odd schema and its nested one compile, in kesto and in odd::forms"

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
compile "$work/out/ksSimpleForm_1000000.cpp" || fail "the generated schema of $count components does not compile"
compiled=$(date +%s%N)
echo "generate_compiles: $count components, $(wc -l <"$work/out/ksSimpleForm_1000000.cpp") lines, generated in" \
     "$(( (generated - start) / 1000000 )) ms, compiled in $(( (compiled - generated) / 1000000 )) ms"
