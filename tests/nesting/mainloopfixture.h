#pragma once
// The nest main loop driven headless: command pairs and drawing-window events (button down,
// drag, up, Delete, double click, F8) are queued and the event pump hands them over while the
// loop waits; with the queue used up the loop leaves nesting.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/plotarea.h"
#include "nctools/ncprogram.h"
#include "nesting/loop/mainloop.h"
#include "nesting/plates/nestedit.h"
#include "nesting/dialogs/nestjob.h"
#include "nesting/plates/nestlists.h"
#include "nesting/shell/nestmenus.h"
#include "nesting/engine/nestrun.h"
#include "nesting/shell/neststartup.h"
#include "nesting/plates/platestore.h"
#include "nestfixture.h"
#include "platform/headless/headless.h"
#include "config/settings.h"
#include "config/setup.h"
#include "nc/ncstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/files/filesstate.h"
#include "ui/uistate.h"
#include "tests/support/neststates.h"

namespace cnc {

class MainLoop : public PartStore {
protected:
    std::string root;
    Ui::InputHandler keptinputhandler = nullptr;
    void SetUp() override {
        PartStore::SetUp();
        char pattern[] = "/tmp/cncmainloopXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = std::string(pattern) + "/";
        core.homedir = core.workdir = root;
        headlessui().reset();
        ui().cancelclose();
        Form_Load();
        keptinputhandler = ui().inputhandler();
        ui().setinputhandler(plotareaevent);
        loadnestmenus();
        initnestarrays(0);
        gfx.PLOTAREA.enabled = false;
        core.nestmode = 1;
        nest.exititem = 13;
        nest.curnest.platelength = 300;
        nest.curnest.platewidth = 200;
        nest.partspacing = 5;
        eng.plateseparation = 0;
        settings.collisioncheck = 0;
        settings.pauseatnewplate = 0;
        // A remembered order: the resequence after each nesting asks nothing.
        filesroom.resequencemethod = 1;
    }
    void TearDown() override {
        // What the loop showed and asked, to see where a failed script went astray.
        if (HasFailure())
            for (const std::string& line : headlessui().log()) std::printf("  | %s\n", line.c_str());
        if (keptsettings) {
            settings = *keptsettings;
            nc = *keptnc;
        }
        headlessui().reset();
        ui().cancelclose();
        ui().setinputhandler(keptinputhandler);
        freshneststates();
        core.nestarrays.nplaced = 0;
        core.nestmode = 0;
        gfx.leftdrag = gfx.rightdrag = 0;
        gfx.dragdx = gfx.dragdy = gfx.dragangle = 0;
        settings.collisioncheck = 0;
        nctools.chainmode = 0;
        std::filesystem::remove_all(root);
    }
    // The demo folder as a user's working folder: its machine set up, its parts and cut lists
    // beside each other, NC programs written there too.
    void demofolder() {
        keptsettings = std::make_unique<settingsstate>(settings);
        keptnc = std::make_unique<ncstate>(nc);
        const char* tree = std::getenv("CNC_SOURCE");
        const std::filesystem::path source =
            std::filesystem::path(tree ? tree : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string()) / "demo";
        for (const auto& entry : std::filesystem::directory_iterator(source))
            if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), root + entry.path().filename().string());
        readsetup();
        settings.nestdatabase = 0;
        settings.collisioncheck = 0;
        settings.pauseatnewplate = 0;
        settings.outputfiletype = 0;
        nc.ncfolder = root;
    }
    std::unique_ptr<settingsstate> keptsettings;
    std::unique_ptr<ncstate> keptnc;

    int rect(float w, float h, int16_t copies) {
        const int p = addpart({polygon({{0, 0}, {w, 0}, {w, h}, {0, h}})});
        parttablerecord& t = nest.parttable;
        const std::size_t r = static_cast<std::size_t>(p);
        t.nreq[r] = copies;
        t.priority[r] = 5;
        t.rotoption[r] = 0;
        t.shapeclass[r] = 1;
        t.netarea[r] = t.outarea[r] = w * h;
        t.cgx[r] = t.refx[r];
        t.cgy[r] = t.refy[r];
        t.partfile[r] = "P" + std::to_string(p) + ".DXF";
        return p;
    }

    // The script: each step checks what the command before it left, then posts the next
    // command or queues the next events. Steps run one at a time while the loop waits.
    std::vector<std::function<void()>> steps;
    std::size_t at = 0;
    // Parts of the cut list, loaded once the loop waits: the entry's fresh start empties the nest.
    std::function<void()> parts;
    void next() {
        if (at == 0 && parts) parts();
        if (at >= steps.size()) return;
        EXPECT_EQ(nest.mainidle, 1) << "step " << at << " ran inside a command";
        steps[at++]();
        headlessui().queue(Answer::inwait([this] { next(); }));
    }
    void run() {
        at = 0;
        headlessui().queue(Answer::inwait([this] { next(); }));
        mainloop();
    }
    static void post(int16_t menu, int16_t item) { menuselect(menu, item); }
    static void queue(const Answer& a) { headlessui().queue(a); }

    // Pixel of a drawing point in the view the loop shows now.
    static std::pair<double, double> pixel(float x, float y) {
        return {(x - core.viewwindow[0]) * gfx.xscale, (core.viewwindow[3] - y) * gfx.yscale};
    }
    static vector2 centre(int k) {
        const nestplacementarrays& a = core.nestarrays;
        return {(a.xmin[k] + a.xmax[k]) / 2, (a.ymin[k] + a.ymax[k]) / 2};
    }
    // A drag of placement k by whole pixels with the given button (1 left, 2 right).
    static void drag(int k, int dxpixels, int dypixels, int button) {
        const vector2 c = centre(k);
        const auto [px, py] = pixel(c.x, c.y);
        queue(Answer::press(px, py, button));
        queue(Answer::move(px + dxpixels, py + dypixels, button));
        queue(Answer::release(px + dxpixels, py + dypixels, button));
    }
    static int asked(const std::string& text) {
        int n = 0;
        for (const std::string& line : headlessui().log()) n += line.find(text) != std::string::npos;
        return n;
    }
    static bool apart(int i, int j) {
        const nestplacementarrays& a = core.nestarrays;
        return a.xmin[i] >= a.xmax[j] || a.xmin[j] >= a.xmax[i] || a.ymin[i] >= a.ymax[j] || a.ymin[j] >= a.ymax[i];
    }
};

}  // namespace cnc
