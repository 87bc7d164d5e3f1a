/*
 * Wraps a VCL panel as a container component. The public fields hold the settings; Init makes the
 * panel, passes them to it and binds its click, which ControlClick hands on as an event without
 * data. PanelProperties describes the same fields to the schema side, so a new setting needs a
 * line both there and in Init. Until Init has run, Panel() gives null.
 */
#include "components/visual/ksPanelVCL.h"

#include "bridge/KindDescription.h"
#include "platform/vcl/Panel.h"

namespace kesto {

namespace {
constexpr char KindWord[] = "Panel";

// Numbers 0 to 3 convert. A larger one returns false and leaves bevel as it was, so that the
// caller skips its setter: 2 gives a raised bevel, 4 keeps the one the panel has.
bool BevelFromNumber(std::uint8_t number, vcl::TBevelCut& bevel)
{
    if (number > vcl::bvSpace)
        return false;
    bevel = static_cast<vcl::TBevelCut>(number);
    return true;
}
}

int TKSPanelVCL::s_count = 0;

TKSPanelVCL::TKSPanelVCL(kol::TPlaceholder* parentPlaceholder)
    : TWinVCL(parentPlaceholder)
{
}

TKSPanelVCL::~TKSPanelVCL() = default;

void TKSPanelVCL::Init()
{
    m_panel = CreateNamedControl<vcl::TPanel>(s_count, KindWord, TNaming::KindWord);
    AdoptControl(m_panel);
    vcl::TBevelCut bevel = vcl::bvNone;
    if (BevelFromNumber(BevelInner, bevel))
        m_panel->SetBevelInner(bevel);
    if (BevelFromNumber(BevelOuter, bevel))
        m_panel->SetBevelOuter(bevel);
    m_panel->SetBevelWidth(BevelWidth);
    // The range test comes before the cast: 1 passes, 2 does not and the panel keeps its own
    // border.
    if (BorderStyle <= vcl::bsSingle)
        m_panel->SetBorderStyle(static_cast<vcl::TBorderStyle>(BorderStyle));
    m_panel->SetBorderWidth(BorderWidth);
    m_panel->SetFullRepaint(FullRepaint);
    TWinVCL::Init();
    m_panel->SetColor(Color);
    // Every caption is applied, the kind word too: an empty one leaves the panel
    // without the name that naming it showed.
    m_panel->SetCaption(Caption.str());
    BindHandler(m_panel->OnClick, &TKSPanelVCL::ControlClick);
}

void TKSPanelVCL::ControlClick(vcl::TObject*)
{
    FireNull(onClick);
}

namespace {
// A word's place is the number the field holds, so "Raised", at 2, must stay third to agree with
// BevelFromNumber.
constexpr std::string_view Bevels[] = { "None", "Lowered", "Raised", "Space" };
constexpr std::string_view BorderStyles[] = { "None", "Single" };

const TPropertyDescription PanelProperties[] = {
    KESTO_DESCRIBE(Text, &TKSPanelVCL::Caption)("Caption", "\"\"", "the caption"),
    KESTO_DESCRIBE(Choice, &TKSPanelVCL::BevelInner)("BevelInner", Bevels, "\"None\"", "the inner bevel"),
    KESTO_DESCRIBE(Choice, &TKSPanelVCL::BevelOuter)("BevelOuter", Bevels, "\"None\"", "the outer bevel"),
    KESTO_DESCRIBE(Integer, &TKSPanelVCL::BevelWidth)("BevelWidth", "0", "bevel width in pixels"),
    KESTO_DESCRIBE(Choice, &TKSPanelVCL::BorderStyle)("BorderStyle", BorderStyles, "\"None\"", "the border"),
    KESTO_DESCRIBE(Integer, &TKSPanelVCL::BorderWidth)("BorderWidth", "0", "border width in pixels"),
    KESTO_DESCRIBE(Flag, &TKSPanelVCL::FullRepaint)("FullRepaint", "false", "the panel's FullRepaint"),
};
} // namespace

const TKindDescription& TKSPanelVCL::Kind()
{
    static const TKindDescription kind = describe::Visual<TKSPanelVCL>("Panel", "TKSPanelVCL",
        "components/visual/ksPanelVCL.h", PanelProperties, {}, "a panel that holds other controls",
        TKindRole::Container);
    return kind;
}

} // namespace kesto
