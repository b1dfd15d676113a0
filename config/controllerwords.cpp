// Machine variants named by words of the controller name (the fourth CONTROL value), of the
// control file name and of the VERSION text, so one control type serves its machine families.
#include "config/setup.h"

#include <cmath>
#include <string>

#include "core/numbers.h"
#include "core/lettercase.h"
#include "config/configstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

bool holds(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// The number written straight after `word`, 0 when there is none.
float numberafter(const std::string& text, const char* word) {
    const std::size_t at = text.find(word);
    if (at == std::string::npos) return 0;
    return static_cast<float>(val(std::string_view(text).substr(at + std::char_traits<char>::length(word))));
}

}  // namespace

void controllerwords() {
    const std::string name = uppertext(settings.controllername);
    const std::string file = uppertext(settings.controlfilename);
    const std::string version = uppertext(settings.setupversiontext);
    cfg.relativebevel = holds(name, "RELBEVEL") ? 1 : 0;
    cfg.bevelalways = holds(name, "BEVELALWAYS") ? 1 : 0;
    cfg.compensationrapid = holds(name, "G40RAPID") ? 1 : 0;
    cfg.toolrapid = holds(name, "TOOLRAPID") ? 1 : 0;
    cfg.threepointarcs = holds(name, "FANUCNTC") ? 1 : 0;
    cfg.noprogramhead = holds(name, "NOHEAD") ? 1 : 0;
    cfg.nounitsmodes = holds(name, "NOUNITS") ? 1 : 0;
    cfg.bevelheadkerf = holds(name, "HEADKERF") ? 1 : 0;
    cfg.bcheadcontroller = holds(name, "BCHEAD") ? 1 : 0;
    cfg.bcheadzero = cfg.bcheadcontroller ? numberafter(name, "BCHEAD") : 0;
    cfg.negatedhead = holds(name, "NEGHEAD") ? 1 : 0;
    cfg.maxbeveltilt = std::fabs(numberafter(name, "MAXTILT"));
    cfg.g42toolvariant = holds(name, "G42T") ? 1 : 0;
    cfg.piecetimefile = holds(file, "PTIME") ? 1 : 0;
    cfg.versionbevel = holds(version, "BEVEL") ? 1 : 0;
}

}  // namespace cnc
