#pragma once
// Texts that fit their controls. The forms place and size their controls for the classic
// narrow dialog font; this system's fonts are wider. A text wider or higher than the room its
// control gives it is drawn narrower, then smaller, down to a size still read with ease; a
// text that fits at none of them is left as it is and reported, never cut in silence.

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

#include <string>
#include <vector>

class QTableWidget;
class QWidget;

namespace cnc {

// The size a text needs in a font: its widest line and its lines' height.
QSize textfitneeds(const QFont& font, const QString& text);
// The font for a text in that room: `base` as it is when the text fits, else narrowed, then
// smaller; `fits` tells whether any of them fits. `wrap`: its words wrap at the room's width.
QFont textfitfont(const QFont& base, const QString& text, QSize room, bool& fits, bool wrap = false);
// Fits the text of a label, button, check box, option button or frame to its widget as it is
// placed now (its own font, as its control sets it, is the one it starts from).
void fitwidgettext(QWidget* w);
// Fits a grid's headings and the cells of one row (-1: every row) to their columns.
void fitgridtexts(QTableWidget* grid, int row = -1);
// Black or white, whichever reads on a ground of that colour (0xRRGGBB).
QColor readableon(int rgb);
// The characters of a text that neither the font nor any font the system falls back on draws:
// they would be shown as boxes.
QString missingglyphs(const QFont& font, const QString& text);
// The texts shown inside `top` and its children (every shown window when null) that do not fit
// their controls, as "control: text", and those drawn partly as boxes for want of a font, as
// "control (no glyphs for ...): text".
std::vector<std::string> clippedtexts(const QWidget* top = nullptr);

}  // namespace cnc
