#pragma once
// The About box: the program's title and a two-column table of facts about the running
// program. It has no buttons; it closes through the window's close box.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/form.h"

namespace cnc {

// A grid of text cells: rows of two columns, sizes in twips.
struct aboutgridmodel {
    int16_t rows = 1;
    std::vector<std::string> labels{std::string()};  // column 0 of rows 0..rows-1
    std::vector<std::string> values{std::string()};  // column 1
    double left = 0, top = 0, width = 0, height = 0;
    double colwidth[2] = {};
    double rowheight = 240;
};

class Aboutfrm : public Form {
public:
    Aboutfrm() {
        formname = "Aboutfrm";
        width = 6000;  // twips
        height = 3600;
    }
    aboutgridmodel aboutgrid;
    int16_t ngrows = 0;
    GridControl aboutgridcontrol;  // the grid as the front end shows it: no headings, the rows filled

    std::vector<Control*> controls() override;
    void load() override;
    // Adds a row from `qntext` (label) and `strreg2` (value); nothing when the value is empty.
    void addgrid();
    bool acceptanswer(const Answer& a) override;
};

// Shows the About box modally.
void showabout();

}  // namespace cnc
