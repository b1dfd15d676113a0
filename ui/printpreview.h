#pragma once
// The print preview as the print options and the printed lists see it: its three switches and
// its print component `VP`, which lays paragraphs, rules and tables out on pages and keeps the
// document it built, so the preview (and a test) can read every item back.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cnc {

// Lengths are in twips (1/1440 inch) unless a text gives its unit ("8mm", "1in", ".5in").
double printlength(std::string_view text);

enum class printside { left, right, top, bottom };
// Properties of a range of table cells: counts, sizes, text, colours and the two cell formats
// of the lists (the name cells and the emphasised counts).
enum class cellproperty { rows, cols, rowheight, colwidth, text, backcolour, forecolour, nameformat, emphasis };

struct printcell {
    std::string text;
    int backcolour = -1;  // RGB, -1 none
    int forecolour = 0;
    bool nameformat = false, emphasis = false;
    bool operator==(const printcell&) const = default;
};

struct printtable {
    std::vector<double> colwidth;           // twips
    std::vector<int> colalign;              // 0 left, 1 right, 2 centre
    std::vector<double> rowheight;          // twips; 0 the font's line height
    std::vector<std::vector<printcell>> cells;  // [row][column], 0-based
    int16_t border = 0;
    std::string fontname;
    double fontsize = 0;
    bool bold = false, italic = false;
    // Where each row landed when the table was ended.
    std::vector<int16_t> rowpage;
    std::vector<double> rowtop;
    int rows() const { return static_cast<int>(cells.size()); }
    const printcell& cell(int row, int col) const;  // 1-based, as the component counts
    double height(int row) const;                   // 1-based; the row's laid-out height
    bool operator==(const printtable&) const = default;
};

// One item of the document in the order it was printed.
struct printitem {
    enum class kind { paragraph, rule, table };
    kind what = kind::paragraph;
    std::string text;       // a paragraph's text
    std::string fontname;   // a paragraph's font
    double fontsize = 0;
    bool bold = false, italic = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a rule's ends; a paragraph's top left
    int16_t page = 1;
    int table = -1;          // index into the tables
    bool operator==(const printitem&) const = default;
};

struct printfooter {
    std::string left, centre, right;
    bool operator==(const printfooter&) const = default;
};

// A picture the preview's cell hook asked for: a square in a table cell.
struct printpicture {
    int16_t page = 1;
    int row = 0, col = 0;
    double left = 0, top = 0, side = 0;
    std::string file;
    bool operator==(const printpicture&) const = default;
};

struct printcomponent {
    // Page model: the paper size and orientation are the preview's (A4 portrait until set).
    double pagewidth = 11906, pageheight = 16838;
    double marginleft = 1440, marginright = 1440, margintop = 1440, marginbottom = 1440;
    int16_t pagesetting = 0;     // the first of the two further page settings
    double footerdistance = 0;   // the second: the footer's distance from the page's lower edge
    std::string fontname = "Arial";
    double fontsize = 10;
    bool fontbold = false, fontitalic = false;
    std::string hdrfontname = "Arial";
    double hdrfontsize = 8;
    std::string footer;          // left|centre|right, "%d" the page number
    double currenty = 0;
    bool indocument = false;

    std::vector<printitem> items;
    std::vector<printtable> tables;
    std::vector<printfooter> footers;   // one per page, set when the document is ended
    std::vector<printpicture> pictures;
    int16_t pages = 0;
    // The preview's table-cell hook: row and column 1-based, the cell's rectangle in twips.
    void (*cellhook)(int row, int col, double left, double top, double right, double bottom) = nullptr;

