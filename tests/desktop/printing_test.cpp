// Printing on the desktop: documents written as PDF files through the toolkit, read back with
// the system's PDF text tool.
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/drawing.h"
#include "desktopfixture.h"
#include "nesting/printnest.h"
#include "platform/desktop/desktopprint.h"
#include "platform/headless/headlessprint.h"
#include "ui/printlayout.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc::desktoptest {
namespace {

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
        releaseprinter();
        desktopprinters().pdffile.clear();
        std::filesystem::remove_all(folder);
    }
    std::string file(const std::string& name) { return (folder / name).string(); }
    std::filesystem::path folder;
};

TEST_F(PdfPrinting, TheCuttingListOfThreePlacementsReadsBackFromThePdf) {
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

}  // namespace
}  // namespace cnc::desktoptest
