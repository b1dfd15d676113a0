// The CAMFORMAT line of the machine's set-up: 3 lets Save offer the NC path sequence format.
#include <fstream>

#include "cad/shell/camformat.h"
#include "cad/cadstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/filenames.h"
#include "core/lettercase.h"
#include "core/numbers.h"

namespace cnc {

// The mode is set to 0 first, so each early return leaves that value.
void readcamformatmode() {
    cad.camformatmode = 0;
    if (settings.setupfilename.empty()) return;
    std::string name = settings.setupfilename;
    // A bare name gets the working folder in front, or the home folder when that is empty; the two
    // are simply joined, so the folder must end in its separator.
    if (name.find_first_of("\\/:") == std::string::npos) name = (core.workdir.empty() ? core.homedir : core.workdir) + name;
    std::ifstream in;
    if (!openinput(in, name)) return;
    std::string line;
    // The set-up's own line limit bounds the walk.
    for (int count = 0; count < 100000 && readtextline(in, line); ++count) {
        std::string text = uppertext(line);
        if (text.empty() || text[0] == '(') continue;
        const std::size_t open = text.find('(');
        if (open != std::string::npos) text.resize(open);
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        const std::size_t end = text.find_first_of(", ", start);
        // The first word must match whole: "camformat, 3 (note)" loses its note and gives 3.
        // Reading goes on after a match, so the last such line with a value wins.
        if (text.compare(start, end == std::string::npos ? std::string::npos : end - start, "CAMFORMAT") != 0) continue;
        if (end == std::string::npos) continue;
        const std::size_t value = text.find_first_not_of(", ", end);
        if (value == std::string::npos) continue;
        const double v = val(text.substr(value));
        // The range is tested before the cast, which is undefined for a double outside int16_t;
        // fractions are cut, so 3.7 gives 3.
        cad.camformatmode = v >= -32768 && v <= 32767 ? static_cast<int16_t>(v) : int16_t{0};
    }
}

}  // namespace cnc
