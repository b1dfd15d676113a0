// nestrun_cli: nests the part files of a folder on one plate and prints each placement: file,
// X and Y of its box centre, angle in degrees, flip. Exit 0 every copy placed, 2 some left,
// 1 nothing read or nothing placed.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/numbers.h"
#include "nesting/program/nestinstance.h"
#include "platform/headless/headless.h"
#include "ui/corehooks.h"

int main(int argc, char** argv) {
    using namespace cnc;
    std::string folder, out;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) out = argv[++i];
        else if (folder.empty()) folder = argv[i];
        else {
            std::fprintf(stderr, "usage: nestrun_cli <folder> [--out FILE]\n");
            return 1;
        }
    }
    if (folder.empty()) {
        std::fprintf(stderr, "usage: nestrun_cli <folder> [--out FILE]\n");
        return 1;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        // The benchmark instances lie in ../shared/nesting-bench/ of the project's folder.
        std::fprintf(stderr, "nestrun_cli: folder %s not found\n", folder.c_str());
        return 1;
    }
    connectcorehooks();
    // The loaders' progress messages are kept out of the placement lines.
    installheadless();
    nestinstance::instance in;
    if (!nestinstance::readfolder(folder, in)) {
        std::fprintf(stderr, "nestrun_cli: no part files in %s\n", folder.c_str());
        return 1;
    }
    if (nestinstance::load(in, 1, 0.5) == 0) {
        std::fprintf(stderr, "nestrun_cli: no part could be read\n");
        return 1;
    }
    nestrun(0);
    const nestplacementarrays& a = core.nestarrays;
    std::string text;
    for (int k = 1; k <= a.nplaced; ++k) {
        const int p = a.partno[k];
        std::string file = nest.parttable.valid(p) ? nest.parttable.partfile[static_cast<std::size_t>(p)] : std::string();
        const std::size_t slash = file.find_last_of("\\/");
        if (slash != std::string::npos) file = file.substr(slash + 1);
        const double cx = a.placex[k], cy = a.placey[k];
        const double degrees = std::fmod(a.angle[k] * 180.0 / 3.14159265358979323846 + 360.0, 360.0);
        text += file + " " + fixedtext(cx, 3) + " " + fixedtext(cy, 3) + " " + fixedtext(degrees, 3) + " " + inttext(a.flip[k]) + "\n";
    }
    if (out.empty()) {
        std::fputs(text.c_str(), stdout);
    } else {
        // Written beside the target and renamed into place, so a reader never sees half a file.
        const std::string temporary = out + ".tmp";
        {
            std::ofstream f(temporary, std::ios::binary);
            f << text;
            if (!f) return 1;
        }
        if (std::rename(temporary.c_str(), out.c_str()) != 0) return 1;
    }
    if (a.nplaced == 0) return 1;
    return nestinstance::copiesleft() > 0 ? 2 : 0;
}
