/*
 * Holds the tables shared by the descriptions that describe::Visual builds, along with the colour
 * names and the icon loading that property assignment needs. A table row ties a name in a schema
 * file to a typed function that writes a field or finds a point's record, so a reader of
 * descriptions can work on a component through an untyped pointer. The tables are private to this
 * code and leave it as spans, through the accessors at the end. The icon functions are called from
 * the Assign functions of icon properties.
 */
#include "bridge/KindDescription.h"

#include "bridge/WinVCL.h"
#include "platform/win/Icons.h"
#include "runtime/ObjectList.h"

#include <array>

namespace kesto {

using namespace describe;

namespace {

// The desktop's system colours are $FF0000nn; the plain ones are $00BBGGRR.
constexpr std::array<TColorName, 41> Colors = { {
    { "clBlack", 0x000000 },
    { "clMaroon", 0x000080 },
    { "clGreen", 0x008000 },
    { "clOlive", 0x008080 },
    { "clNavy", 0x800000 },
    { "clPurple", 0x800080 },
    { "clTeal", 0x808000 },
    { "clGray", 0x808080 },
    { "clSilver", 0xC0C0C0 },
    { "clRed", 0x0000FF },
    { "clLime", 0x00FF00 },
    { "clYellow", 0x00FFFF },
    { "clBlue", 0xFF0000 },
    { "clFuchsia", 0xFF00FF },
    { "clAqua", 0xFFFF00 },
    { "clWhite", 0xFFFFFF },
    { "clScrollBar", 0xFF000000 },
    { "clBackground", 0xFF000001 },
    { "clActiveCaption", 0xFF000002 },
    { "clInactiveCaption", 0xFF000003 },
    { "clMenu", 0xFF000004 },
    { "clWindow", 0xFF000005 },
    { "clWindowFrame", 0xFF000006 },
    { "clMenuText", 0xFF000007 },
    { "clWindowText", 0xFF000008 },
    { "clCaptionText", 0xFF000009 },
    { "clActiveBorder", 0xFF00000A },
    { "clInactiveBorder", 0xFF00000B },
    { "clAppWorkSpace", 0xFF00000C },
    { "clHighlight", 0xFF00000D },
    { "clHighlightText", 0xFF00000E },
    { "clBtnFace", 0xFF00000F },
    { "clBtnShadow", 0xFF000010 },
    { "clGrayText", 0xFF000011 },
    { "clBtnText", 0xFF000012 },
    { "clInactiveCaptionText", 0xFF000013 },
    { "clBtnHighlight", 0xFF000014 },
    { "cl3DDkShadow", 0xFF000015 },
    { "cl3DLight", 0xFF000016 },
    { "clInfoText", 0xFF000017 },
    { "clInfoBk", 0xFF000018 },
} };

// A name's position is the value stored, so the order is part of the file format: "Client" stands
// for 5. ParentAlign and Align share the list.
constexpr std::string_view AlignNames[] = { "None", "Left", "Top", "Right", "Bottom", "Client" };

// An alignment above Client leaves the control's own: a file may give one.
constexpr std::int64_t AnyByte = 255;

// Assign casts its untyped target without adjusting it, so these rows need the pointer that
// AsVisual returns, not the one from Create. Defaults are text in the file's own syntax, hence the
// quotes inside "\"None\"". Integer rows take their range from the field's type and flags take 0
// to 1. The two alignments pass AnyByte, which widens 0 to 5 into 0 to 255: Align = 7 is in range
// though no name stands for it.
const TPropertyDescription CommonProperties[] = {
    KESTO_DESCRIBE(Text, &TWinVCL::Name)("Name", "\"\"", "control name; applied only by the kinds that say so"),
    KESTO_DESCRIBE(Text, &TWinVCL::ParentName)("ParentName", "\"\"", "a registered control to move this one into; empty: no move"),
    KESTO_DESCRIBE(Choice, &TWinVCL::ParentAlign)("ParentAlign", AlignNames, "\"None\"",
        "replaces Align when the move by ParentName succeeds", AnyByte),
    KESTO_DESCRIBE(Integer, &TWinVCL::Left)("Left", "0", "left edge in pixels, relative to the parent"),
    KESTO_DESCRIBE(Integer, &TWinVCL::Top)("Top", "0", "top edge in pixels, relative to the parent"),
    KESTO_DESCRIBE(Integer, &TWinVCL::Width)("Width", "0", "width in pixels"),
    KESTO_DESCRIBE(Integer, &TWinVCL::Height)("Height", "0", "height in pixels"),
    KESTO_DESCRIBE(Flag, &TWinVCL::AnchorLeft)("AnchorLeft", "true", "anchored to the parent's left edge"),
    KESTO_DESCRIBE(Flag, &TWinVCL::AnchorTop)("AnchorTop", "true", "anchored to the parent's top edge"),
    KESTO_DESCRIBE(Flag, &TWinVCL::AnchorRight)("AnchorRight", "false", "anchored to the parent's right edge"),
    KESTO_DESCRIBE(Flag, &TWinVCL::AnchorBottom)("AnchorBottom", "false", "anchored to the parent's bottom edge"),
    KESTO_DESCRIBE(Integer, &TWinVCL::MaxHeight)("MaxHeight", "0", "largest height; 0: no constraint"),
    KESTO_DESCRIBE(Integer, &TWinVCL::MaxWidth)("MaxWidth", "0", "largest width; 0: no constraint"),
    KESTO_DESCRIBE(Integer, &TWinVCL::MinHeight)("MinHeight", "0", "smallest height; 0: no constraint"),
    KESTO_DESCRIBE(Integer, &TWinVCL::MinWidth)("MinWidth", "0", "smallest width; 0: no constraint"),
    KESTO_DESCRIBE(Choice, &TWinVCL::Align)("Align", AlignNames, "\"None\"", "alignment in the parent; above Client: unchanged", AnyByte),
    KESTO_DESCRIBE(Integer, &TWinVCL::TabOrder)("TabOrder", "0", "-1: no tab stop; the form host applies it as its tab order"),
    KESTO_DESCRIBE(Colour, &TWinVCL::Color)("Color", "0", "background colour; applied only by the kinds that say so"),
    KESTO_DESCRIBE(Font, &TWinVCL::Font)("Font", "{ Name = \"MS Sans Serif\", Size = 8, CharSet = 1 }",
        "font name, size, style, colour and character set"),
    KESTO_DESCRIBE(Flag, &TWinVCL::ParentFont)("ParentFont", "false", "true: the control keeps the font it takes from its parent"),
    KESTO_DESCRIBE(Flag, &TWinVCL::Transparent)("Transparent", "false", "applied only by the kinds that say so"),
    KESTO_DESCRIBE(Flag, &TWinVCL::Visible)("Visible", "true", "shown"),
    KESTO_DESCRIBE(Flag, &TWinVCL::Enabled)("Enabled", "true", "takes input"),
};

// EventPoint fills Record and leaves Link null, since an event is a record in the component that a
// link is written into. These are single points: Record gives the field's address for position 0
// and null for a higher one. The target is the TWinVCL here too.
const TPointDescription CommonPoints[] = {
    KESTO_DESCRIBE(EventPoint, &TWinVCL::onKeyDown)("onKeyDown", "a key goes down: its virtual-key code"),
    KESTO_DESCRIBE(EventPoint, &TWinVCL::onKeyUp)("onKeyUp", "a key comes up: its virtual-key code"),
    KESTO_DESCRIBE(EventPoint, &TWinVCL::onKeyPress)("onKeyPress", "a character is typed: its one-character text"),
    KESTO_DESCRIBE(EventPoint, &TWinVCL::onMouseDown)("onMouseDown", "a mouse button goes down: the keys and buttons held"),
    KESTO_DESCRIBE(EventPoint, &TWinVCL::onMouseMove)("onMouseMove", "the pointer moves, where the kind reports it"),
    KESTO_DESCRIBE(EventPoint, &TWinVCL::onMouseUp)("onMouseUp", "a mouse button comes up: the keys and buttons held"),
    KESTO_DESCRIBE(EventPoint, &TWinVCL::onMouseWheel)("onMouseWheel", "the wheel turns: 120 per notch away from the user"),
    KESTO_DESCRIBE(EventPoint, &TWinVCL::onSetFocus)("onSetFocus", "the control takes the focus"),
    KESTO_DESCRIBE(EventPoint, &TWinVCL::onMouseEnter)("onMouseEnter", "the pointer arrives"),
    KESTO_DESCRIBE(EventPoint, &TWinVCL::onMouseLeave)("onMouseLeave", "the pointer arrives again, from another window"),
    KESTO_DESCRIBE(EventPoint, &TWinVCL::onKillFocus)("onKillFocus", "the control loses the focus"),
    KESTO_DESCRIBE(EventPoint, &TWinVCL::onDblClick)("onDblClick", "a double click: the keys and buttons held"),
    KESTO_DESCRIBE(EventPoint, &TWinVCL::onResize)("onResize", "the control's size changes"),
    KESTO_DESCRIBE(EventPoint, &TWinVCL::onPaint)("onPaint", "the control is painted"),
    KESTO_DESCRIBE(EventPoint, &TWinVCL::onClick)("onClick", "a click, where the kind reports it"),
};

} // namespace

// The result is a plain integer rather than a handle type, so AssignIcon can cast it to whatever
// type its field has.
std::uintptr_t LoadIconResource(const std::string& name)
{
    return win::LoadIconA(win::HInstance, name.c_str());
}

// AssignIconLines passes the returned pointer straight to the kind's operation; neither function
// frees it.
kol::TStrList* IconLineList(const TPropertyValue& value)
{
    std::vector<std::uint32_t> icons;
    // Icons match lines by position, so each name adds an entry even when its icon loads as 0.
    // Skipping one would move the later icons up a line: with three names, the third must stay at
    // index 2.
    for (const std::string& name : value.Icons)
        icons.push_back(static_cast<std::uint32_t>(LoadIconResource(name)));
    return MakeObjectList(value.Text, icons);
}

// The table has static storage, so the span stays valid while the program runs. Its 16 plain and
// 25 system colours make up the 41 in the array's type; a larger number there would add entries
// with empty names, a smaller one would not compile.
std::span<const TColorName> ColorNames()
{
    return Colors;
}

// The span takes its length from the array, so a new row reaches the descriptions describe::Visual
// makes with no count to update.
std::span<const TPropertyDescription> CommonVisualProperties()
{
    return CommonProperties;
}

// describe::Logic sets neither common span, so both stay empty for a logic kind.
std::span<const TPointDescription> CommonVisualPoints()
{
    return CommonPoints;
}

} // namespace kesto
