// libFuzzer target for the NC editor's load and save: the rest of the input after its first
// byte is an NC program opened in the editor; the first byte picks a few edits. The program is
// saved over itself (the backup path) and read again: the lines saved are the lines the
// editor held.
#include <vector>

#include "fuzzsupport.h"
#include "graphics/graphicsstate.h"
#include "nctools/nceditor.h"
#include "nctools/ncprogram.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"
#include "ui/corehooks.h"

namespace {

std::vector<std::string> editorlines() {
    std::vector<std::string> v;
    for (int32_t n = 1; n <= cnc::nctools.nlines; ++n) v.push_back(cnc::fetchline(n));
    return v;
}

cnc::Answer typedkey(int ascii) {
    cnc::InputEvent e;
    e.kind = cnc::InputEvent::Kind::Key;
    e.key = ascii;
    e.target = "KeyPress";
    return cnc::Answer::withevent(e);
}

void cleareditorstore() {
    using namespace cnc;
    std::string none;
    int32_t n = 0, m = 0;
    int16_t status = 0;
    storeline(4, none, n, m, status);
    nctools.nlines = 0;
    nctools.linechars = 0;
    nctools.lineptr = 0;
    nctools.progsource = 0;
    nctools.nprogs = 0;
    nctools.editchanged = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    if (size < 1 || !fuzzsupport::begin()) return 0;
    const std::string path = fuzzsupport::put("EDIT.NC", fuzzsupport::text(data + 1, size - 1));
    if (path.empty()) return 0;
    fuzzsupport::drop("EDIT.BAK");
    const std::uint8_t edits = data[0];
    cleareditorstore();
    nctools.chainmode = 0;
    nctools.nestingflag = 0;
    nctools.plotinput = 1;
    gfx.plotsuppress = 1;
    // A change (so the exit asks), then Escape, Exit with save, and Overwrite.
    headlessui().queue(typedkey('A' + edits % 26));
    if (edits & 0x20) headlessui().queue(Answer::withkey(13));
    if (edits & 0x40) headlessui().queue(Answer::withkey(46));
    if (edits & 0x80) headlessui().queue(Answer::withkey(40));
    headlessui().queue(Answer::withkey(27));
    headlessui().queue(Answer::withchoice(2));
    headlessui().queue(Answer::withchoice(1));
    core.strreg = path;
    nctools.progname.clear();
    editncfile();
    if (nctools.ncedited == 0 || nctools.editchanged != 0) return 0;
    const std::vector<std::string> saved = editorlines();
    cleareditorstore();
    headlessui().reset();
    nctools.progname = path;
    multi(1);
    if (core.statusflag != 0) fuzzsupport::fail("the saved program cannot be read back");
    fuzzsupport::same("program lines", saved, editorlines());
    return 0;
}
