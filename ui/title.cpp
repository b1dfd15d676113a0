#include "ui/title.h"

#include "core/numbers.h"
#include "core/registers.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "ui/foreign.h"
#include "ui/msgtable.h"
#include "ui/qn.h"

namespace cnc {

void settitle() {
    const std::string keptstrreg = strreg;
    std::string caption;
    auto append = [&caption](const std::string& t) {
        caption += "  |  ";
        caption += t;
    };

    if (nestmode && !cadmode) {
        caption = msg(47, 8, "Lumetra");
        inputtypename();
        std::string types = strreg + "->";
        outputtypename();
        types += strreg;
        strreg = types;
        setunits();
        if (commoncut) append(msg(47, 9, "Common cut"));
    } else if (cadmode) {
        caption = msg(47, 10, "Korvane");
        showunits();
    } else {
        showunits();
        caption = msg(47, 12, "Sarvik");
    }
    if (!(nestmode && !cadmode && inputtype != 0 && outputtype != 0)) append(controllername);
    if (currentmachine > 0) append(strsingle(currentmachine));
    append(currentfile.empty() ? workdir : currentfile);
    caption.append(caption.size() > 80 ? 20 : 50, ' ');
    caption += btntoolbarcaption;

    ui().setcaption(caption);
    strreg = keptstrreg;
}

void refreshtitle() {
    if (parmdatapath && !workdir.empty()) settitle();
}

void unitstitle() {
    if (cadmode) showunits();
    refreshtitle();
}

void waitsecs(float seconds) {
    const double start = clock().monotonicseconds();
    while (clock().monotonicseconds() - start < seconds) {
        ui().pumpevents();
        if (previewbusy || clickflag) break;
        clock().sleepseconds(0.01);
    }
}

void presskey() { ui().messagebox(msg(2, 3, "Press key to continue"), MB_OK); }

void showwaiting() { ui().messagebox(msg(2, 10, "Waiting"), MB_OK); }

void plottercoords() { plotterxy = strsingle(static_cast<float>(devicex)) + " " + strsingle(static_cast<float>(devicey)); }

}  // namespace cnc
