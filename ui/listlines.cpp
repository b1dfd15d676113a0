#include <iconv.h>

#include <cerrno>

#include "core/angles.h"
#include "core/registers.h"
#include "ui/analyse.h"
#include "ui/listwindow.h"
#include "ui/msgtable.h"
#include "core/corestate.h"
#include "ui/uistate.h"

namespace cnc {

void listline() {
    uis.listinuse = 1;
    listprint();
    ++uis.listlines;
}

void listprint() { listform().print(core.qntext); }

namespace {

// The window's surroundings as the window system reports them now.
void takemetrics(LISTFORM& f) {
    const WindowMetrics m = ui().windowmetrics();
    f.screenwidth = m.screenwidth;
    f.drawingheight = m.drawingheight;
}

// The code page a Windows system of the language in use would convert to.
const char* ansicodepage() {
    std::string language = uis.localelanguage;
    if (uis.languageindex >= 0 && uis.languageindex < static_cast<int>(uis.languagefiles.size()))
        language = uis.languagefiles[static_cast<std::size_t>(uis.languageindex)];
    return uppertext(language).find("CHINESE") != std::string::npos ? "GBK" : "WINDOWS-1252";
}

}  // namespace

void showlistfull() {
    LISTFORM& f = listform();
    takemetrics(f);
    uis.listmode = 0;
    f.cls();
    f.left = 0;
    f.top = 0;
    f.width = 0.99 * f.screenwidth;
    f.height = f.drawingheight - f.top;
}

void showlistform() {
    LISTFORM& f = listform();
    takemetrics(f);
    uis.listmode = 2;
    f.cls();
    f.left = 0;
    if (uis.listheight < core.tolerance) uis.listheight = 0.225f;
    f.width = 0.99 * f.screenwidth;
    f.height = uis.listheight * f.drawingheight;
    setlistmode();
}

int16_t ansilength(const std::string& text) {
    iconv_t cd = iconv_open(ansicodepage(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return static_cast<int16_t>(std::min<std::size_t>(text.size(), 32767));
    std::size_t total = 0;
    char* in = const_cast<char*>(text.data());
    std::size_t inleft = text.size();
    char buf[256];
    while (inleft > 0) {
        char* out = buf;
        std::size_t outleft = sizeof buf;
        if (iconv(cd, &in, &inleft, &out, &outleft) == static_cast<std::size_t>(-1)) {
            total += sizeof buf - outleft;
            if (errno == E2BIG) continue;
            // A character the code page lacks becomes "?", one byte, as the system converter does;
            // a broken UTF-8 byte counts as one.
            ++total;
            std::size_t skip = 1;
            const unsigned char lead = static_cast<unsigned char>(*in);
            if (lead >= 0xF0) skip = 4;
            else if (lead >= 0xE0) skip = 3;
            else if (lead >= 0xC0) skip = 2;
            if (skip > inleft) skip = inleft;
            in += skip;
            inleft -= skip;
            continue;
        }
        total += sizeof buf - outleft;
    }
    iconv_close(cd);
    return static_cast<int16_t>(std::min<std::size_t>(total, 32767));
}

}  // namespace cnc
