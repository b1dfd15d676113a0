/*
 * Prints documents drawn in twips, 1440 to the inch, to a CUPS queue or a PDF file, and reads and
 * sets the default queue. The service's open hands back a surface that has not started its
 * document; the first drawing call does that through begin, which fixes paper and orientation and
 * sets the scale. After enddoc the surface takes no more drawing. Each queue lookup fetches the
 * CUPS list again, copies what it needs and frees the list, so nothing is cached between calls.
 */
#include "platform/desktop/desktopprint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>

namespace cnc {

namespace {

// The face of every printed text: installed with the system, so pages look the same on every
// machine.
const char* const printface = "DejaVu Sans";
// Only rotatedtext draws in this face; printtext and textwidth share the one above.
const char* const drawingface = "DejaVu Serif";

// An unknown code gives A4, so callers that must refuse one check it first, as setpapersize does.
QPageSize pagesizeof(int code) {
    switch (code) {
        case PAPER_A3: return QPageSize(QPageSize::A3);
        // ExactMatch keeps the toolkit from swapping in a standard size of nearly the same
        // measure.
        case PAPER_9X11: return QPageSize(QSizeF(9, 11), QPageSize::Inch, QString(), QPageSize::ExactMatch);
        default: return QPageSize(QPageSize::A4);
    }
}

// Pages on a paged device (a PDF writer or a printer), drawn in twips.
class PagedSurface : public PrintSurface {
public:
    PagedSurface(std::unique_ptr<QPagedPaintDevice> device, std::string name) : paged_(std::move(device)) {
        device_ = std::move(name);
        font_.setFamily(QString::fromLatin1(printface));
        // Font pixels are twips here: 200 is the 10 points that points_ starts with, at 20 twips a
        // point.
        font_.setPixelSize(200);
    }
    ~PagedSurface() override {
        if (painter_.isActive()) painter_.end();
    }
    bool ready() const override { return paged_ != nullptr; }
    // A refused code leaves the earlier paper in force. The accepted one is kept in paper_ because
    // begin sets the page size again from it.
    bool setpapersize(int code) override {
        if (code != PAPER_A3 && code != PAPER_A4 && code != PAPER_9X11) return false;
        if (!paged_->setPageSize(pagesizeof(code))) return false;
        paper_ = code;
        return true;
    }
    void setfontsize(double points) override {
        // Sizes go to the nearest half point and not below 1: 10.3 becomes 10.5, a font of 210
        // twips.
        points_ = std::max(1.0, std::round(points * 2) / 2);
        font_.setPixelSize(static_cast<int>(std::lround(points_ * 20)));
    }
    double fontsize() const override { return points_; }
    void printtext(const std::string& s) override {
        if (!begin()) return;
        QFont f = font_;
        f.setItalic(fontitalic);
        f.setBold(fontbold);
        painter_.setFont(f);
        painter_.setPen(QColor(0, 0, 0));
        const QFontMetricsF m(f);
        // The text position is the top of the line while drawText wants the baseline, hence the
        // ascent. The position is not moved on afterwards.
        painter_.drawText(QPointF(textx, texty + m.ascent()), QString::fromStdString(s));
    }
    // Must build its font just as printtext does, or measured and printed widths differ. Measuring
    // does not start the document.
    double textwidth(const std::string& s) const override {
        QFont f = font_;
        f.setItalic(fontitalic);
        f.setBold(fontbold);
        return QFontMetricsF(f).horizontalAdvance(QString::fromStdString(s));
    }
    void rotatedtext(double x, double y, const std::string& s, double points, int tenths) override {
        if (!begin()) return;
        QFont f(QString::fromLatin1(drawingface));
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 20))));
        painter_.save();
        painter_.setFont(f);
        painter_.setPen(QColor(0, 0, 0));
        painter_.translate(x, y);
        // The toolkit turns clockwise for positive angles, so the sign is changed: 900 tenths
        // gives text reading upwards. Here x and y are the start of the baseline, not the top of
        // the line.
        painter_.rotate(-tenths / 10.0);
        painter_.drawText(QPointF(0, 0), QString::fromStdString(s));
        painter_.restore();
    }
    void line(double x1, double y1, double x2, double y2) override {
        if (!begin()) return;
        // Colour modes up to 1 print every line black; above that pencolour is read as 0xRRGGBB.
        const int c = colourmode <= 1 ? 0 : pencolour;
        QPen pen(QColor((c >> 16) & 255, (c >> 8) & 255, c & 255));
        // One unit of pen width is 10 twips, half a point, and widths below 1 count as 1.
        pen.setWidthF(std::max(1, penwidth) * 10.0);
        pen.setCapStyle(Qt::RoundCap);
        painter_.setPen(pen);
        painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    bool picture(const std::string& path, double x, double y, double w, double h) override {
        QImage image;
        // Loaded before begin, so an unreadable picture does not start a document.
        if (!image.load(QString::fromStdString(path))) return false;
        if (!begin()) return false;
        painter_.drawImage(QRectF(x, y, w, h), image);
        return true;
    }
    // Called before any drawing, this starts the document and then leaves its first page blank,
    // giving a count of 2.
    void newpage() override {
        if (!begin()) return;
        paged_->newPage();
        ++pages_;
    }
    void enddoc() override {
        if (painter_.isActive()) painter_.end();
    }
    int pagecount() const override { return pages_; }

private:
    // Every drawing call passes through here. pages_ stays 0 until the painter has started, so a
    // failed start is tried again at the next call, while a count above 0 without an active
    // painter refuses.
    bool begin() {
        if (painter_.isActive()) return true;
        if (pages_ > 0) return false;  // the document was ended
        paged_->setPageSize(pagesizeof(paper_));
        paged_->setPageOrientation(orientation_ == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        paged_->setPageMargins(QMarginsF(0, 0, 0, 0));
        if (!painter_.begin(paged_.get())) return false;
        // Twips from the paper's corner, whatever the device's resolution.
        const double dpi = paged_->logicalDpiX();
        // At 600 dots an inch the factor is 600/1440, so 1440 twips cover 600 dots, one inch.
        painter_.scale(dpi / 1440.0, paged_->logicalDpiY() / 1440.0);
        painter_.setRenderHint(QPainter::Antialiasing);
        pages_ = 1;
        return true;
    }
    // Declared before the painter, so the device outlives the painter that draws on it.
    std::unique_ptr<QPagedPaintDevice> paged_;
    QPainter painter_;
    QFont font_;
    double points_ = 10;
    int pages_ = 0;
};

}  // namespace

