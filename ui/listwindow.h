#pragma once
// The text list window: listings are printed into it line by line, it lies over the drawing
// window and goes away at the next key or click on it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/ui.h"

namespace cnc {


class LISTFORM : public Form {
public:
    LISTFORM();
    // Fixed appearance: white fixed-pitch text on dark blue, kept in memory over repaints, a
    // sizable tool-window border without window menu or minimise/maximise, not in the task bar.
    int backcolour = 0x000040;
    int forecolour = 0xFFFFFF;
    std::string fontname = "Courier";
    double fontsize = 9.75;
    bool autoredraw = true;
    bool sizabletoolwindow = true;
    bool controlbox = false, minbutton = false, maxbutton = false;
    bool showintaskbar = false;

    // Place and size in the main window's client area (window-system units).
    double left = 0, top = 0, width = 0, height = 0;
    // What the layout needs of its surroundings; the front end keeps them current.
    double screenwidth = 0, drawingheight = 0;

    // The printed text, one entry a line; it stays until the next listing clears it.
    std::vector<std::string> lines;
    // The shown label follows each line at once: a window shown before its lines are printed
    // (the path status) shows them at the next wait, not the text it was built with.
    void cls() {
        lines.clear();
        printed.caption.clear();
    }
    void print(const std::string& text) {
        printed.caption += (lines.empty() ? "" : "\n") + text;
        lines.push_back(text);
    }
    // The printed lines as the front end shows them, over the whole window.
    LabelControl printed;
    std::vector<Control*> controls() override;

    void listformexit();
    void keyup(int key);
    void mousedown(int button);
    void mousemove();
    // A key or click (or a closed window) hides it; an action runs on it.
    bool acceptanswer(const Answer& a) override;
};

// The one list window, loaded on first use and only hidden afterwards.
LISTFORM& listform();

// Strip modes: at the top (2) or moved down to a fifth of the drawing window's height (1).
void setlistmode();
void positionlistform();


// Lists `qntext` as one line and counts it.
void listline();
// Prints `qntext` as one line of the list window.
void listprint();
// The list window over the whole drawing window.
void showlistfull();
// The list window as a strip at the top of the drawing window.
void showlistform();
// Length in bytes of the text in the language's ANSI code page (windows-1252, GBK for Chinese).
int16_t ansilength(const std::string& text);

}  // namespace cnc
