/*
 * Builds a tool bar from lines of text with icons, in two stages. SetButtons takes the lines over
 * and turns their icons, after ReplaceIcons has swapped some, into an image list; Init then makes
 * the bar, attaches that list and calls AddButton for each line. IconSize and IconFiles must be
 * set before SetButtons, and SetButtons must come before Init, which reads its results once.
 */
#include "components/visual/ksToolBarVCL.h"

#include "bridge/KindDescription.h"
#include "platform/win/Win32.h"
#include "runtime/ObjectList.h"
#include "platform/win/ExtractIcon.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/ToolBar.h"
#include "platform/vcl/ToolButton.h"
#include "platform/kol/TextLines.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>
#include <limits>
#include <string>
#include <string_view>

namespace kesto {

namespace {

// Names the control: ToolBar1, ToolBar2, ...
constexpr char KindWord[] = "ToolBar";
constexpr char HintMark = '=';
constexpr char SeparatorMark = '-';
constexpr char DropDownMark = '^';
constexpr char IconNumberMark = '|';
constexpr int SeparatorWidth = 2;

// No replacement: what a negative number asks for, and what a number part that is not a
// decimal integer gets.
constexpr std::int32_t KeepIcon = -1;

// A decimal integer, optionally signed, and nothing else; KeepIcon for anything else. One
// too large for 32 bits names an icon no file has.
std::int32_t IconNumber(std::string_view text)
{
    // i skips one sign. Text that ends there, empty or a lone "-", has no digits and gives
    // KeepIcon; "+3" gives 3, and "-5" gives -5, which ReplaceIcons treats like KeepIcon.
    std::size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const bool negative = i == 1 && text[0] == '-';
    if (i == text.size())
        return KeepIcon;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return KeepIcon;
        // The cap is applied at every digit, so a long number can overflow neither value nor the
        // cast at the end: "99999999999" stops at 2147483647 and stays there.
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), std::numeric_limits<std::int32_t>::max());
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

// The RGB value a system colour shows as.
vcl::TColor RgbOf(vcl::TColor color)
{
    // The shifts take red from bits 16 to 23, green from 8 to 15 and blue from the lowest eight:
    // 0xFF102030 becomes RGB(0x10, 0x20, 0x30). The top byte is dropped.
    const std::uint32_t argb = vcl::ColorToArgb(color);
    return vcl::RGB(static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
        static_cast<std::uint8_t>(argb));
}

// Here 1 is raised and 2 lowered, the other way round from the panel's bevels. A number above 2
// returns false and leaves style alone, so the caller skips its setter.
bool EdgeStyleFromNumber(std::uint8_t number, vcl::TEdgeStyle& style)
{
    switch (number) {
    case 0: style = vcl::esNone; return true;
    case 1: style = vcl::esRaised; return true;
    case 2: style = vcl::esLowered; return true;
    default: return false;
    }
}

} // namespace

int TKSToolBarVCL::s_count = 0;

TKSToolBarVCL::TKSToolBarVCL(kol::TPlaceholder* parentPlaceholder)
    : TWinVCL(parentPlaceholder)
{
}

TKSToolBarVCL::~TKSToolBarVCL() = default;

void TKSToolBarVCL::SetButtons(kol::TStrList* buttons)
{
    // From here the component owns the list, and any it held before is deleted. A null list is
    // allowed: count is 0 and no icon is added.
    m_buttons.reset(buttons);
    const int count = m_buttons ? m_buttons->Count() : 0;
    m_images = new vcl::TImageList(OwnerForControl());
    m_images->SetWidth(IconSize);
    m_images->SetHeight(IconSize);
    m_images->SetHandle(win::ImageList_Create(IconSize, IconSize, win::ILC_COLOR32, 0, 0));
    m_images->SetBkColor(RgbOf(vcl::clBtnFace));

    // The handles are copied so that ReplaceIcons can exchange them without changing the values
    // stored in m_buttons.
    std::vector<win::HICON> icons;
    for (int i = 0; i < count; ++i)
        icons.push_back(static_cast<win::HICON>(m_buttons->Objects(i)));
    ReplaceIcons(icons);
    // A line without an icon adds no image: the images of the lines after it move up.
    for (win::HICON icon : icons) {
        if (icon != 0)
            win::ImageList_AddIcon(m_images->Handle(), icon);
    }
}

