/*
 * Fills a component's public fields with a schema's starting values. Nothing reaches a control
 * here: the component's Init reads the fields later, so this runs before the row's own values are
 * assigned and before Init, or it would overwrite the former and come too late for the latter.
 */
#include "bridge/SchemaValues.h"

#include "bridge/WinVCL.h"

namespace kesto {

namespace {

constexpr const char* FontName = "MS Sans Serif";
constexpr std::uint8_t FontSize = 8;
constexpr std::uint8_t FontCharSet = 1;

} // namespace

TFontRec SchemaFont()
{
    return MakeFontRec(FontName, FontSize, 0, 0, FontCharSet);
}

void GiveCommonValues(TWinVCL& component, std::int32_t left, std::int32_t top, std::int32_t width,
    std::int32_t height)
{
    component.Name = "";
    // Init skips its parent lookup on an empty name, so ParentAlign is then not read.
    component.ParentName = "";
    component.ParentAlign = 0;
    component.Left = left;
    component.Top = top;
    component.Width = width;
    component.Height = height;
    component.AnchorLeft = true;
    component.AnchorTop = true;
    component.AnchorRight = false;
    component.AnchorBottom = false;
    component.MaxHeight = 0;
    component.MaxWidth = 0;
    component.MinHeight = 0;
    component.MinWidth = 0;
    component.Align = 0;
    component.TabOrder = 0;
    component.Color = 0;
    component.Font = SchemaFont();
    component.ParentFont = false;
    component.Transparent = false;
    component.Visible = true;
    component.Enabled = true;
}

} // namespace kesto