    void setmargin(printside side, std::string_view length);
    void setpagesettings(int16_t first, std::string_view distance);
    void startdoc();
    void paragraph(const std::string& text);
    void drawline(double x1, double y1, double x2, double y2);
    void starttable();
    // Column format: "|" between columns, per column "^" centred (">" right, "<" left), "+" and
    // the width in twips. Heading and body texts are ";"-separated cells, "|" between rows.
    void addtable(std::string_view format, std::string_view heading, std::string_view body);
    // Range 1-based; a bound of 0 is omitted: none given the whole table, a row alone that row,
    // a column alone that column.
    void settablecell(cellproperty p, double value, int row1 = 0, int col1 = 0, int row2 = 0, int col2 = 0);
    void settablecell(cellproperty p, const std::string& value, int row1 = 0, int col1 = 0, int row2 = 0, int col2 = 0);
    double tablecell(cellproperty p, int row = 0) const;  // rows, or a row's height
    void settableborder(int16_t border);
    void endtable();
    int16_t pagecount() const { return pages; }
    void enddoc();
    // The text a rule would cut: the page width less the right margin.
    double textright() const { return pagewidth - marginright; }

    bool operator==(const printcomponent&) const = default;

private:
    bool intable = false;
    printtable building;
    double lineheight(double size) const;
    void fit(double h);  // a new page when h does not fit below the current position
    template <typename F>
    void eachcell(int row1, int col1, int row2, int col2, F f);
};

// The preview's buttons drawn as pressed or raised.
struct previewbutton {
    std::string tag;       // "*" while pressed
    bool sunken = false;
    double left = 0, top = 0, width = 20, height = 14;  // pixels
    bool operator==(const previewbutton&) const = default;
};

struct printpreviewform {
    bool blClosePreview = false;  // close the preview after printing
    bool blPartsPic = false;      // a picture of each part in the parts list
    bool blPlatePic = false;      // a picture of each plate in the plate list
    int16_t documentbuilds = 0;   // times the document was built
    printcomponent VP;
    int16_t shows = 0;            // times the preview was shown
    bool shown = false;
    bool loaded = false;          // Load ran; cleared when the window closes
    std::string caption;
    std::string printinifile;     // full path of the options file
    int16_t dragmargin = 0;       // margin under the pointer: 0 none, 1 left, 2 right, 3 top, 4 bottom
    previewbutton picBtn[6];      // 0 print, 1 zoom in, 2 zoom out, 3 page set-up, 4 print options
    bool linevisible = false;     // the dotted guide line of a margin drag
    bool linevertical = false;
    double lineat = 0;            // its place, page twips
    int16_t pointer = 0;          // 0 default, 1 west-east, 2 north-south
    int16_t zoom = 100, zoomstep = 10;
    int16_t displaymode = 3;      // 0 whole page, 1 page width, 2 two pages, 3 thumbnail
    std::string devicename;       // the printer the preview prints on
    int16_t orientation = 0;      // 0 portrait, 1 landscape
    int16_t papersize = 9;
    int16_t prints = 0;           // documents sent to a printer

    // Texts, options and page set-up; run when a caller first uses the window.
    void Load();
    // Loads the window when it is not loaded.
    void ensureloaded();
    // The window's close box: the orientation and margins kept, the window let go.
    void QueryUnload();
    void saveprintvalues();
    // Rebuilds the document by the command that built it.
    void CreateDoc();
    // Shows the preview modeless with the document VP holds.
    void show();
    // Button events; x, y in pixels inside the button.
    void picBtn_MouseDown(int index, int button);
    void picBtn_MouseMove(int index, int button, double x, double y);
    void picBtn_MouseUp(int index, int button);
    void picBtn_DblClick(int index);
    void buttonaction(int index);
    // Events of the preview control, positions in page twips.
    void VP_MouseMove(int button, double x, double y);
    void VP_MouseUp(int button, double x, double y);
    // The event with a boolean result: true while a margin is dragged.
    bool VP_BeforeMouseDown(bool result);
    // The control's error event: 7 the paper refused.
    void VP_Error(int number);

    bool operator==(const printpreviewform&) const = default;
};

class PrintSurface;
// The preview's document onto a printer: the laid-out report when it holds one, otherwise the
// pages the printer driver drew; the document is ended.
void renderpreview(const printcomponent& vp, PrintSurface& surface);

}  // namespace cnc