void TKSToolBarVCL::ReplaceIcons(std::vector<win::HICON>& icons) const
{
    const std::vector<std::string_view> lines = kol::SplitLines(IconFiles.view());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // number starts as the whole line and keeps what follows the mark after the cut:
        // "shell32.dll|3" leaves "3" here and gives "shell32.dll" as file.
        RefString number(lines[n]);
        // Without "|" the whole line is the file name and the number alike.
        const RefString file = CutAtChar(number, IconNumberMark);
        const std::int32_t index = IconNumber(number.view());
        // Negative numbers must stop here: cast to unsigned, -1 would ask ExtractIcon for the
        // number of icons in the file instead of a handle.
        if (index < 0)
            continue;
        const win::HICON icon = win::ExtractIconA(win::HInstance, file.c_str(), static_cast<std::uint32_t>(index));
        if (n < icons.size())
            icons[n] = icon;
    }
}

void TKSToolBarVCL::Init()
{
    m_toolBar = CreateNamedControl<vcl::TToolBar>(s_count, KindWord, TNaming::KindWord);
    AdoptControl(m_toolBar);
    vcl::TAlign align = vcl::alNone;
    if (AlignFromNumber(Align, align))
        m_toolBar->SetAlign(align);
    m_toolBar->SetColor(Color);
    m_toolBar->SetShowCaptions(true);
    m_toolBar->SetCustomizable(Customizable);
    TWinVCL::Init();

    m_toolBar->SetShowHint(true);
    m_toolBar->SetFlat(Flat);
    // The sides are separate bits, so they combine freely; with none chosen the value stays 0.
    vcl::TEdgeBorders edges = 0;
    if (EdgeLeft)
        edges |= vcl::ebLeft;
    if (EdgeTop)
        edges |= vcl::ebTop;
    if (EdgeRight)
        edges |= vcl::ebRight;
    if (EdgeBottom)
        edges |= vcl::ebBottom;
    m_toolBar->SetEdgeBorders(edges);
    vcl::TEdgeStyle style = vcl::esNone;
    if (EdgeStyleFromNumber(EdgeInner, style))
        m_toolBar->SetEdgeInner(style);
    if (EdgeStyleFromNumber(EdgeOuter, style))
        m_toolBar->SetEdgeOuter(style);
    m_toolBar->SetTransparent(Transparent);
    m_toolBar->SetIndent(Indent);
    m_toolBar->SetImages(m_images);
    m_toolBar->SetBorderWidth(BorderWidth);
    // Only -1 keeps the bar's own size. The members start at 0, which is passed on like any other
    // number.
    if (ButtonWidth != KeepButtonSize)
        m_toolBar->SetButtonWidth(ButtonWidth);
    if (ButtonHeight != KeepButtonSize)
        m_toolBar->SetButtonHeight(ButtonHeight);

    const int count = m_buttons ? m_buttons->Count() : 0;
    for (int n = 0; n < count; ++n)
        AddButton(m_buttons->Items(n), n);
}

