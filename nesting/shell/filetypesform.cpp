// The file types dialog of the nesting program.
#include "nesting/shell/filetypesform.h"

#include <memory>
#include <string>

#include "core/corestate.h"
#include "config/settings.h"
#include "nesting/nesting.h"
#include "nesting/neststate.h"
#include "paths/pathsettings.h"
#include "paths/pathsstate.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/title.h"

namespace cnc {

namespace {

// The one register of each setting; the part loader's copies follow it.
void storeinput(int16_t v) { settings.inputfiletype = v; }
void storeoutput(int16_t v) { settings.outputfiletype = v; }

}  // namespace

// Sets up names, places and click handlers only; captions and chosen values wait for Form_Load.
// Positions inside a frame count from that frame's corner, which is why both type groups use the
// same offsets.
setftypeform::setftypeform() {
    formname = "setftype";
    inputftype.name = "inputftype";
    outftype.name = "outftype";
    frmaddentry.name = "frmaddentry";
    frmexisting.name = "frmexisting";
    for (auto* f : {&inputftype, &outftype, &frmaddentry, &frmexisting}) f->kind = ControlKind::Frame;
    inputftype.place(120, 120, 2400, 2520);
    outftype.place(2640, 120, 2400, 2520);
    frmaddentry.place(120, 2760, 2400, 1440);
    frmexisting.place(2640, 2760, 2400, 1080);
    for (int i = 0; i < 6; ++i) {
        Option1[static_cast<std::size_t>(i)].name = "Option1";
        Option1[static_cast<std::size_t>(i)].index = i;
        Option1[static_cast<std::size_t>(i)].container = "inputftype";
        Option1[static_cast<std::size_t>(i)].place(240, 300 + i * 360, 2040, 300);
    }
    for (int i = 0; i < 5; ++i) {
        Option2[static_cast<std::size_t>(i)].name = "Option2";
        Option2[static_cast<std::size_t>(i)].index = i;
        Option2[static_cast<std::size_t>(i)].container = "outftype";
        Option2[static_cast<std::size_t>(i)].place(240, 300 + i * 360, 2040, 300);
    }
    Sort.name = "Sort";
    Sort.container = "outftype";
    // Sort and polyline share the row below the five output types, whose last button starts at 300
    // + 4 * 360 = 1740 and ends at 2040.
    Sort.place(240, 2100, 960, 300);
    polyline.name = "polyline";
    polyline.container = "outftype";
    polyline.place(1200, 2100, 1080, 300);
    for (int i = 0; i < 2; ++i) {
        Option3[static_cast<std::size_t>(i)].name = "Option3";
        Option3[static_cast<std::size_t>(i)].index = i;
        Option3[static_cast<std::size_t>(i)].container = "frmexisting";
        Option3[static_cast<std::size_t>(i)].place(240, 300 + i * 360, 2040, 300);
    }
    optnone.name = "optnone";
    optbefore.name = "optbefore";
    optafter.name = "optafter";
    int row = 0;
    for (auto* o : {&optnone, &optbefore, &optafter}) {
        o->container = "frmaddentry";
        o->place(240, 300 + row++ * 360, 2040, 300);
    }
    setpierce.name = "setpierce";
    setpierce.place(2640, 3960, 1200, 375);
    faccept.name = "faccept";
    faccept.place(2640, 4440, 1140, 375);
    fexit.name = "fexit";
    fexit.place(3900, 4440, 1140, 375);
    width = 5160;
    height = 4935;
    // The handlers hold this form's address and their own index by value, so the form must stay
    // where it was made: a copy's buttons would act on the original.
    for (int i = 0; i < 6; ++i) Option1[static_cast<std::size_t>(i)].onclick = [this, i] { Option1_Click(i); };
    for (int i = 0; i < 5; ++i) Option2[static_cast<std::size_t>(i)].onclick = [this, i] { Option2_Click(i); };
    // Preserve and Strip only switch each other off here; the setting follows when resetflags
    // reads the buttons.
    for (int i = 0; i < 2; ++i)
        Option3[static_cast<std::size_t>(i)].onclick = [this, i] {
            for (auto& o : Option3) o.value = 0;
            Option3[static_cast<std::size_t>(i)].value = 1;
        };
    optnone.onclick = [this] { optnone_Click(); };
    optbefore.onclick = [this] { optbefore_Click(); };
    optafter.onclick = [this] { optafter_Click(); };
    setpierce.onclick = [this] { setpierce_Click(); };
    faccept.onclick = [this] { faccept_Click(); };
    fexit.onclick = [this] { fexit_Click(); };
}

// Hands out pointers to the form's own members, valid only as long as the form lives. The frames
// come before the controls that name them as container.
std::vector<Control*> setftypeform::controls() {
    std::vector<Control*> c{&inputftype, &outftype, &frmaddentry, &frmexisting};
    for (auto& o : Option1) c.push_back(&o);
    for (auto& o : Option2) c.push_back(&o);
    c.push_back(&Sort);
    c.push_back(&polyline);
    c.push_back(&optnone);
    c.push_back(&optbefore);
    c.push_back(&optafter);
    for (auto& o : Option3) c.push_back(&o);
    c.push_back(&setpierce);
    c.push_back(&faccept);
    c.push_back(&fexit);
    return c;
}

// Gives -1 when nothing in the group is chosen, which resetflags takes as a sign to leave the
// setting alone.
int setftypeform::firstchosen(const OptionControl* options, int count) {
    for (int i = 0; i < count; ++i)
        if (options[i].value != 0) return i;
    return -1;
}

// Chooses as a click would: the group is cleared, one button set, and then the handler run, since
// the handler reads the button values. An index outside the group changes nothing.
void setftypeform::pickinput(int index) {
    if (index < 0 || index >= static_cast<int>(Option1.size())) return;
    for (auto& o : Option1) o.value = 0;
    Option1[static_cast<std::size_t>(index)].value = 1;
    Option1_Click(index);
}

void setftypeform::pickoutput(int index) {
    if (index < 0 || index >= static_cast<int>(Option2.size())) return;
    for (auto& o : Option2) o.value = 0;
    Option2[static_cast<std::size_t>(index)].value = 1;
    Option2_Click(index);
}

// Exactly one of the three ends up chosen, because a value other than 0 or 1 counts as after. No
// click handler is run, so the handlers can call this without calling themselves again.
void setftypeform::pickpierce(int16_t option) {
    optnone.value = option == 0;
    optbefore.value = option == 1;
    optafter.value = option != 0 && option != 1;
}

void setftypeform::load() {
    if (!formloaded) Form_Load();
}

// Works in a fixed order: captions, cleared choices, the locks that follow from the input type,
// then the choices themselves through setupflags. While Option1 is still cleared, setpierceoptions
// sees no NC input and so does not reset the stored pierce choice.
void setftypeform::Form_Load() {
    formloaded = true;
    caption = msg(116, 1, "Set File Types");
    inputftype.caption = msg(116, 17, "Input File Type");
    outftype.caption = msg(116, 11, "Output File Type");
    frmaddentry.caption = msg(116, 3, "Add Pierce");
    frmexisting.caption = msg(116, 8, "Existing Entries");
    const char* inputs[] = {"NC ", "DXF", "IGES", "CAM", "Pathed CAM", "DSTV"};
    for (std::size_t i = 0; i < Option1.size(); ++i) Option1[i].caption = inputs[i];
    Option1[4].caption = msg(116, 18, "Pathed CAM");
    const char* outputs[] = {"NC", "DXF", "IGES", "CAM", "Pathed DXF"};
    for (std::size_t i = 0; i < Option2.size(); ++i) Option2[i].caption = outputs[i];
    Option2[4].caption = msg(116, 16, "Pathed DXF");
    Sort.caption = msg(116, 15, "Sort");
    polyline.caption = msg(116, 14, "Polyline");
    optnone.caption = msg(45, 5, "None");
    optbefore.caption = msg(116, 4, "Before Nesting");
    optafter.caption = msg(150, 23, "Ostrel");
    setpierce.caption = msg(116, 2, "Set Pierce");
    Option3[0].caption = msg(116, 10, "Preserve");
    Option3[1].caption = msg(116, 9, "Strip");
    faccept.caption = msg(111, 1, "Accept");
    fexit.caption = msg(22, 15, "Exit");
    // Loaded again, the dialog starts from the settings alone, as when it was made: a type it
    // showed before would decide the pierce choices.
    for (auto& o : Option1) o.value = 0;
    // With no output type chosen, checkdxftype cannot act during the locking below, so resetflags
    // is not run from half-filled buttons.
    for (auto& o : Option2) o.value = 0;
    // Out-of-range settings from a damaged state file select nothing rather than wrap.
    if (settings.inputfiletype != 0) unlockentries();
    else lockentries();
    // Both branches above leave Preserve chosen, so the pair is set again from the setting.
    Option3[0].value = settings.existingentries == 0;
    Option3[1].value = settings.existingentries == 1;
    Option1[0].enabled = true;
    for (int i : {1, 2, 3, 5}) Option1[static_cast<std::size_t>(i)].enabled = true;
    // Pathed CAM input is shown but cannot be chosen; setupflags passes over it too.
    Option1[4].enabled = false;
    Option2[0].enabled = Option2[4].enabled = true;
    setupflags();
    checkdxftype();
}

// Brings the buttons in line with the settings. Picking a type runs its click handler, which may
// write the pierce choice, so that is kept first and put back after both picks. Input is picked
// before output because Option2_Click looks at the input type.
void setftypeform::setupflags() {
    const int16_t kept = settings.addentrymode;
    for (auto& o : Option1) o.value = 0;
    for (auto& o : Option2) o.value = 0;
    if (settings.inputfiletype >= 0 && settings.inputfiletype < static_cast<int>(Option1.size()) && settings.inputfiletype != 4)
        pickinput(settings.inputfiletype);
    if (settings.outputfiletype >= 0 && settings.outputfiletype < static_cast<int>(Option2.size())) pickoutput(settings.outputfiletype);
    settings.addentrymode = kept;
    // Picking the input type has put the pair back to Preserve, so it is read from the setting
    // once more.
    Option3[0].value = settings.existingentries == 0;
    Option3[1].value = settings.existingentries == 1;
    // NC output rules out None. Other input then needs a pierce: a kept 0 becomes 1, while a kept
    // 2 stays. NC input written as NC takes no added pierce, so the choice is 0.
    if (Option2[0].value != 0) {
        optnone.enabled = false;
        if (Option1[0].value == 0) {
            if (kept != 2) settings.addentrymode = 1;
        } else {
            settings.addentrymode = 0;
        }
    }
    enablemenuitem(nestmenu::utilities, 2, true);
    Sort.enabled = Option2[0].value != 0;
    Sort.value = settings.sortoutput != 0;
    polyline.value = settings.polylineoutput != 0;
    pickpierce(settings.addentrymode);
    setpiercebutton();
    // Pathed DXF is offered only together with a pierce choice.
    ncdxf(optnone.value != 0 ? 0 : 1);
}

void setftypeform::setpiercebutton() {
    setpierce.enabled = optnone.value == 0;
    checkdxftype();
}

// Pathed DXF made from DXF or pathed CAM input needs a pierce choice; with None chosen, the output
// falls back to plain DXF without polylines and is stored at once.
void setftypeform::checkdxftype() {
    if (Option2[4].value != 0 && (Option1[1].value != 0 || Option1[4].value != 0) && optnone.value != 0) {
        // Must be cleared before resetflags, which comes back here by way of setpierceoptions and
        // setpiercebutton; the cleared button ends that round.
        Option2[4].value = 0;
        Option2[1].value = 1;
        polyline.value = 0;
        resetflags();
    }
}

// Taking Pathed DXF away while it is chosen moves the choice to plain DXF. Only the buttons change
// here; the stored output type waits for resetflags.
void setftypeform::ncdxf(int16_t allow) {
    Option2[4].enabled = allow != 0;
    if (allow == 0 && Option2[4].value != 0) {
        Option2[4].value = 0;
        Option2[1].value = 1;
    }
}

// NC input forces the pierce choice to 0 and closes the before and after buttons. It judges by the
// input button, not the stored type, so the button has to be set before this runs.
void setftypeform::setpierceoptions() {
    const bool nc = Option1[0].value != 0;
    if (nc) settings.addentrymode = 0;
    frmaddentry.enabled = optbefore.enabled = !nc;
    // In interactive mode the after button is left as it was unless the pierce choice is 0, when
    // the test further down sets it in either mode.
    if (nest.interactivemode == 0) optafter.enabled = !nc;
    pickpierce(settings.addentrymode);
    if (settings.addentrymode == 0) optafter.enabled = !nc;
    setpiercebutton();
}

// NC input keeps its existing entries, so Preserve is written to the settings immediately, not
// only shown.
void setftypeform::lockentries() {
    settings.existingentries = 0;
    frmexisting.enabled = Option3[0].enabled = Option3[1].enabled = false;
    Option3[0].value = 1;
    Option3[1].value = 0;
    setpierceoptions();
}

// Shows Preserve without writing it to the settings, unlike lockentries; code that loads the
// dialog has to set the pair from the setting afterwards.
void setftypeform::unlockentries() {
    frmexisting.enabled = Option3[0].enabled = Option3[1].enabled = true;
    Option3[0].value = 1;
    Option3[1].value = 0;
    setpierceoptions();
}

void setftypeform::enablenopierce() { optnone.enabled = true; }

// The part file mask is emptied because it belonged to the former input type. With NC output
// chosen, a change to other input selects before nesting, even if after was chosen; setupflags
// avoids this by clearing the output buttons first.
void setftypeform::Option1_Click(int index) {
    nest.partfilemask.clear();
    if (index != 0) {
        if (Option2[0].value == 0) enablenopierce();
        unlockentries();
        if (Option2[0].value != 0) optbefore_Click();
    } else {
        lockentries();
    }
}

// NC output from other input must have a pierce, so None is closed and, if it was chosen, replaced
// by before. Each other output type opens None again.
void setftypeform::Option2_Click(int index) {
    Sort.enabled = index == 0;
    if (index == 0) {
        if (Option1[0].value == 0) {
            optnone.enabled = false;
            if (optnone.value != 0) optbefore_Click();
        }
        return;
    }
    enablenopierce();
}

// ncdxf comes before setpiercebutton: once it has moved Pathed DXF to plain DXF, checkdxftype
// finds nothing to change and does not store the whole dialog on a mere click.
void setftypeform::optnone_Click() {
    settings.addentrymode = 0;
    ncdxf(0);
    pickpierce(0);
    setpiercebutton();
}

void setftypeform::optbefore_Click() {
    settings.addentrymode = 1;
    ncdxf(1);
    pickpierce(1);
    setpiercebutton();
}

// Written to the settings at once, like the other two pierce clicks; Exit takes it back from the
// value kept at opening.
void setftypeform::optafter_Click() {
    settings.addentrymode = 2;
    ncdxf(1);
    pickpierce(2);
    setpiercebutton();
}

// Carries the buttons into the settings; a group with nothing chosen leaves its setting as it was.
// The menus, title and kerf display come last because they are to follow the new values.
void setftypeform::resetflags() {
    if (int i = firstchosen(Option1.data(), static_cast<int>(Option1.size())); i >= 0) storeinput(static_cast<int16_t>(i));
    if (int i = firstchosen(Option2.data(), static_cast<int>(Option2.size())); i >= 0) storeoutput(static_cast<int16_t>(i));
    if (int i = firstchosen(Option3.data(), static_cast<int>(Option3.size())); i >= 0) settings.existingentries = static_cast<int16_t>(i);
    settings.sortoutput = Sort.value != 0;
    settings.polylineoutput = polyline.value != 0;
    // NC input also turns geometry adjustment off, whatever the output type.
    if (settings.inputfiletype == 0) {
        if (settings.outputfiletype == 0) settings.addentrymode = 0;
        pth.adjustgeometry = 0;
    }
    setpierceoptions();
    setmenuoptions();
    settitle();
    showkerf();
}

void setftypeform::faccept_Click() {
    resetflags();
    visible = false;
}

// Relies on showfiletypes having stored the two kept values before the dialog appeared.
void setftypeform::fexit_Click() {
    // A rejected choice is not kept: the clicks wrote these two at once.
    settings.addentrymode = keptpierce;
    settings.existingentries = keptstrip;
    cancelled = true;
    visible = false;
}

// Accepts the choices and hides the dialog first, so the path settings open on the types just
// chosen.
void setftypeform::setpierce_Click() {
    resetflags();
    visible = false;
    pathsettingsmenu(1);
}

// Closing the window counts as Exit, so the kept values are put back.
bool setftypeform::queryclose() {
    fexit_Click();
    return true;
}

// Lets an answer stand in for the buttons: Ok accepts and Cancel exits. False means that the
// answer was of another kind and nothing was changed.
bool setftypeform::acceptanswer(const Answer& a) {
    if (a.kind == Answer::Kind::Ok) {
        faccept_Click();
        return true;
    }
    if (a.kind == Answer::Kind::Cancel) {
        fexit_Click();
        return true;
    }
    return false;
}

// Made at first use and then kept in nest, so later calls get the same form with its buttons as
// they were left; load fills it only while formloaded is false.
setftypeform& filetypesdialog() {
    if (!nest.filetypesdialog) nest.filetypesdialog = std::make_shared<setftypeform>();
    setftypeform& f = *nest.filetypesdialog;
    f.load();
    return f;
}

// The two values are kept after the form is fetched, because a first load may itself adjust the
// pierce choice; Exit then returns to the adjusted value.
void showfiletypes() {
    setftypeform& f = filetypesdialog();
    f.visible = false;
    f.keptpierce = settings.addentrymode;
    f.keptstrip = settings.existingentries;
    ui().showmodal(f);
}

}  // namespace cnc
