#!/usr/bin/env bash
# Installs the program's component into a temporary prefix and reads it the
# way a desktop does: exactly the expected files; a desktop entry and AppStream
# metadata that Debian's validators pass, the metadata's desktop entry among
# the installed files; an Exec, an Icon and a provided binary that name what
# was installed; every theme icon the size its folder says.
#   tests/install/installed_files.sh BUILD_DIR EXPECTED_FILES COMPONENT APP_ID PROGRAM VERSION
set -euo pipefail

build=$1 expected=$2 component=$3 app_id=$4 program=$5 version=$6

for tool in cmake desktop-file-validate appstreamcli python3; do
    command -v "$tool" >/dev/null || { echo "install: $tool is missing (bash scripts/deps.sh installs it)"; exit 1; }
done

# Under usr/ of a scratch root, where appstreamcli's tree check looks.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=$root/usr
cmake --install "$build" --prefix "$prefix" --component "$component" >/dev/null

fail() { echo "install: $*"; exit 1; }

if ! differences=$(diff <(sort "$expected") <(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort)); then
    fail "the prefix does not hold exactly the expected files (< expected, > installed):"$'\n'"$differences"
fi
echo "install: $(wc -l <"$expected") files, as expected"

desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml

# Both validators also print hints that do not fail them: any output counts.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed: $report"
[ -z "$report" ] || fail "desktop-file-validate has remarks: $report"
echo "install: desktop-file-validate passes $(basename "$desktop")"
# Pedantic hints pass the validator: any issue it lists counts.
appstream_clean() {
    local report
    report=$(appstreamcli "$@" --no-net --strict --pedantic 2>&1) || fail "appstreamcli $1 failed: $report"
    ! grep -Eq '^[EWIP]: ' <<<"$report" || fail "appstreamcli $1 has remarks: $report"
}
appstream_clean validate "$metainfo"
echo "install: appstreamcli validate --pedantic passes $(basename "$metainfo")"
# The tree check also finds the desktop entry the metadata launches.
appstream_clean validate-tree "$root"
echo "install: appstreamcli validate-tree --pedantic passes the installed tree"

python3 - "$prefix" "$app_id" "$program" "$version" <<'PY'
import configparser, struct, sys, xml.etree.ElementTree as ET
from pathlib import Path

prefix, app_id, program, version = Path(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
problems = []

entry = configparser.ConfigParser(interpolation=None)
entry.optionxform = str
entry.read(prefix / "share/applications" / f"{app_id}.desktop", encoding="utf-8")
section = entry["Desktop Entry"]
if section.get("Name") != "Form VCL test":
    problems.append(f"the entry's Name is {section.get('Name')!r}")
if "Development" not in section.get("Categories", "").split(";"):
    problems.append("the entry is not in the Development menu")
command = section.get("Exec", "").split()[0]
binary = prefix / "bin" / command
if command != program or not binary.is_file() or not binary.stat().st_mode & 0o111:
    problems.append(f"Exec={command} is not the installed program bin/{program}")
if section.get("StartupWMClass") != program:
    problems.append("StartupWMClass does not match the window class the program's file name gives")

icon = section.get("Icon", "")
theme = prefix / "share/icons/hicolor"
sizes = []
for png in sorted(theme.glob(f"*/apps/{icon}.png")):
    folder = png.parent.parent.name
    header = png.read_bytes()[:24]
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        problems.append(f"{folder}: not a PNG")
        continue
    width, height = struct.unpack(">II", header[16:24])
    if folder != f"{width}x{height}":
        problems.append(f"{folder}: the picture is {width}x{height}")
    sizes.append(width)
for wanted in (16, 24, 32, 48, 64, 128, 256):
    if wanted not in sizes:
        problems.append(f"no {wanted}x{wanted} icon named {icon!r}")
svg = theme / "scalable/apps" / f"{icon}.svg"
try:
    view = ET.parse(svg).getroot().get("viewBox", "").split()
    if len(view) != 4 or view[2] != view[3]:
        problems.append(f"the scalable icon is not square: viewBox {view}")
except (OSError, ET.ParseError) as error:
    problems.append(f"no scalable icon named {icon!r}: {error}")

component = ET.parse(prefix / "share/metainfo" / f"{app_id}.metainfo.xml").getroot()
if component.findtext("id") != app_id:
    problems.append(f"the AppStream id is {component.findtext('id')!r}")
if component.findtext("provides/binary") != program:
    problems.append("the metadata does not provide the installed binary")
for tag in ("summary", "description/p", "screenshots/screenshot/caption", "screenshots/screenshot/image",
            "project_license", "metadata_license", "developer_name"):
    if not (component.findtext(tag) or "").strip():
        problems.append(f"the metadata has no {tag}")

versions = [release.get("version") for release in component.iterfind("releases/release")]
if versions[:1] != [version]:
    problems.append(f"the newest release in the metadata is not {version}: {versions}")

if problems:
    sys.exit("install: " + "\ninstall: ".join(problems))
print(f"install: Exec, Icon ({', '.join(map(str, sorted(sizes)))} and scalable) and the provided binary name installed files")
PY