// Turns one line into a button: "Open=Open a file" gives the caption "Open" and the hint "Open a
// file".
void TKSToolBarVCL::AddButton(const std::string& line, int number)
{
    RefString hint(line);
    // Without "=" the whole line is the caption and the hint alike.
    RefString caption = CutAtChar(hint, HintMark);
    auto* button = new vcl::TToolButton(m_toolBar);
    button->SetHint(hint.view());
    // An empty caption part makes an ordinary button without a caption.
    const char first = caption.empty() ? '\0' : caption.view().front();
    // The first character alone decides, so "-" and "-Cut" both make a separator and lose the
    // caption; the hint is already set and stays.
    if (first == SeparatorMark) {
        button->SetStyle(vcl::tbsSeparator);
        button->SetWidth(SeparatorWidth);
        caption = RefString();
    } else if (first == DropDownMark) {
        button->SetStyle(vcl::tbsDropDown);
        // The mark is the first character, so the part cut off is empty and is thrown away:
        // "^Recent" becomes "Recent".
        CutAtChar(caption, DropDownMark);
    } else {
        button->SetStyle(vcl::tbsButton);
    }
    button->SetCaption(caption.str());
    // This is the line's number, not a count of the buttons with icons: separators use up a number
    // too.
    button->SetImageIndex(number);
    button->SetAlign(vcl::alLeft);
    // The new button has no parent yet, so the last one counted was there before it. Setting Left
    // ahead of the parent lets it join at the right end: after a button at 46 that is 23 wide it
    // starts at 69.
    const int count = m_toolBar->ButtonCount();
    const vcl::TToolButton* last = count > 0 ? m_toolBar->Buttons(count - 1) : nullptr;
    button->SetLeft(last ? last->Left() + last->Width() : 0);
    button->SetParent(m_toolBar);
}

namespace {
// The order has to match EdgeStyleFromNumber: "Lowered" stands at 2.
constexpr std::string_view EdgeStyles[] = { "None", "Raised", "Lowered" };

const TPropertyDescription ToolBarProperties[] = {
    // Before Buttons, whose setter reads them.
    KESTO_DESCRIBE(Integer, &TKSToolBarVCL::IconSize)("IconSize", "0", "width and height of the images in pixels"),
    KESTO_DESCRIBE(Flag, &TKSToolBarVCL::Flat)("Flat", "false", "the bar's Flat"),
    KESTO_DESCRIBE(Lines, &TKSToolBarVCL::IconFiles)("IconFiles", "\"\"", "icon files that replace the buttons' icons, one per line"),
    KESTO_DESCRIBE(IconLines, &TKSToolBarVCL::SetButtons)("Buttons", "[]",
        "one entry per button: Text \"Caption=Hint\" and the icon resource Icon"),
    KESTO_DESCRIBE(Integer, &TKSToolBarVCL::BorderWidth)("BorderWidth", "0", "the bar's BorderWidth"),
    KESTO_DESCRIBE(Integer, &TKSToolBarVCL::Indent)("Indent", "0", "the bar's Indent"),
    KESTO_DESCRIBE(Integer, &TKSToolBarVCL::ButtonWidth)("ButtonWidth", "-1", "-1 keeps the library's button width"),
    KESTO_DESCRIBE(Integer, &TKSToolBarVCL::ButtonHeight)("ButtonHeight", "-1", "-1 keeps the library's button height"),
    KESTO_DESCRIBE(Flag, &TKSToolBarVCL::Customizable)("Customizable", "false", "the bar's Customizable"),
    KESTO_DESCRIBE(Flag, &TKSToolBarVCL::EdgeLeft)("EdgeLeft", "false", "an edge border on the left"),
    KESTO_DESCRIBE(Flag, &TKSToolBarVCL::EdgeTop)("EdgeTop", "false", "an edge border on the top"),
    KESTO_DESCRIBE(Flag, &TKSToolBarVCL::EdgeRight)("EdgeRight", "false", "an edge border on the right"),
    KESTO_DESCRIBE(Flag, &TKSToolBarVCL::EdgeBottom)("EdgeBottom", "false", "an edge border on the bottom"),
    KESTO_DESCRIBE(Choice, &TKSToolBarVCL::EdgeInner)("EdgeInner", EdgeStyles, "\"None\"", "the inner edge"),
    KESTO_DESCRIBE(Choice, &TKSToolBarVCL::EdgeOuter)("EdgeOuter", EdgeStyles, "\"None\"", "the outer edge"),
};
} // namespace

const TKindDescription& TKSToolBarVCL::Kind()
{
    static const TKindDescription kind = describe::Visual<TKSToolBarVCL>("ToolBar", "TKSToolBarVCL",
        "components/visual/ksToolBarVCL.h", ToolBarProperties, {},
        "a bar of captioned, hinted buttons with icons; its common onClick never fires");
    return kind;
}

} // namespace kesto
