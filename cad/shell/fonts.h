#pragma once
// Text entities and the stroke font: the dialog that edits one text's values, and the font
// drawing that turns texts into cuttable strokes when an NC program is written.

#include <cstdint>
#include <string>

#include "core/drawing.h"
#include "platform/form.h"

namespace cnc {


// The text edit dialog. Values pass in `strreg` ("LOCKED": not editable), `textangle`
// (radians), `textheight` (mm) and `layerreg`; `cancelflag` 1 after Cancel.
class TEXTEDITFORM : public Form {
public:
    TEXTEDITFORM();
    LabelControl textcontentlabel, textanglelabel, sizelabel, layerlbl;
    TextControl textcontent;
    TextControl textangle;  // typed angle, degrees
    TextControl textsize;   // height in display units
    ListControl cbolayername;
    TextControl cbolayertext;  // the layer combo's text
    LabelControl ENTERbutton, textcancelbutton;

    void load() override;
    void ENTER();
    void textcancel();
    // The close box: the caller sees `cancelflag` as it was.
    void close();
    bool acceptanswer(const Answer& a) override;
    std::vector<Control*> controls() override;
    bool queryclose() override;
public:
    bool operator==(const TEXTEDITFORM&) const = default;
};


// Loads the font before an NC output that meets a text; statusflag 1 when none is available.
void ensurefonts();
// Reads `fontfilename` into `fontdrawing`; DWG1 and the plot window are left as they were.
void loadfonts();
// The demo single-stroke font (capitals, digits, common signs) as CAM file text: one block per
// character named by its code, cap height 6 units.
std::string demofonttext();


}  // namespace cnc
