#pragma once
// Pages laid out on the print seam: line-and-tab printing on the chosen printer, and tables
// cut into pages. No toolkit here: every text is measured by the surface it goes on.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace cnc {

// Text at the current position, columns reached by tab stops counted in character columns
// from 1, lines going down the page and on to the next page.
class TabPrinter {
public:
    // Prints on `surface` (owned); null: every output fails.
    explicit TabPrinter(std::unique_ptr<PrintSurface> surface = nullptr);
    // Opens the printer `name`, or the default when that printer does not exist.
    static std::unique_ptr<PrintSurface> openprinter(const std::string& name);

    bool ready() const { return surface_ && surface_->ready(); }
    // False once an output could not be made: no printer, or a printer that failed.
    bool failed() const { return !ready(); }
    PrintSurface* surface() { return surface_.get(); }

    void setfontsize(double points);
    double fontsize() const;
    // Moves to character column `column` (1 the left margin) on the current line; a column
    // the line already passed gives one blank after the text instead.
    void tab(int column);
    // Prints `text` at the current position, which moves past it.
    void print(const std::string& text);
    // Ends the line: the next text starts at the left margin one line down.
    void endline();
    // Width of one character column, twips.
    double columnwidth() const;
    // Ends the document and lets the printer go; the next output starts a new one.
    void enddoc();

private:
    void startpage();
    std::unique_ptr<PrintSurface> surface_;
    double x_ = 0, y_ = 0;
    bool started_ = false;
};

// The chosen printer of the line-and-tab lists. It opens the named printer (the default when
// that does not exist) with the first output after `enddoc`.
TabPrinter& chosenprinter();
// Lets the chosen printer go without ending its document.
void releaseprinter();
// The printer the chosen printer opens; empty: the default.
void setchosenprintername(const std::string& name);

// A table laid out over pages: a heading row on every page, a footer line at the foot of
// every page ("%d" in it becomes the page number), rows as high as their tallest cell.
struct TableLayout {
    std::vector<double> widths;             // column widths, twips
    std::vector<std::string> heading;       // empty: no heading row
    std::vector<std::vector<std::string>> rows;
    std::string footer;                     // empty: no footer
    double fontsize = 10;
    // Called per cell before it is printed: may change the text; true when the hook printed
    // the cell itself (a picture). Row -1 is the heading.
    std::function<bool(PrintSurface&, int row, int column, std::string& text, double x, double y, double w, double h)> cellhook;
};
// Lays the table out from the top margin; returns the number of pages used (0 when the
// surface cannot print).
int layouttable(PrintSurface& surface, const TableLayout& table);
// Pages the table needs on the surface's page, without printing (the surface takes the
// table's font).
int tablepages(PrintSurface& surface, const TableLayout& table);

}  // namespace cnc
