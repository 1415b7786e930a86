// The fonts of the pages: DejaVu Sans Condensed for the text of the list
// (its digits are as wide as the report font's at the same pitch) and DejaVu
// Sans for the drawings (the SVG renderer sizes their texts for it), loaded
// from the font files of the system, never looked up by the font settings.
#pragma once

#include <QFont>
#include <QString>

// A font of pixel size `size` in the painter's units (fractions are rounded;
// the pages paint text in units of 0.01 mm, so that is fine enough).
QFont Page_Font(double size, bool bold, bool condensed);
double Page_Text_Width(const QFont& font, const QString& text);
// False when the font files could not be loaded (the pages then use Qt's
// default font); the reason is in `why`.
bool Page_Fonts_Loaded(QString* why);
