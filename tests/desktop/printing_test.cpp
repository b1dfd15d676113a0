// Printing on the desktop: documents written as PDF files through the toolkit, read back with
// the system's PDF text tool.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QtTest/QTest>

#include "config/controls.h"
#include "core/drawing.h"
#include "desktopfixture.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/costing/nesttools.h"

#include "config/settings.h"
#include "exchange/camfile.h"
#include "graphics/gioroutines.h"
#include "graphics/printdriver.h"
#include "graphics/printvia.h"
#include "nesting/output/printnest.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/desktopprint.h"
#include "platform/headless/headlessprint.h"
#include "platform/ui.h"
#include "ui/printlayout.h"
#include "ui/printpreview.h"
#include "ui/printwindow.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "ui/uistate.h"
#include "cad/cadstate.h"

namespace cnc {
void printpartlist();  // the entity list's printed table, of the rows in cad.listtable
}

namespace cnc::desktoptest {
namespace {

// Whether a program of the system's PDF tools is on the search path.
bool havetool(const std::string& name) { return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0; }

// The text of a PDF file by pdftotext, its layout kept; empty when the tool failed.
std::string pdftext(const std::string& path) {
    const std::string command = "pdftotext -layout '" + path + "' - 2>/dev/null";
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return {};
    std::string text;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) text.append(buffer, n);
    pclose(p);
    return text;
}

// Runs of blanks as one: the tool lays columns out in its own spacing.
std::string squeezed(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

// Pages of a PDF file by pdfinfo; 0 when the tool failed.
int pdfpages(const std::string& path) {
    const std::string command = "pdfinfo '" + path + "' 2>/dev/null";
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return 0;
    char line[512];
    int pages = 0;
    while (std::fgets(line, sizeof line, p))
        if (std::sscanf(line, "Pages: %d", &pages) == 1) break;
    pclose(p);
    return pages;
}

class PdfPrinting : public testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("cncprint" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        releaseprinter();
    }
    void TearDown() override {
        if (previewwindow().visible) ui().hideform(previewwindow());
        releaseprinter();
        desktopprinters().pdffile.clear();
        std::filesystem::remove_all(folder);
    }
    std::string file(const std::string& name) { return (folder / name).string(); }
    // The flange read and printed in the standard dress, and the preview shown.
    void printflange() {
        initcapacities();
        setprintsurface(nullptr);
        previewpages().clear();
        core.fullpathreg = std::string(CNC_DEMO_FOLDER) + "FLANGE.CAM";
        uis.currentfile = core.fullpathreg;
        int16_t mode = 3;
        camfileio(mode);
        ASSERT_EQ(core.statusflag, 0);
        ASSERT_GT(core.DWG1.NLS, 0);
        // The CAD program's print: the block names the drawing's part.
        core.cadmode = 1;
        settings.plotlabelflags = 2;
        settings.papersize = PAPER_A4;
        settings.printorientation = 1;
        // The screen set up first, as every program does at its start: the printer's page reset
        // reads the device size the screen leaves, and stops on its resolution message without it.
        gfx.plotdevice = 0;
        gio(11);
        ASSERT_GT(gfx.devicewidth, 0);
        gfx.plotdevice = 1;
        printviapreview();
        gio(12);
        printdrawing();
        EXPECT_EQ(gfx.plotdevice, 0) << "the print ends on the screen";
        ASSERT_EQ(previewpages().document().pages.size(), 1u);
        uis.frmPreview.show();
    }
    std::filesystem::path folder;
};

TEST_F(PdfPrinting, TheCuttingListOfThreePlacementsReadsBackFromThePdf) {
    if (!havetool("pdftotext") || !havetool("pdfinfo")) GTEST_SKIP() << "pdftotext or pdfinfo missing: the PDF is not read back";
    initcapacities();
    sizenestarrays();
    nest.parttable.size(3);
    nest.parttable.partfile[1] = "C:\\PARTS\\FLANGE.CAM", nest.parttable.netarea[1] = 125000;
    nest.parttable.partfile[2] = "BRACKET.CAM", nest.parttable.netarea[2] = 62500;
    nestplacementarrays& a = core.nestarrays;
    const int16_t parts[] = {1, 2, 1};
    for (int k = 1; k <= 3; ++k) a.partno[k] = parts[k - 1], a.placex[k] = 100.0f * k, a.placey[k] = 50, a.angle[k] = 0;
    a.nplaced = 3;
    desktopprinters().pdffile = file("nest.pdf");
    printnest();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(pdfpages(file("nest.pdf")), 1);
    const std::string text = squeezed(pdftext(file("nest.pdf")));
    EXPECT_NE(text.find("**** CUTTING LIST ****"), std::string::npos) << text;
    EXPECT_NE(text.find("Partname"), std::string::npos) << text;
    EXPECT_NE(text.find("Total Area m2"), std::string::npos) << text;
    for (const char* line : {"FLANGE.CAM", "BRACKET.CAM"}) EXPECT_NE(text.find(line), std::string::npos) << text;
    // The three lines in order, numbers with their decimal point whatever the locale.
    const std::size_t one = text.find("1 FLANGE.CAM 100."), two = text.find("2 BRACKET.CAM 200."), three = text.find("3 FLANGE.CAM 300.");
    ASSERT_NE(one, std::string::npos) << text;
    ASSERT_NE(two, std::string::npos) << text;
    ASSERT_NE(three, std::string::npos) << text;
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
    EXPECT_NE(text.find("0.1250"), std::string::npos) << text;
    EXPECT_NE(text.find("Total number of parts 3"), std::string::npos) << text;
}

// A table of 30 rows with a page footer needs as many pages on paper as the headless
// recording gives it: the layout measures every text on the surface it goes on.
TEST_F(PdfPrinting, ATableTakesAsManyPdfPagesAsHeadless) {
    if (!havetool("pdftotext") || !havetool("pdfinfo")) GTEST_SKIP() << "pdftotext or pdfinfo missing: the PDF is not read back";
    TableLayout t;
    t.widths = {1440, 4320, 2880};
    t.heading = {"No.", "Part", "Weight"};
    for (int r = 1; r <= 30; ++r) t.rows.push_back({std::to_string(r), "Part number " + std::to_string(r), std::to_string(r * 3) + " kg"});
    t.footer = "Page %d of ";
    t.fontsize = 24;
    HeadlessPrintService headless;
    headless.printerlist = {"Office"};
    auto recorded = headless.open("Office");
    const int pages = layouttable(*recorded, t);
    recorded->enddoc();
    EXPECT_GT(pages, 1);
    EXPECT_EQ(static_cast<int>(headless.documents[0]->pages.size()), pages);
    auto pdf = openpdfsurface(file("table.pdf"));
    EXPECT_EQ(tablepages(*pdf, t), pages);
    EXPECT_EQ(layouttable(*pdf, t), pages);
    pdf->enddoc();
    EXPECT_EQ(pdfpages(file("table.pdf")), pages);
    const std::string text = pdftext(file("table.pdf"));
    EXPECT_NE(text.find("Page 1 of"), std::string::npos) << text;
    EXPECT_NE(text.find("Page " + std::to_string(pages) + " of"), std::string::npos) << text;
    EXPECT_NE(text.find("Part number 30"), std::string::npos) << text;
}

// The printed part list of a 30-part list onto paper: the title, the header block, one row per
// part with its name and quantities, and every page's "Page n of N".
TEST_F(PdfPrinting, TheThirtyPartListReadsBackFromThePdf) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed: the part list's PDF is not read back";
    setunitlabels();
    settings.platelength = 3000;
    settings.platewidth = 2000;
    settings.ncfactor = 1;
    nest.curnest.ntorches = 2;
    nest.nestnames.nestjobname = "JOB7";
    blanksdataform& plates = blanksdatadialog();
    plates.materialtext = "MILD STEEL";
    plates.vthickness.text = "10";
    plates.GRID1.setsize(1, 7);
    GridControl& g = partslistgrid();
    g.setsize(31, 9);
    nest.parttable.size(31);
    eng.partcount = 30;
    for (int r = 1; r <= 30; ++r) {
        const std::string k = std::to_string(r);
        const std::string row[] = {k, "PART" + k, "1" + k, "5", "0", "2" + k, ".5" + k, ".2" + k, ""};
        for (int c = 0; c < 9; ++c) g.cell(r, c) = row[c];
    }
    PrintCutlist();
    printcomponent& vp = uis.frmPreview.VP;
    ASSERT_EQ(vp.pagecount(), 2);
    auto pdf = openpdfsurface(file("parts.pdf"));
    ASSERT_TRUE(pdf && pdf->ready());
    renderpreview(vp, *pdf);
    pdf.reset();
    EXPECT_EQ(pdfpages(file("parts.pdf")), 2);
    const std::string text = squeezed(pdftext(file("parts.pdf")));
    for (const char* s : {"Lumetra Part List", "Material:", "MILD STEEL", "Plate Size:", "3000 x 2000 mm", "Torches:", "Nest Name:", "JOB7",
                          "Required", "Quantity", "Page 1 of 2", "Page 2 of 2"})
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    // Each part's row: number, name, required and cut quantity, width and height, in order.
    std::size_t last = 0;
    for (int r = 1; r <= 30; ++r) {
        const std::string k = std::to_string(r);
        const std::size_t at = text.find(k + " PART" + k + " 1" + k + " 2" + k + " .5" + k + " .2" + k);
        ASSERT_NE(at, std::string::npos) << "row " << r << "\n" << text;
        EXPECT_GT(at, last) << "row " << r;
        last = at;
    }
}

