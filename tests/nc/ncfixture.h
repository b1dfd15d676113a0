#pragma once
// The settings tests' scratch program folder, used for NC output: a control file is written
// into it, the NC program is written there, and its lines are read back.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../config/configfixture.h"
#include "config/config.h"
#include "core/core.h"
#include "nc/nc.h"
#include "platform/headless/headless.h"
#include "ui/ui.h"
#include "config/configstate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

class NcFolder : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        std::tm date{};
        date.tm_year = 2024 - 1900;
        date.tm_mon = 0;
        date.tm_mday = 15;
        fakeclock().date = date;
    }

    // Lines of a file written with CR LF endings; a line end of any other kind fails the test.
    std::vector<std::string> lines(const std::string& name) const {
        std::vector<std::string> out;
        const std::string text = read(name);
        std::size_t p = 0;
        while (p < text.size()) {
            const std::size_t e = text.find("\r\n", p);
            EXPECT_NE(e, std::string::npos) << "line without CR LF in " << name;
            if (e == std::string::npos) break;
            out.push_back(text.substr(p, e - p));
            p = e + 2;
        }
        return out;
    }
    // Files of the folder: a temporary file left behind shows here.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A machine of the given type with `control` as its CONTROL.DAT; the control file is read.
    void machine(int16_t type, const std::string& control) {
        write("CONTROL.DAT", control);
        settings.currentcontrol = type;
        settings.controlfilename = "CONTROL.DAT";
        nc.controlfileloaded = 0;
        readcontrolfile();
    }
    // Opens `name` for output the way the generator does (NC output on, Build step 1).
    void open(const std::string& name = "PART.NC") {
        nc.ncoutputfile = root + name;
        nc.ncoutputactive = 1;
        buildnc(1);
    }
    void function(const std::string& name) {
        nc.ncfunction = name;
        ncoutputstep(2);
    }
    void close() { buildnc(5); }

    // Opens an NC file that gets no head: the lines a test writes are all the file holds.
    void bareopen() {
        cfg.noprogramhead = 1;
        settings.nccomments = 0;
        cfg.nounitsmodes = 1;
        open();
    }
    // Closes the file and gives its lines.
    std::vector<std::string> written() {
        close();
        return lines("PART.NC");
    }
    // The lines one call writes into a bare file.
    template <class F>
    std::vector<std::string> linesof(F&& f) {
        bareopen();
        f();
        return written();
    }
    static void put(const std::string& text) {
        uis.strreg2 = text;
        ncoutputstep(4);
    }
};

}  // namespace cnc
