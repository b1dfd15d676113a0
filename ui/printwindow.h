#pragma once
// The print preview's window: the pages the printer driver recorded, one at a time, drawn to
// fit the window's preview box, with the preview's buttons above it. The box follows the
// window's size.

#include <cstdint>
#include <vector>

#include "platform/form.h"

namespace cnc {

class Canvas;
struct PrintedDocument;

// One recorded page drawn into the canvas: the paper white on a grey ground, as large as the
// canvas lets it be with a small border, its lines in their colours and its texts in black.
void drawpreviewpage(Canvas& canvas, const PrintedDocument& doc, std::size_t page);

// Where the paper lies in a box of the given pixels: its top left corner and pixels per twip.
struct previewplace {
    double left = 0, top = 0, scale = 1;
    double pagex(double px) const { return (px - left) / scale; }
    double pagey(double py) const { return (py - top) / scale; }
};
previewplace previewpageplace(double boxwidth, double boxheight, int papersize, int orientation);

class frmPrint : public Form {
public:
    frmPrint();
    Control VP;             // the preview box
    ButtonControl picBtn[5];  // print, zoom in, zoom out, page set-up, print options
    LabelControl lblPage;   // "Page n of m"
    int16_t page = 0;       // the page shown, 0-based
    // The preview box, twips: docked at the top below the buttons, its size following the window.
    double VPleft = 0, VPtop = 300, VPwidth = 0, VPheight = 0;
    Canvas* surface = nullptr;

    std::vector<Control*> controls() override;
    void load() override;
    void resized() override;
    // The window's inner size changed: the box fills it but for a strip on the right and below.
    void Resize(double innerwidth, double innerheight);
    bool queryclose() override;
    // Draws the shown page of the recorded pages into the box, when it is shown.
    void drawpage();
    // The box's pointer, in its pixels, handed to the preview's margin dragging in page twips.
    void VP_MouseMove(int button, double x, double y);
    void VP_MouseUp(int button, double x, double y);
    // The box's size in pixels: its surface's while it has one, else its own.
    double boxwidth() const;
    double boxheight() const;
};

// The programs' one print preview window.
frmPrint& previewwindow();
// Shows the window that stays up beside the program, with the first page drawn.
void showprintwindow(frmPrint& window);
// Takes the window off the screen; it loads again on its next showing.
void hideprintwindow(frmPrint& window);

}  // namespace cnc
