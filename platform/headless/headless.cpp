/*
 * Stands in for a user and a screen: questions, waits, popups, file choices and modal forms take
 * their answers from the front of one script queue, and what would have been shown goes to a text
 * log. Both are shared by the whole instance, so answers must be queued in the order the program
 * will ask. Drawing takes a second path: the recording canvas appends each call to a list, which
 * is later turned into an SVG text, or into a bitmap by replaying its points and lines.
 * installheadless() has to run before the program reaches the user interface, printers or clock
 * through the platform, as it registers the process-wide instances there.
 */
#include "platform/headless/headless.h"
#include "platform/idle.h"
#include "platform/headless/headlessprint.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>

namespace cnc {

namespace {
// The platform sits below the subsystems' number family, so its few number texts are written
// here, as locale-independently.
std::string wholetext(long long v) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion always fits.
    // to_chars writes no terminator, hence the string built from the two pointers.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace

// Takes the oldest answer off the queue. On an empty script it returns false and leaves `a`
// untouched, and each caller then picks its own fallback.
bool HeadlessUi::next(Answer& a) {
    if (script_.empty()) return false;
    a = script_.front();
    script_.pop_front();
    return true;
}

bool HeadlessUi::logged(const std::string& fragment) const {
    for (const auto& line : log_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

// Brings the session back to the values the header gives its members, so a default changed there
// must be changed here too. The fake clock is a separate object and keeps its time.
void HeadlessUi::reset() {
    headlessprinters().reset();
    script_.clear();
    log_.clear();
    usermsg.clear();
    supportmsg.clear();
    usermsgvisible = supportmsgvisible = false;
    usermsgback = -1;
    causes.clear();
    caption_.clear();
    clipboard_.clear();
    pumps = 0;
    localename = "English";
    specialfolders.clear();
    metrics = WindowMetrics{15360, 11520, 15360, 11520, 0, 15360, 11520, false};
    closerequested_ = false;
    toolbarvisible_ = true;
    popuppreselected_ = 0;
    inputhandler_ = nullptr;
    localcountry = "United States";
    documentviewer = true;
    opened.clear();
}

bool HeadlessUi::opendocument(const std::string& path) {
    // Logged before the viewer is checked, so a refused document still leaves an OPEN line, while
    // `opened` holds just the accepted ones.
    log_.push_back("OPEN " + path);
    if (!documentviewer) return false;
    opened.push_back(path);
    return true;
}

void HeadlessUi::showmessageline(MessageLine line, const std::string& text, bool visible, int backcolour, int) {
    if (line == MessageLine::User) {
        usermsg = text;
        usermsgvisible = visible;
        usermsgback = backcolour;
    } else {
        supportmsg = text;
        supportmsgvisible = visible;
    }
    // The stored text and visibility change on every call, but hiding a line or showing an empty
    // one adds nothing to the log.
    if (visible && !text.empty())
        log_.push_back(std::string(line == MessageLine::User ? "MSGLINE user: " : "MSGLINE support: ") + text);
}

int HeadlessUi::messagebox(const std::string& text, int style, const std::string&) {
    log_.push_back("MSGBOX " + wholetext(style) + ": " + text);
    // The low three bits of the style select the set of buttons: a style of 52 gives 52 & 7 = 4.
    int buttons = style & 7;
    Answer a;
    // Looks at the front of the queue itself instead of calling next(), so an answer meant for a
    // later question is not used up by a plain notice.
    if (buttons == MB_OK) {
        // An acknowledgement consumes a scripted Ok only when one is queued for it.
        if (!script_.empty() && script_.front().kind == Answer::Kind::Ok) script_.pop_front();
        return IDOK;
    }
    if (!next(a)) return unattendedanswer(style);
    // Retry (answer 4) is the Retry/Cancel box's Yes or Ok.
    if (buttons == 5) return a.kind == Answer::Kind::Yes || a.kind == Answer::Kind::Ok ? 4 : IDCANCEL;
    switch (a.kind) {
        case Answer::Kind::Yes: return IDYES;
        case Answer::Kind::No: return IDNO;
        case Answer::Kind::Ok: return IDOK;
        // A Yes/No box has no Cancel to return, so an answer of another kind, such as Cancel or a
        // key, counts as No there and as Cancel elsewhere.
        default: return (buttons == MB_YESNO) ? IDNO : IDCANCEL;
    }
}

int HeadlessUi::popupmenu(const std::string& title, const std::vector<std::string>& items, const std::vector<bool>& enabled,
                          const std::vector<bool>& shown) {
    std::string line = "POPUP " + title + ":";
    for (std::size_t i = 0; i < items.size(); ++i) line += (i ? "|" : " ") + items[i];
    Answer a;
    // Items count from 1, and 0 means nothing was chosen.
    int choice = 0;
    if (next(a)) {
        // Enter (or Ok) takes the item the popup opened with selected.
        const bool enter = a.kind == Answer::Kind::Ok || (a.kind == Answer::Kind::Key && a.key == 13);
        const int wanted = a.kind == Answer::Kind::Choice ? a.choice : enter ? popuppreselected_ : 0;
        // With `wanted` at 0 this wraps to a huge index. It is harmless only because the range
        // test below comes first and stops the evaluation. An empty `enabled` or `shown` allows
        // every item; otherwise it needs one flag per item. Choice 2 of three items reads
        // enabled[1], and if that is false the result stays 0.
        const auto at = static_cast<std::size_t>(wanted - 1);
        if (wanted >= 1 && wanted <= static_cast<int>(items.size()) && (enabled.empty() || enabled[at]) && (shown.empty() || shown[at]))
            choice = wanted;
    }
    log_.push_back(line + " -> " + wholetext(choice));
    return choice;
}

bool HeadlessUi::showmodal(Form& form) {
    log_.push_back("FORM " + form.formname);
    // Cleared before loading, so that a form shown a second time does not report the cancel of its
    // first showing.
    form.cancelled = false;
    form.visible = true;
    // Loading comes before the answer is applied, so that the answer acts on filled controls and
    // is not overwritten by them.
    form.load();
    noteformloaded(form);
    Answer a;
    bool answered = false;
    // The close request is tested first: once the program is closing, the form is cancelled and
    // the script keeps its answers.
    if (!closerequested() && next(a)) {
        if (a.kind == Answer::Kind::Event && a.event.kind == InputEvent::Kind::Close) {
            // `answered` stays false here, so the close also takes the cancel path below.
            requestclose();
        } else if (a.kind == Answer::Kind::Action && a.action) {
            a.action(form);
            answered = true;
        } else {
            // An answer the form rejects has already left the queue; the form is then cancelled
            // rather than offered the next one.
            answered = form.acceptanswer(a);
        }
    }
    if (!answered) {
        // Nobody answered: the dialog is closed, which every form treats as its cancel path.
        Answer c = Answer::cancel();
        // A form that accepts the Cancel answer must set `cancelled` itself, since the return
        // value is read from that flag. The flag is set here just for a form that rejects it.
        if (!form.acceptanswer(c)) form.cancelled = true;
    }
    // The form is hidden but not unloaded, so it stays in the register of loaded forms until it is
    // unloaded by name or destroyed.
    form.visible = false;
    return !form.cancelled;
}

void HeadlessUi::showform(Form& form) {
    log_.push_back("SHOW " + form.formname);
    form.visible = true;
}

void HeadlessUi::hideform(Form& form) { form.visible = false; }

InputEvent HeadlessUi::waitinput() {
    Answer a;
    InputEvent e;
    // An exhausted script yields Escape (27), which lets a loop waiting for input end instead of
    // spinning.
    if (!next(a)) {
        e.kind = InputEvent::Kind::Key;
        e.key = 27;
        return e;
    }
    if (a.kind == Answer::Kind::Event) {
        // The close is noted for the whole session, and the event is still handed to the caller.
        if (a.event.kind == InputEvent::Kind::Close) requestclose();
        return a.event;
    }
    // A scripted action during a wait stands for a press outside the drawing window (a toolbar
    // button); the wait sees no event of its own.
    if (a.kind == Answer::Kind::Action && a.action && a.text == Answer::waitmark) {
        // An action needs a form to act on, so it gets an empty one that is never registered.
        Form none;
        a.action(none);
        return e;
    }
    if (a.kind == Answer::Kind::Click || a.kind == Answer::Kind::Point) {
        e.kind = InputEvent::Kind::Click;
        e.x = a.x;
        e.y = a.y;
        e.button = a.button;
    } else if (a.kind == Answer::Kind::Key) {
        e.kind = InputEvent::Kind::Key;
        e.key = a.key;
    } else {
        e.kind = InputEvent::Kind::Key;
        // Answers meant for dialogs still end a wait: Cancel becomes Escape (27), and the others
        // left over, such as Ok or Yes, become Enter (13).
        e.key = (a.kind == Answer::Kind::Cancel) ? 27 : 13;
    }
    return e;
}

void HeadlessUi::unanswered(const std::string& what) { log_.push_back("(" + what + " needs an operator: answered Escape)"); }

InputEvent HeadlessUi::pollinput() {
    if (script_.empty()) return InputEvent{};
    // Only peeks at the front. Kinds other than these three stay queued, so a poll in a drawing
    // loop cannot swallow the answer of a dialog that opens later.
    const Answer& a = script_.front();
    if (a.kind != Answer::Kind::Key && a.kind != Answer::Kind::Click && a.kind != Answer::Kind::Event) return InputEvent{};
    return waitinput();
}

void HeadlessUi::setcaption(const std::string& caption) {
    caption_ = caption;
    log_.push_back("CAPTION: " + caption);
}

void HeadlessUi::setclipboardtext(const std::string& text) {
    clipboard_ = text;
    log_.push_back("CLIPBOARD: " + text);
}

std::string HeadlessUi::choosefile(const std::string& title, const std::string&, const std::string& folder, bool save,
                                   const std::string& proposed) {
    log_.push_back(std::string(save ? "SAVEFILE " : "OPENFILE ") + title + (proposed.empty() ? std::string() : " [" + proposed + "]"));
    Answer a;
    if (!next(a)) return std::string();
    if (a.kind == Answer::Kind::Text) return a.text;
    // The two parts are joined without a separator, so `folder` must end in one: "jobs/" and
    // "A.txt" give "jobs/A.txt". An Ok without a proposed name falls through to the empty string,
    // which stands for no choice.
    if (a.kind == Answer::Kind::Ok && !proposed.empty()) return folder + proposed;
    return std::string();
}

std::string HeadlessUi::choosefolder(const std::string& title, const std::string&) {
    log_.push_back("FOLDER " + title);
    Answer a;
    // The front answer is consumed even when it is not a text, and the result is then empty as for
    // a cancelled dialog.
    if (next(a) && a.kind == Answer::Kind::Text) return a.text;
    return std::string();
}

// Nothing is started: the words are logged, joined by single blanks without quoting, and success
// is reported.
bool HeadlessUi::startprogram(const std::vector<std::string>& argv) {
    std::string line = "START";
    for (const auto& s : argv) line += " " + s;
    log_.push_back(line);
    return true;
}

namespace {

// Writes the lowest byte first, the order bitmap headers use: 54 in four bytes becomes 36 00 00 00
// in hexadecimal. `bytes` must not exceed 4, as a shift by 32 or more is undefined for this type.
void putle(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

bool HeadlessUi::capturewindows(const std::string& path) {
    log_.push_back("CAPTURE " + path);
    Canvas& canvas = drawingcanvas();
    // A canvas of absurd size must not turn a capture into a huge allocation.
    const int w = std::clamp(canvas.width(), 1, 4096);
    const int h = std::clamp(canvas.height(), 1, 4096);
    // At the largest size this is 4096 x 4096 pixels of 4 bytes, 64 MiB. The picture starts white.
    std::vector<uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFFFFFF);
    // Points outside the picture are dropped here, so the line walk below needs no bounds test of
    // its own.
    auto plot = [&](long x, long y, int colour) {
        if (x >= 0 && y >= 0 && x < w && y < h) pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = static_cast<uint32_t>(colour) & 0xFFFFFF;
    };
    // Any other kind of canvas keeps no list of calls, and its capture is a plain white picture.
    if (const auto* recording = dynamic_cast<const RecordingCanvas*>(&canvas)) {
        int colour = 0;
        for (const auto& c : recording->calls()) {
            if (c.op == RecordingCanvas::Call::Op::Pen) colour = c.colour;
            if (c.op == RecordingCanvas::Call::Op::Point) plot(std::lround(c.a), std::lround(c.b), colour);
            if (c.op != RecordingCanvas::Call::Op::Line) continue;
            // The clamp would not catch a NaN, and lround has no specified result for one.
            if (!std::isfinite(c.a) || !std::isfinite(c.b) || !std::isfinite(c.c) || !std::isfinite(c.d)) continue;
            // Lines far outside the picture are clipped to a bounded walk.
            auto clampc = [](double v) { return std::lround(std::clamp(v, -8192.0, 8192.0)); };
            // With both ends within -8192 to 8192, a walk plots at most 16385 points.
            long x0 = clampc(c.a), y0 = clampc(c.b), x1 = clampc(c.c), y1 = clampc(c.d);
            // Bresenham's walk with `dy` kept negative, so one error term serves all directions.
            // From (0,0) to (2,1): dx = 2, dy = -1, err = 1, and the points plotted are (0,0),
            // (1,1) and (2,1).
            long dx = std::labs(x1 - x0), dy = -std::labs(y1 - y0);
            long sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
            for (;;) {
                plot(x0, y0, colour);
                if (x0 == x1 && y0 == y1) break;
                long e2 = 2 * err;
                if (e2 >= dy) err += dy, x0 += sx;
                if (e2 <= dx) err += dx, y0 += sy;
            }
        }
    }
    // Bitmap rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, and (15 + 3) &
    // ~3 = 16.
    const uint32_t rowbytes = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
    const uint32_t imagebytes = rowbytes * static_cast<uint32_t>(h);
    std::string out;
    out.reserve(54 + imagebytes);
    // File header of 14 bytes: the mark, the file size, a reserved zero and the offset of the
    // pixels, 54 = 14 + 40.
    out += "BM";
    putle(out, 54 + imagebytes, 4);
    putle(out, 0, 4);
    putle(out, 54, 4);
    // Information header of 40 bytes: size, width, height, one plane, 24 bits a pixel, no
    // compression, image size, 3780 pixels a metre both ways (about 96 per inch) and no palette.
    // Field order and widths are fixed by the format.
    putle(out, 40, 4);
    putle(out, static_cast<uint32_t>(w), 4);
    putle(out, static_cast<uint32_t>(h), 4);
    putle(out, 1, 2);
    putle(out, 24, 2);
    putle(out, 0, 4);
    putle(out, imagebytes, 4);
    putle(out, 3780, 4);
    putle(out, 3780, 4);
    putle(out, 0, 4);
    putle(out, 0, 4);
    // A positive height in the header means the bottom row is stored first.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
            // The format wants blue, green, red. Colours here hold red in the high byte, so the
            // low byte goes out first.
            out += static_cast<char>(p & 0xFF);
            out += static_cast<char>((p >> 8) & 0xFF);
            out += static_cast<char>((p >> 16) & 0xFF);
        }
        for (uint32_t pad = static_cast<uint32_t>(w) * 3; pad < rowbytes; ++pad) out += '\0';
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

// ---- recording canvas ----

void RecordingCanvas::setpen(int colour, int width, int style) {
    // The pen is remembered as well as recorded: later lines, arcs, points and texts each carry a
    // copy of it, so svg() can draw a call without looking back.
    colour_ = colour;
    width_pen_ = width;
    style_ = style;
    // The values follow the order of Call's fields: operation, a to e, colour, width, style, xor
    // mode, text. A field added in the middle of Call would shift all these lists.
    calls_.push_back(Call{Call::Op::Pen, 0, 0, 0, 0, 0, colour, width, style, xor_, {}});
}
void RecordingCanvas::setbackcolour(int colour) {
    back_ = colour;
    calls_.push_back(Call{Call::Op::Back, 0, 0, 0, 0, 0, colour, 0, 0, xor_, {}});
}
void RecordingCanvas::setxor(bool on) {
    xor_ = on;
    calls_.push_back(Call{Call::Op::Xor, on ? 1.0 : 0.0, 0, 0, 0, 0, colour_, 0, 0, on, {}});
}
void RecordingCanvas::line(double x1, double y1, double x2, double y2) {
    calls_.push_back(Call{Call::Op::Line, x1, y1, x2, y2, 0, colour_, width_pen_, style_, xor_, {}});
}
void RecordingCanvas::arc(double xc, double yc, double r, double a1, double sweep) {
    // Centre in `a` and `b`, radius in `c`, start angle in `d` and sweep in `e`, both in radians;
    // svg() relies on these places.
    calls_.push_back(Call{Call::Op::Arc, xc, yc, r, a1, sweep, colour_, width_pen_, style_, xor_, {}});
}
void RecordingCanvas::point(double x, double y) {
    calls_.push_back(Call{Call::Op::Point, x, y, 0, 0, 0, colour_, width_pen_, style_, xor_, {}});
}
void RecordingCanvas::text(double x, double y, const std::string& s, double angle, double height) {
    // The angle goes to `c` and the height to `d`, the reverse of their use in nothing else than a
    // text call.
    calls_.push_back(Call{Call::Op::Text, x, y, angle, height, 0, colour_, width_pen_, style_, xor_, s});
}
void RecordingCanvas::floodfill(double x, double y, int colour) {
    // The fill colour belongs to this call alone; the pen colour stays as it was.
    calls_.push_back(Call{Call::Op::Fill, x, y, 0, 0, 0, colour, 0, 0, xor_, {}});
}
void RecordingCanvas::floodborder(double x, double y, int colour, int border) {
    calls_.push_back(Call{Call::Op::Fill, x, y, static_cast<double>(border), 0, 0, colour, 0, 0, xor_, {}});
}
bool RecordingCanvas::setpicture(const std::string& path) {
    picture = path;
    return true;
}
void RecordingCanvas::clear() {
    // Clearing is recorded like a drawing call and does not empty the list; reset() does that.
    calls_.push_back(Call{Call::Op::Clear, 0, 0, 0, 0, 0, back_, 0, 0, false, {}});
}
void RecordingCanvas::printpicture() {
    calls_.push_back(Call{Call::Op::Print, 0, 0, 0, 0, 0, back_, 0, 0, false, {}});
}

namespace {
// Six significant digits, as a stream would give them.
std::string n(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
    return std::string(buf, r.ptr);
}
std::string rgb(int colour) {
    // The mask leaves at most six digits, so the count of padding zeros below cannot go negative.
    // 0x00FF converts to "ff", is raised to "FF" and padded to "#0000FF".
    char buf[16] = "#";
    auto r = std::to_chars(buf + 1, buf + sizeof buf, colour & 0xFFFFFF, 16);
    std::string hex(buf + 1, r.ptr);
    for (char& c : hex)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return "#" + std::string(6 - hex.size(), '0') + hex;
}
// One pass over the input, so the ampersand of an inserted entity is not escaped again.
std::string xmlescape(const std::string& s) {
    std::string out;
    for (char ch : s) {
        switch (ch) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += ch;
        }
    }
    return out;
}
}  // namespace

std::string RecordingCanvas::svg() const {
    std::string out;
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n(width()) + "\" height=\"" + n(height()) + "\">\n";
    // The background is a single rectangle beneath everything, so the last Clear decides its
    // colour; white if there was none.
    int back = 0xFFFFFF;
    for (const auto& c : calls_)
        if (c.op == Call::Op::Clear) back = c.colour;
    out += "<rect width=\"100%\" height=\"100%\" fill=\"" + rgb(back) + "\"/>\n";
    for (const auto& c : calls_) {
        std::string stroke = rgb(c.colour);
        switch (c.op) {
            case Call::Op::Line:
                out += "<line x1=\"" + n(c.a) + "\" y1=\"" + n(c.b) + "\" x2=\"" + n(c.c) + "\" y2=\"" + n(c.d) +
                       "\" stroke=\"" + stroke + "\"/>\n";
                break;
            case Call::Op::Arc: {
                // Screen Y runs down, so a counter-clockwise sweep on screen is a negative SVG sweep.
                double r = c.c, a1 = c.d, sw = c.e;
                // A full turn starts and ends at the same point, and SVG draws nothing for such an
                // arc, so it becomes a circle. The small tolerance absorbs rounding in the sweep.
                if (std::fabs(sw) >= 2 * M_PI - 1e-9) {
                    out += "<circle cx=\"" + n(c.a) + "\" cy=\"" + n(c.b) + "\" r=\"" + n(r) + "\" fill=\"none\" stroke=\"" +
                           stroke + "\"/>\n";
                    break;
                }
                // Sines are subtracted because y grows downwards. Centre (50,50), radius 10, start
                // 0 and sweep pi/2 run from (60,50) to (50,40), with both flags 0.
                double x1 = c.a + r * std::cos(a1), y1 = c.b - r * std::sin(a1);
                double x2 = c.a + r * std::cos(a1 + sw), y2 = c.b - r * std::sin(a1 + sw);
                int large = std::fabs(sw) > M_PI ? 1 : 0;
                int sweepflag = sw > 0 ? 0 : 1;
                out += "<path d=\"M " + n(x1) + " " + n(y1) + " A " + n(r) + " " + n(r) + " 0 " + n(large) + " " + n(sweepflag) +
                       " " + n(x2) + " " + n(y2) + "\" fill=\"none\" stroke=\"" + stroke + "\"/>\n";
                break;
            }
            case Call::Op::Point:
                out += "<rect x=\"" + n(c.a) + "\" y=\"" + n(c.b) + "\" width=\"1\" height=\"1\" fill=\"" + stroke + "\"/>\n";
                break;
            case Call::Op::Text:
                // SVG rotates clockwise in degrees, so the angle in radians is converted and
                // negated: pi/2 becomes -90. The turn is about the text's own anchor point.
                out += "<text x=\"" + n(c.a) + "\" y=\"" + n(c.b) + "\" font-size=\"" + n(c.d) + "\" fill=\"" + stroke +
                       "\" transform=\"rotate(" + n(-c.c * 180.0 / M_PI) + " " + n(c.a) + " " + n(c.b) + ")\">" +
                       xmlescape(c.text) + "</text>\n";
                break;
            // Pen, Back, Xor, Fill, Clear and Print calls produce no element of their own.
            default: break;
        }
    }
    out += "</svg>\n";
    return out;
}

bool RecordingCanvas::writesvg(const std::string& path) const {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    f << svg();
    return static_cast<bool>(f);
}

FakeClock::FakeClock() {
    date.tm_year = 126;  // 2026
    // Months count from 0, so the date is 1 January at noon; a fixed start keeps runs repeatable.
    date.tm_mon = 0;
    date.tm_mday = 1;
    date.tm_hour = 12;
}

HeadlessUi& headlessui() {
    // Built on the first call, so it can be used whatever the order in which other static objects
    // are initialised.
    static HeadlessUi instance;
    return instance;
}

FakeClock& fakeclock() {
    static FakeClock instance;
    return instance;
}

HeadlessPrintService& headlessprinters() {
    static HeadlessPrintService instance;
    return instance;
}

// Registers the instances without resetting them: a script or log already present is kept. Idle
// commands are removed.
void installheadless() {
    setui(&headlessui());
    setprintservice(&headlessprinters());
    setclock(&fakeclock());
    setidlecommands(nullptr);
}

}  // namespace cnc