// The entity part list printed on an A4 portrait page: every column, the last ones too, is on
// the page, its heading and its values read back from the PDF.
TEST_F(PdfPrinting, TheEntityPartListKeepsEveryColumnOnThePage) {
    if (!havetool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed: the list's PDF is not read back";
    settings.papersize = PAPER_A4;
    settings.printorientation = 0;
    uis.frmPreview.ensureloaded();
    core.DWG1.filename = "LBRACKET.CAM";
    cad.listtable.clear();
    for (int r = 1; r <= 3; ++r) {
        const std::string k = std::to_string(r);
        cad.listtable.push_back({" " + k, "Line", "1" + k + ".5", "2" + k + ".5", "3" + k + ".5", "4" + k + ".5", "", "", "CUT",
                                 std::to_string(r + 1), std::to_string(r - 1), "OUTLINE" + k, "END" + k});
    }
    printpartlist();
    printcomponent& vp = uis.frmPreview.VP;
    auto pdf = openpdfsurface(file("list.pdf"));
    ASSERT_TRUE(pdf && pdf->ready());
    renderpreview(vp, *pdf);
    pdf.reset();
    const std::string text = squeezed(pdftext(file("list.pdf")));
    for (const char* s : {"Korvane Entity Part List", "Type", "Start", "End", "Centre", "Layer", "Last", "Next", "DXF Layer", "Extra",
                          "OUTLINE1", "OUTLINE3", "END1", "END3"})
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    cad.listtable.clear();
}

// The flange printed in the standard dress: the preview's window opens on its one page with
// the part and the title block, as reviewed; the page written as a PDF reads back the title
// block's lines and renders as reviewed.
TEST_F(PdfPrinting, TheFlangePrintedWithItsTitleBlockInTheWindowAndAsPdf) {
    printflange();
    ASSERT_FALSE(HasFatalFailure());
    frmPrint& w = previewwindow();
    ASSERT_TRUE(w.visible);
    QWidget* shown = desktopformwindow(w);
    ASSERT_NE(shown, nullptr);
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        ui().pumpevents();
    }
    ASSERT_NE(w.surface, nullptr) << "the preview box draws into its own surface";
    expectpicture(shown->grab().toImage(), "print_flange_window.png");
    ui().hideform(w);

    if (!havetool("pdftotext") || !havetool("pdfinfo") || !havetool("pdftoppm"))
        GTEST_SKIP() << "pdftotext, pdfinfo or pdftoppm missing: the PDF is not read back";
    {
        auto pdf = openpdfsurface(file("flange.pdf"));
        renderpreview(uis.frmPreview.VP, *pdf);
    }
    EXPECT_EQ(pdfpages(file("flange.pdf")), 1);
    const std::string text = squeezed(pdftext(file("flange.pdf")));
    for (const char* want : {"Part FLANGE\n", "Path\n", "Scale 1:.92\n", "Center 78.5 75.\n"}) EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
    const std::string command = "pdftoppm -r 40 -f 1 -l 1 -png -singlefile '" + file("flange.pdf") + "' '" + file("page") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const QImage page(QString::fromStdString(file("page.png")));
    ASSERT_FALSE(page.isNull());
    expectpicture(page, "print_flange_pdf.png");
}

