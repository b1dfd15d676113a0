#pragma once
// A whole generator run on a small drawing: the demo data in a scratch folder, a control file of
// the test's own, entities added by hand and the moves the builder was handed.
#include <cmath>
#include <filesystem>

#include "ncfixture.h"
#include "paths/paths.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"

namespace cnc {

struct runmove {
    int16_t kind = 0, number = 0;
    std::string word;
    vector2 from, by, centre;
    vector2 to() const { return {from.x + by.x, from.y + by.y}; }
};

class GeneratorRun : public NcFolder {
protected:
    std::vector<runmove> moves;

    void SetUp() override {
        NcFolder::SetUp();
        const std::string source = sourcefolder();
        for (const char* name : {"SETUP.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT"})
            std::filesystem::copy_file(source + "/demo/" + name, root + name);
        readsetup();
        core.entitycapacity = 3000;
        core.pathcapacity = core.blockcapacity = core.bevelcapacity = 200;
        core.dimcapacity = core.pointcapacity = core.workarraycapacity = 200;
        core.slotcount = 30;
        core.capacitiesset = 1;
        cleardrawing();
        core.noplot = 1;
        core.cadmode = 1;
        pth.holeavoid = 0;
        pth.prepierce = 0;
        nc.usesequence = 0;
        nc.batchoutput = 1;
        nc.ncfolder = root;
        // The program always has a working folder; the save dialog checks it before it opens.
        core.workdir = root;
        core.DWG1.partname = "PART";
        core.DWG1.material = "MILD STEEL";
        core.DWG1.thickness = 10;
        nc.buildobserver = [this](int16_t step) {
            if (step != 3) return;
            moves.push_back({nc.movekind, nc.motionnumber, nc.motionword, nc.ncposition, core.preg, {nc.ncposition.x + core.qreg.x, nc.ncposition.y + core.qreg.y}});
        };
    }

    static int16_t add(int16_t kind, float x1, float y1, float x2 = 0, float y2 = 0, float xc = 0, float yc = 0, const std::string& layer = {}) {
        entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
        e = entityrecord{};
        e.kind = kind;
        e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2, e.xc = xc, e.yc = yc;
        e.layer = layer;
        return core.DWG1.NLS;
    }
    static int16_t line(float x1, float y1, float x2, float y2) { return add(1, x1, y1, x2, y2); }
    // A full circle as one arc, anticlockwise from its rightmost point.
    static int16_t circle(float xc, float yc, float r, const std::string& layer = {}) {
        return add(2, xc + r, yc, xc + r, yc, xc, yc, layer);
    }
    // Entities first..last linked in order as path `path` with `process`; closed when asked.
    static void chain(int16_t first, int16_t last, int16_t path, int16_t process, bool closed = false) {
        for (int16_t k = first; k <= last; ++k) {
            entityrecord& e = core.DWG1.entities[k];
            e.path = path;
            e.next = k < last ? static_cast<int16_t>(k + 1) : (closed ? first : 0);
            e.prev = k > first ? static_cast<int16_t>(k - 1) : (closed ? last : 0);
        }
        core.DWG1.paths[path] = pathrecord{};
        core.DWG1.paths[path].process = process;
        core.DWG1.paths[path].pathkind = 2;
        core.DWG1.pathcount = std::max(core.DWG1.pathcount, path);
    }

    void generate() {
        headlessui().queue(Answer::ok());  // the program number as offered
        generatenc();
    }
    std::vector<std::string> program() { return lines("PART.NC"); }

    std::vector<runmove> cuts() const {
        std::vector<runmove> out;
        for (const runmove& m : moves)
            if ((m.kind == 2 || m.kind == 5) && m.number >= 1 && m.number <= 3 && m.word == "G") out.push_back(m);
        return out;
    }
    std::vector<runmove> rapids() const {
        std::vector<runmove> out;
        for (const runmove& m : moves)
            if (m.kind == 2 && m.number == 0 && m.word == "G") out.push_back(m);
        return out;
    }
    // Lines of the program that are no moves and no feed words.
    std::vector<std::string> functions() {
        std::vector<std::string> out;
        for (const std::string& l : program()) {
            if (l.empty()) continue;
            const bool move = l[0] == 'X' || l[0] == 'Y' || l[0] == 'F' ||
                              ((l.rfind("G0", 0) == 0 || l.rfind("G1", 0) == 0 || l.rfind("G2", 0) == 0 || l.rfind("G3", 0) == 0) &&
                               l.find_first_of("XY", 1) != std::string::npos);
            if (!move) out.push_back(l);
        }
        return out;
    }
    int count(const std::string& line) {
        const auto p = program();
        return static_cast<int>(std::count(p.begin(), p.end(), line));
    }
};

}  // namespace cnc
