#pragma once

// Platform-internal: the desktop's palette, kept light for the schema's colours.

class QColor;
class QPalette;

namespace kesto::vcl {

// Contrast between two colours as the accessibility guidelines measure it: 1 for equal
// colours up to 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b);

// Whether the palette draws light text on dark windows.
bool IsDarkPalette(const QPalette& palette);

// A schema is drawn with the light system colours and its own font colours (black, as a
// rule): on a dark palette its text would be dark on dark. The application keeps a light
// palette then; a light one is left as it is.
void KeepLightPalette();

} // namespace kesto::vcl
