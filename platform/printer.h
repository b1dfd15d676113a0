#pragma once
// The print seam: the printing surface every printed page is drawn on, and the printers the
// system offers. Positions and sizes are twips (1440 per inch) from the page's top left
// corner, font sizes points, colours RGB 0xRRGGBB. The headless edition records the pages, the
// desktop edition prints them (or writes a PDF file), the console has no printer.

#include <memory>
#include <string>
#include <vector>

namespace cnc {

// Paper size codes the surfaces know.
enum PaperCode { PAPER_A3 = 8, PAPER_A4 = 9, PAPER_9X11 = 44 };

// Width and height of a paper code in twips, portrait; A4 for a code no surface knows.
void papertwips(int code, double& width, double& height);
// The paper code of the paper the user's locale prints on (its LC_PAPER): A3 or A4 by their
// size, the inch paper for any other (a letter locale); A4 when the locale tells none.
int localepapercode();
// The paper code for a paper of the given size in millimetres, as `localepapercode` judges it.
int papercodeofsize(int widthmm, int heightmm);

// One document on one printer: pages are drawn into, the first output starts the document and
// `enddoc` sends it.
class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    // The printer's device name.
    const std::string& devicename() const { return device_; }
    void setdevicename(const std::string& name) { device_ = name; }
    // Whether the surface can print at all: false when its printer could not be opened.
    virtual bool ready() const = 0;

    // Page set-up: false when the printer refuses the paper (the page keeps its paper).
    virtual bool setpapersize(int code) = 0;
    int papersize() const { return paper_; }
    // 1 portrait, 2 landscape.
    void setorientation(int o) { orientation_ = o == 2 ? 2 : 1; }
    int orientation() const { return orientation_; }
    // Page width and height in twips, as the orientation lays the page.
    double pagewidth() const;
    double pageheight() const;
    double marginleft = 720, margintop = 720, marginright = 720, marginbottom = 720;

    // Text: the position is the top left of the next text; the font size is read back as the
    // surface rounds it.
    double textx = 0, texty = 0;
    virtual void setfontsize(double points) = 0;
    virtual double fontsize() const = 0;
    bool fontitalic = false;
    bool fontbold = false;
    int textmode = 0;
    // Prints `s` at the text position; the position is not moved.
    virtual void printtext(const std::string& s) = 0;
    // Width of `s` in the current font, twips.
    virtual double textwidth(const std::string& s) const = 0;
    // Height of one text line in the current font, twips.
    double lineheight() const { return fontsize() * 20; }
    // Text of `points` size turned by `tenths` of a degree counter-clockwise about its baseline
    // start (x, y) in twips.
    virtual void rotatedtext(double x, double y, const std::string& s, double points, int tenths) = 0;

    // Lines.
    int pencolour = 0;
    int penwidth = 1;
    // 1 or less: every line prints black.
    int colourmode = 2;
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    // A picture file in the box (twips); false when the file is no picture (the box stays blank).
    virtual bool picture(const std::string& path, double x, double y, double w, double h) = 0;

    virtual void newpage() = 0;
    virtual void enddoc() = 0;
    // Pages begun so far in this document (0 before the first output).
    virtual int pagecount() const = 0;

protected:
    std::string device_;
    int paper_ = PAPER_A4;
    int orientation_ = 1;
};

// What a recording surface keeps of a page.
struct PrintedItem {
    enum class Kind { Text, Rotated, Line, Picture } kind = Kind::Text;
    double x = 0, y = 0, x2 = 0, y2 = 0;  // twips; a picture's box is (x, y) to (x2, y2)
    std::string text;                     // a text, or a picture's file
    double points = 0;
    int tenths = 0;                       // a rotated text's angle
    int colour = 0, width = 0;            // a line's pen
    double marginleft = 0;                // the page's left margin when the text was printed
    bool drawn = true;                    // false: a picture that was no picture
};

struct PrintedDocument {
    std::string printer;
    int papersize = PAPER_A4, orientation = 1;
    bool ended = false;
    std::vector<std::vector<PrintedItem>> pages;
    // The texts of a page (0-based) as lines of character columns: each text starts at the
    // column its distance from the left margin makes in its own font's character width; texts
    // on one height share a line. Lines go top down, no empty ones.
    std::vector<std::string> lines(std::size_t page) const;
    // Every page's lines, one after another.
    std::vector<std::string> alllines() const;
};

// A surface that keeps every page (a preview, the headless printers): each character is half
// its point size wide; `replay` draws the pages again on a printer.
class PageRecorder : public PrintSurface {
public:
    static constexpr double charwidthperpoint = 10;
    explicit PageRecorder(std::shared_ptr<PrintedDocument> doc = std::make_shared<PrintedDocument>(), bool dead = false);
    const PrintedDocument& document() const { return *doc_; }
    std::shared_ptr<PrintedDocument> shared() const { return doc_; }
    // Paper codes this surface refuses.
    std::vector<int> refused;
    // Starts again with no page.
    void clear();
    // Every page onto `target`, its page set-up first; false when the target cannot print.
    bool replay(PrintSurface& target) const;

    bool ready() const override { return !dead_; }
    bool setpapersize(int code) override;
    void setfontsize(double points) override;
    double fontsize() const override { return points_; }
    void printtext(const std::string& s) override;
    double textwidth(const std::string& s) const override;
    void rotatedtext(double x, double y, const std::string& s, double points, int tenths) override;
    void line(double x1, double y1, double x2, double y2) override;
    bool picture(const std::string& path, double x, double y, double w, double h) override;
    void newpage() override;
    void enddoc() override;
    int pagecount() const override { return static_cast<int>(doc_->pages.size()); }

private:
    void add(const PrintedItem& i);
    std::shared_ptr<PrintedDocument> doc_;
    bool dead_ = false;
    double points_ = 10;
};

// The printers of the system and the user's default.
class PrintService {
public:
    virtual ~PrintService() = default;
    // Printer names in the system's order; empty when there is none.
    virtual std::vector<std::string> printers() = 0;
    // The user's default printer; empty when none is set or there is no printer.
    virtual std::string defaultprinter() = 0;
    // Makes `name` the user's default; false when it could not be set.
    virtual bool setdefaultprinter(const std::string& name) = 0;
    // The entry of printer `name` as the system lists its printers: "driver,port", further
    // comma-separated values possibly after them; empty for a printer it does not know.
    virtual std::string portentry(const std::string&) { return {}; }
    // The user's default as the profile keeps it, "name,driver,port"; empty when none is set.
    virtual std::string deviceentry();
    // Writes the user's default entry "name,driver,port"; false when it could not be written.
    virtual bool writedeviceentry(const std::string&) { return false; }
    // Makes `name` the spooler's own default; false when the spooler refuses.
    virtual bool setspoolerdefault(const std::string&) { return false; }
    // Where the default is kept: true in the user's profile, false only by the spooler.
    virtual bool profiledefaults() { return true; }
    // A new document on `name` (empty: the default); null when there is no such printer.
    virtual std::unique_ptr<PrintSurface> open(const std::string& name) = 0;
};

// No printer at all: the console's answer.
class NoPrinters : public PrintService {
public:
    std::vector<std::string> printers() override { return {}; }
    std::string defaultprinter() override { return {}; }
    bool setdefaultprinter(const std::string&) override { return false; }
    std::unique_ptr<PrintSurface> open(const std::string&) override { return nullptr; }
};

// The installed printers. Until a program or test installs a service, none.
PrintService& printservice();
void setprintservice(PrintService* implementation);

}  // namespace cnc
