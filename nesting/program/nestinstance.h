#pragma once
// A folder of part files nested on one strip plate, for the console run and the benchmark: the
// folder's manifest.json (when present) gives the plate width and each file's quantity and
// rotations; the parts are loaded through the part store and the run places them.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "nesting/engine/enginesettings.h"
#include "config/settings.h"
#include "config/programstate.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestrun.h"
#include "nesting/parts/partstore.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc::nestinstance {

struct item {
    std::string file;
    int quantity = 1;
    std::vector<double> rotations{0.0};
    double area = 0;
};

struct instance {
    std::string folder;
    double width = 0, totalarea = 0;
    std::vector<item> items;
};

// The number after "key": in text, from position from; false when the key is missing.
inline bool numberafter(const std::string& text, const std::string& key, std::size_t from, std::size_t to, double& value) {
    const std::size_t k = text.find("\"" + key + "\"", from);
    if (k == std::string::npos || k >= to) return false;
    const std::size_t colon = text.find(':', k);
    if (colon == std::string::npos) return false;
    const std::size_t end = text.find_first_of(",}]\n", colon + 1);
    value = val(text.substr(colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1));
    return true;
}

// The manifest's plate width, total area and items; false when it cannot be read.
inline bool readmanifest(const std::string& path, instance& in) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string t = ss.str();
    if (!numberafter(t, "plate_width", 0, t.size(), in.width)) return false;
    numberafter(t, "total_area", 0, t.size(), in.totalarea);
    std::size_t at = t.find("\"items\"");
    while (at != std::string::npos) {
        const std::size_t k = t.find("\"file\"", at);
        if (k == std::string::npos) break;
        const std::size_t next = std::min(t.find("\"file\"", k + 6), t.size());
        const std::size_t q1 = t.find('"', t.find(':', k) + 1), q2 = t.find('"', q1 + 1);
        if (q1 == std::string::npos || q2 == std::string::npos) return false;
        item it;
        it.file = t.substr(q1 + 1, q2 - q1 - 1);
        double v = 1;
        if (numberafter(t, "quantity", k, next, v)) it.quantity = static_cast<int>(v);
        numberafter(t, "area", k, next, it.area);
        const std::size_t r = t.find("\"rotations\"", k);
        if (r != std::string::npos && r < next) {
            const std::size_t open = t.find('[', r), close = t.find(']', r);
            it.rotations.clear();
            std::stringstream list(t.substr(open + 1, close - open - 1));
            std::string word;
            while (std::getline(list, word, ',')) it.rotations.push_back(val(word));
        }
        in.items.push_back(it);
        at = next < t.size() ? next : std::string::npos;
    }
    return !in.items.empty();
}

// Without a manifest: every DXF file of the folder, one copy each, any quarter turn.
inline bool readfolder(const std::string& folder, instance& in) {
    in.folder = folder;
    if (!in.folder.empty() && in.folder.back() != '/') in.folder += '/';
    if (readmanifest(in.folder + "manifest.json", in)) return true;
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(in.folder, ec)) {
        std::string ext = e.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (e.is_regular_file() && ext == ".DXF") names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) in.items.push_back({n, 1, {0.0, 90.0, 180.0, 270.0}, 0});
    return !in.items.empty();
}

// The permitted rotation code of a list of angles in degrees.
inline int16_t rotationcode(const std::vector<double>& r) {
    bool quarter = false, half = false;
    for (double a : r) {
        const double m = std::fmod(std::fabs(a), 360.0);
        if (std::fabs(m - 90) < 0.01 || std::fabs(m - 270) < 0.01) quarter = true;
        if (std::fabs(m - 180) < 0.01) half = true;
    }
    return quarter ? 3 : half ? 1 : 0;
}

// An empty store sized for a run, in the nesting program's batch state.
inline void freshstore() {
    resetprogramstate();
    core.entitycapacity = 32000;
    initcapacities();
    redimtables();
    core.DWG2.entities.create(32000);
    core.DWG2.paths.create(10000);
    nest.partlimit = 1000;
    nest.parttable.size(nest.partlimit);
    core.nestmode = 1;
    nest.interactivemode = 1;
    settings.inputfiletype = 1;
    core.noplot = 1;
    core.maxnested = 5000;
    sizenestarrays();
}

// Loads the instance's parts (quantities times copies) and sets the strip plate; the plate
// width is the manifest's, or `width` when given; its length 3 x total area / width, or
// `length`. With `calcarrays` each part's array distances are measured as it is loaded and the
// run may array it. Returns the number of parts loaded.
inline int load(const instance& in, int copies, double separation, double width = 0, double length = 0, int16_t calcarrays = 0) {
    freshstore();
    nest.partspacing = static_cast<float>(separation);
    changerunsettings([&](runsettings& s) {
        s.plateseparation = static_cast<float>(separation);
        s.setarraydist = calcarrays != 0 ? 1 : 0;
    });
    nest.prerotate = 0;
    double area = 0;
    int loaded = 0;
    for (const item& it : in.items) {
        checkpartlimit();
        if (core.statusflag != 0) break;
        nest.partfilereg = in.folder + it.file;
        addnestpart();
        if (core.statusflag != 0) continue;
        const std::size_t r = static_cast<std::size_t>(eng.partcount);
        parttablerecord& t = nest.parttable;
        t.nreq[r] = static_cast<int16_t>(it.quantity * copies);
        t.priority[r] = 5;
        t.rotoption[r] = rotationcode(it.rotations);
        t.flipok[r] = 0;
        area += (it.area > 0 ? it.area : t.outarea[r]) * it.quantity * copies;
        ++loaded;
    }
    sizerunlists();
    const double w = width > 0 ? width : in.width > 0 ? in.width : 2000;
    const double l = length > 0 ? length : std::ceil(3 * area / w);
    nest.curnest.platelength = static_cast<float>(l > 0 ? l : 3000);
    nest.curnest.platewidth = static_cast<float>(w);
    nest.curnest.platename.clear();
    nest.irregular = 0;
    return loaded;
}

// Copies wanted and not placed.
inline int copiesleft() {
    int left = 0;
    const parttablerecord& t = nest.parttable;
    for (int p = 1; p <= eng.partcount && t.valid(p); ++p) left += std::max(0, t.nreq[static_cast<std::size_t>(p)] - t.nnested[static_cast<std::size_t>(p)]);
    return left;
}

// Greatest X of the placements.
inline double usedlength() {
    const nestplacementarrays& a = core.nestarrays;
    double x = 0;
    for (int k = 1; k <= a.nplaced; ++k) x = std::max<double>(x, a.xmax[k]);
    return x;
}

}  // namespace cnc::nestinstance