// Printing from the window: the print set-up asks, the pages go to the printer (a PDF file
// here) and, with the option to close after printing, the window goes away.
TEST_F(PdfPrinting, PrintingFromTheWindowSendsItsPagesAndClosesIt) {
    if (!havetool("pdftotext")) GTEST_SKIP() << "pdftotext missing: the PDF is not read back";
    printflange();
    ASSERT_FALSE(HasFatalFailure());
    frmPrint& w = previewwindow();
    QWidget* shown = desktopformwindow(w);
    ASSERT_NE(shown, nullptr);
    uis.frmPreview.blClosePreview = true;
    desktopprinters().pdffile = file("printed.pdf");
    bool asked = false;
    whileshown([&asked](QWidget& dialog) {
        asked = true;
        auto* ok = dialog.findChild<QPushButton*>("cmdOK");
        if (ok) ok->click();
        else dialog.close();
    });
    auto* print = shown->findChild<QPushButton*>("picBtn(0)");
    ASSERT_NE(print, nullptr);
    QTest::mouseClick(print, Qt::LeftButton);
    // The program's wait runs the window's events.
    ui().waitinput();
    EXPECT_TRUE(asked) << "the print set-up was asked";
    EXPECT_FALSE(w.visible);
    EXPECT_EQ(desktopformwindow(w), nullptr) << "the window closed after printing";
    EXPECT_EQ(uis.frmPreview.prints, 1);
    const std::string text = squeezed(pdftext(file("printed.pdf")));
    EXPECT_NE(text.find("Part FLANGE\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace cnc::desktoptest