std::unique_ptr<PrintSurface> openpdfsurface(const std::string& path, const std::string& devicename) {
    auto writer = std::make_unique<QPdfWriter>(QString::fromStdString(path));
    // One device dot per twip, which makes the scale in begin 1.
    writer->setResolution(1440);
    writer->setCreator(QStringLiteral("cnc"));
    return std::make_unique<PagedSurface>(std::move(writer), devicename);
}

namespace {

// The server named in the environment now, not the one the library met first.
void freshserver() { cupsSetServer(nullptr); }

}  // namespace

std::vector<std::string> DesktopPrintService::printers() {
    freshserver();
    std::vector<std::string> names;
    cups_dest_t* dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < n; ++i)
        if (!dests[i].instance) names.emplace_back(dests[i].name);
    cupsFreeDests(n, dests);
    return names;
}

std::string DesktopPrintService::defaultprinter() {
    freshserver();
    std::string name;
    cups_dest_t* dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < n; ++i)
        if (dests[i].is_default && !dests[i].instance) name = dests[i].name;
    cupsFreeDests(n, dests);
    return name;
}

// The lookup only proves that the queue exists: its entry holds two commas even when every field
// is empty. A bare name is a valid device entry, as just the part before the first comma is read.
bool DesktopPrintService::setdefaultprinter(const std::string& name) { return !portentry(name).empty() && writedeviceentry(name); }

std::string DesktopPrintService::portentry(const std::string& name) {
    freshserver();
    cups_dest_t* dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::string entry;
    if (cups_dest_t* d = cupsGetDest(name.c_str(), nullptr, n, dests)) {
        // The queue's model stands for the driver and its device for the port; a comma in
        // either would shift the fields that follow.
        auto field = [d](const char* option) {
            const char* v = cupsGetOption(option, d->num_options, d->options);
            std::string t = v ? v : "";
            for (char& c : t)
                if (c == ',') c = ' ';
            return t;
        };
        std::string driver = field("printer-make-and-model");
        if (driver.empty()) driver = field("printer-info");
        entry = driver + "," + field("device-uri") + "," + field("printer-state");
    }
    cupsFreeDests(n, dests);
    return entry;
}

bool DesktopPrintService::writedeviceentry(const std::string& entry) {
    freshserver();
    // "Office,model,port" selects the queue Office; the rest is ignored.
    const std::string name = entry.substr(0, entry.find(','));
    cups_dest_t* dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    bool found = false;
    for (int i = 0; i < n; ++i) {
        const bool me = !dests[i].instance && name == dests[i].name;
        found = found || me;
        dests[i].is_default = me ? 1 : 0;
    }
    // For an unknown name the loop has cleared every default mark, but only in this local list;
    // testing found first keeps that from being saved.
    const bool ok = found && cupsSetDests2(CUPS_HTTP_DEFAULT, n, dests) == 0;
    cupsFreeDests(n, dests);
    // No options file of the user's to keep it in: the server's own default.
    return ok || (found && setspoolerdefault(name));
}

bool DesktopPrintService::setspoolerdefault(const std::string& name) {
    freshserver();
    if (name.empty()) return false;
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_SET_DEFAULT);
    char uri[1024];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s", name.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    // cupsDoRequest frees the request itself, so only the answer is deleted here.
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
}

bool DesktopPrintService::profiledefaults() {
    // The user's options file holds the default; without a home to keep it the server does.
    if (::geteuid() == 0) return true;
    const char* home = std::getenv("HOME");
    return home != nullptr && *home != '\0' && ::access(home, W_OK) == 0;
}

std::unique_ptr<PrintSurface> DesktopPrintService::open(const std::string& name) {
    // A named PDF file wins over any printer; the name then only labels the surface.
    if (!pdffile.empty()) return openpdfsurface(pdffile, name.empty() ? std::string("PDF") : name);
    const std::string chosen = name.empty() ? defaultprinter() : name;
    if (chosen.empty()) return nullptr;
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(chosen));
    if (info.isNull()) return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // Puts the origin at the paper's corner instead of the printable area's, as begin's twips
    // expect.
    printer->setFullPage(true);
    if (!printer->isValid()) return nullptr;
    return std::make_unique<PagedSurface>(std::move(printer), chosen);
}

DesktopPrintService& desktopprinters() {
    // One shared instance, so a pdffile set on it holds for every later open.
    static DesktopPrintService instance;
    return instance;
}

}  // namespace cnc
