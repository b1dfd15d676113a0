#include "ui/help.h"

#include <algorithm>
#include <cmath>

#include "core/filenames.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/title.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Context topics the help file carries.
constexpr int16_t contexttopics[] = {2, 4, 10, 2000, 5100, 5200, 5400, 5500, 5700, 5800, 5900, 6000};

// Where a viewer for the help file can be had.
constexpr const char* viewerpage = "https://packages.debian.org/search?keywords=chm";
constexpr const char* viewerpage2 = "https://www.debian.org/distrib/packages";

std::string namebuffer(const std::string& name) {
    std::string buffer = name.substr(0, 98);
    buffer += '\0';
    buffer.resize(99, ' ');
    return buffer;
}

}  // namespace

void showhelp(int16_t topic, int32_t) {
    const std::string path = core.homedir + "Korvane Help.chm";
    if (!fileexists(path)) {
        ui().messagebox(uis.msgtext(178, 1) + path + "\n" + uis.msgtext(178, 2), 64, uis.msgtext(178, 3));
        return;
    }
    const bool known = topic == 0 || std::find(std::begin(contexttopics), std::end(contexttopics), topic) != std::end(contexttopics);
    if (!known) return;
    // The desktop's viewer opens the file; a context topic opens it at its start.
    if (ui().opendocument(path)) return;
    ui().messagebox(uis.msgtext(178, 4) + "\n\n" + uis.msgtext(178, 5) + "\n" + uis.msgtext(178, 6) + "\n" + viewerpage + "\n" +
                        uis.msgtext(178, 7) + "\n" + viewerpage2,
                    16, "NO HELP AVAILABLE");
}

void clsLocale::Refresh() {
    languageenglish_ = namebuffer(ui().languagename());
    countryenglish_ = namebuffer(ui().countryname());
    country_ = namebuffer(ui().localcountryname());
    language_ = namebuffer(ui().locallanguagename());
}

int32_t wheelproc(int32_t window, uint32_t message, uint32_t wparam, int32_t lparam) {
    if (message == WM_MOUSEACTIVATE) return 0;
    if (message != WM_MOUSEWHEEL) return uis.previouswindowproc ? uis.previouswindowproc(window, message, wparam, lparam) : 0;
    if (window != drawingwindowhandle) return 0;
    try {
        bool changed = false;
        if (wparam == 0xFF880000u) {
            if (core.viewscale < 1e7f) {
                core.viewscale = static_cast<float>(core.viewscale * 1.5);
                changed = true;
            }
        } else if (wparam == 0x00780000u) {
            if (core.viewscale > 1e-7f) {
                core.viewscale = static_cast<float>(core.viewscale / 1.5);
                changed = true;
            }
        }
        if (!changed) return 0;
        const double px = static_cast<int16_t>(lparam & 0xFFFF), py = static_cast<int16_t>((lparam >> 16) & 0xFFFF);
        const double sx = std::fabs(gfx.xscale) < 1e-9f ? 1.0 : gfx.xscale, sy = std::fabs(gfx.yscale) < 1e-9f ? 1.0 : gfx.yscale;
        core.viewcentre.x = static_cast<float>(core.viewcentre.x + (core.viewwindow[0] + px / sx - core.viewcentre.x) * 0.25);
        core.viewcentre.y = static_cast<float>(core.viewcentre.y + (core.viewwindow[3] - py / sy - core.viewcentre.y) * 0.25);
        setviewwindow();
        setplotwindow();
        replot();
    } catch (const ProgramEnd&) {
        throw;
    } catch (const ProgramRestart&) {
        throw;
    } catch (const std::exception&) {
        // A failed redraw leaves the new scale; the next redraw shows it.
    }
    return 0;
}

void wheelnotch(const InputEvent& e) {
    if ((e.delta > 0 && uis.wheelremainder < 0) || (e.delta < 0 && uis.wheelremainder > 0)) uis.wheelremainder = 0;
    int sum = uis.wheelremainder + e.delta;
    uint32_t keys = 0;
    if (e.buttons & 1) keys |= 0x0001;
    if (e.buttons & 2) keys |= 0x0002;
    if (e.buttons & 4) keys |= 0x0010;
    if (e.shift & 1) keys |= 0x0004;
    if (e.shift & 2) keys |= 0x0008;
    if (e.shift & 4) keys |= 0x0020;  // Alt: no wheel zoom either
    const int32_t window = e.target.empty() ? drawingwindowhandle : 0;
    const int32_t position = static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(e.y))) << 16) |
                                                  static_cast<uint16_t>(static_cast<int16_t>(e.x)));
    while (std::abs(sum) >= 120) {
        const int notch = sum > 0 ? 120 : -120;
        sum -= notch;
        const uint32_t wparam = (static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(notch))) << 16) | keys;
        wheelproc(window, WM_MOUSEWHEEL, wparam, position);
    }
    uis.wheelremainder = static_cast<int16_t>(sum);
}

}  // namespace cnc
