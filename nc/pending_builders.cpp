// LEAST FORM of the builders of the section-structured and LST laser dialects and of the
// kerf-compensated CAM output. Both laser dialects run one least builder: steps 0 and 1 reset
// the builder state and run NC output step 0 or 1, step 2 writes `qntext` as a line, step 3
// writes the motion word with its number and the X, Y words (I, J for arcs) of the move and
// advances `ncposition`, step 5 runs NC output step 3. Left out: every rule of the two laser
// dialects (section blocks, LINE and ARC keywords, their number formats), text marking output
// and the CAM output, which writes nothing.
#include "nc/nc.h"

#include "config/config.h"
#include "core/core.h"
#include "ui/ui.h"

namespace cnc {

namespace {

std::string word(const char* letter, float value) {
    return std::string(" ") + letter + ncnumber(value / (ncfactor > 0 ? ncfactor : 1.0f));
}

void leastbuilder(int16_t& step) {
    switch (step) {
    case 0:
    case 1:
        lastmotionnumber = -99;
        lastmotionword.clear();
        radiuslimit = maxarcradius > tolerance ? maxarcradius : 999999.875f;
        ncoutputstep(step);
        break;
    case 2:
        strreg2 = qntext;
        ncoutputstep(4);
        break;
    case 3: {
        std::string line = motionword + dropleadingspace(strsingle(static_cast<float>(motionnumber)));
        if (movekind == 2 || movekind == 5) {
            line += word("X", preg.x) + word("Y", preg.y);
            if (movekind == 5) line += word("I", qreg.x) + word("J", qreg.y);
            ncposition.x += preg.x;
            ncposition.y += preg.y;
        }
        strreg2 = line;
        ncoutputstep(4);
        if (moveprocess != 0) lastmoveprocess = moveprocess;
        break;
    }
    case 4:
        break;
    case 5:
        ncoutputstep(3);
        break;
    default:
        qntext = "BUILD step" + strsingle(static_cast<float>(step));
        showerrormsg();
        break;
    }
}

}  // namespace

void buildsectionlaser(int16_t& step) { leastbuilder(step); }
void buildlstlaser(int16_t& step) { leastbuilder(step); }

void buildcamoutput(int16_t) {}

}  // namespace cnc
