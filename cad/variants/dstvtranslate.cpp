// DSTV Restore and StruCAD Restore: one steel-detailing part loaded for editing, or a whole
// selection read and saved as CAM files in an output folder, with its part list workbook.
#include "cad/shell/importers.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "cad/shell/selectionlist.h"
#include "config/jobdefaults.h"
#include "config/settings.h"
#include "core/core.h"
#include "core/filenames.h"
#include "core/lettercase.h"
#include "core/numbers.h"
#include "exchange/camfile.h"
#include "ncread/ncread.h"
#include "ui/filehelpers.h"
#include "ui/helpers.h"
#include "ui/analyse.h"
#include "ui/folderpaths.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

namespace fs = std::filesystem;

// The part list workbook of a bulk run: the one of that name, or a copy of the template made
// beside it first and renamed into place. The run writes no rows into it.
void preparepartlist(const std::string& name) {
    const std::string folder = withseparator(core.workdir);
    const fs::path book = resolvefilename(folder + name + ".xls");
    std::error_code ec;
    // A workbook already there is kept untouched.
    if (fs::exists(book, ec)) return;
    const std::string templatename = folder + "partlist.xls";
    const fs::path source = resolvefilename(templatename);
    // The copy is made under a temporary name, so an interrupted copy does not leave a
    // half-written workbook under the real name, which the test above would accept on the next
    // run.
    fs::path temporary = book;
    temporary += ".tmp";
    // A missing template and a failed copy end the same way: the temporary file is removed and the
    // template is named in the message. The caller goes on with the translation regardless.
    if (!fs::exists(source, ec) || !fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, ec) || ec) {
        fs::remove(temporary, ec);
        core.qntext = msg(22, 7, "File ") + templatename + msg(22, 8, " Not found");
        qn(7);
        return;
    }
    fs::rename(temporary, book, ec);
    if (ec) fs::remove(temporary, ec);
}

// Compares the files themselves rather than their spelling, so two different paths to one file
// still match. If the output does not exist yet the answer is false, and saving goes ahead.
bool sourcewouldbeoverwritten(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::equivalent(resolvefilename(a), resolvefilename(b), ec) && !ec;
}

// Reads the list pair by pair; each part read is saved at once. False when a pair without a
// file name ended the run (the list then stays).
bool translatelist(const std::string& listfile, const std::string& outputfolder, int& filesread) {
    // A list that cannot be opened yields no lines, so the result is true with nothing read.
    std::ifstream in(resolvefilename(listfile), std::ios::binary);
    std::string source = withseparator(core.workdir);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t comma = line.find(',');
        if (comma == std::string::npos) continue;
        const int16_t kind = static_cast<int16_t>(val(line.substr(0, comma)));
        const std::string name = unquotedfield(line.substr(comma + 1));
        if (kind == 0) {
            source = withseparator(name);
            continue;
        }
        if (name.empty()) {
            core.cancelflag = 1;
            return false;
        }
        // The flag must start at 0 for each part, because it decides below whether this part is
        // saved.
        core.statusflag = 0;
        const std::string path = source + name;
        core.inputfilereg = path;
        readdstv();
        ++filesread;
        if (core.statusflag == 0) {
            // The output is named after the part name held in the drawing once it is read, not
            // after the source file.
            exch.camfile = outputfolder + core.DWG1.partname;
            // A StruCAD part saved into its own folder would write over the file it came from.
            if (sourcewouldbeoverwritten(exch.camfile + ".CAM", path)) {
                core.qntext = msg(20, 9, "Illegal file name") + exch.camfile + ".CAM";
                qn(7);
            } else {
                int16_t mode = 5;
                camfileio(mode);
            }
        }
        // Both flags are cleared so that trouble with one part does not carry over to the next or
        // to the caller.
        core.statusflag = 0;
        core.cancelflag = 0;
    }
    return true;
}

}  // namespace

// Asks for single or bulk. A single part is loaded into the drawing; a bulk run turns the
// chooser's selection into a list file and hands it to translatelist. The input file type is
// switched for the duration, so every way out must pass through finish.
void dstvtranslate() {
    const int16_t keptkind = settings.inputfiletype;
    settings.inputfiletype = 5;
    core.qntext.clear();
    qn(2);
    initjobdefaults();
    const bool strucad = cad.strucadswitch != 0;
    std::string outputfolder = withseparator(core.workdir);
    const std::string selection = withseparator(core.homedir) + "FILELIST.$$$";
    const std::string listfile = withseparator(core.homedir) + "DSTV.LST";
    auto finish = [&] {
        settings.inputfiletype = keptkind;
        cad.batchmode = 0;
    };

    // The loop repeats just when a bulk choice left no selection file; the user is then asked for
    // single or bulk again. Other outcomes return or break out.
    for (;;) {
        uis.lastmask.clear();
        uis.filemask = strucad ? "*.CAM" : "*.NC*";
        core.qntext = msg(22, 5, "Translation%Single/Bulk/");
        uis.menumask = "YY";
        uis.defaultanswer = 1;
        qn(9);
        uis.menumask = "     ";
        if (core.cancelflag) {
            core.cancelflag = 0;
            return finish();
        }
        const bool bulk = uis.choicereg == 2;
        cad.batchmode = bulk ? 1 : 0;
        if (bulk) {
            if (!chooseoutputfolder(msg(158, 5, "Select output directory"), outputfolder)) return finish();
        }
        uis.choosermode = bulk ? 1 : 0;
        if (strucad) {
            core.qntext = msg(66, 2, "StruCAD file name");
            uis.filemask = "*.CAM";
            uis.excludelist = "TMP NST SRT DAT NC";
        } else {
            core.qntext = msg(66, 1, "dstv file name");
            uis.filemask = "*.NC";
            uis.excludelist = "CAM TMP NST SRT DAT";
        }
        getfilename();
        // The chooser mode and mask are put back before the cancel test, so that they are reset on
        // either outcome.
        uis.choosermode = 0;
        uis.filemask = "*.*";
        if (core.cancelflag) {
            core.cancelflag = 0;
            core.statusflag = 0;
            return finish();
        }
        if (!bulk) {
            const std::string chosen = core.fullpathreg;
            if (chosen.empty()) return finish();
            // The chooser's preview is no load: the part is read for editing here.
            core.statusflag = 0;
            core.inputfilereg = chosen;
            readdstv();
            if (core.statusflag == 0) {
                // splitfilename works on strreg and leaves its pieces in the ui state. The part
                // name comes from the chosen file: b12.nc gives B12.
                core.strreg = chosen;
                splitfilename();
                core.filenamereg = uis.namepart;
                core.fullpathreg = chosen;
                core.DWG1.partname = uppertext(uis.basepart);
            }
            redrawscreen();
            return finish();
        }
        std::error_code ec;
        fs::remove(resolvefilename(withseparator(core.workdir) + "DSTV.LST"), ec);
        if (!fs::exists(resolvefilename(selection), ec)) {
            core.qntext = msg(22, 7, "File ") + selection + msg(22, 8, " Not found");
            qn(7);
            continue;
        }
        fs::remove(resolvefilename(listfile), ec);
        // Renaming uses up the selection, so a later round cannot take it for a new one. The old
        // list is removed first.
        fs::rename(resolvefilename(selection), resolvefilename(listfile), ec);
        if (ec) {
            core.qntext = msg(22, 7, "File ") + listfile + msg(22, 8, " Not found");
            qn(7);
            core.statusflag = 1;
            return finish();
        }
        break;
    }

    core.strreg.clear();
    core.qntext = "输入零件列表名（Excel）";
    qn(10);
    if (core.cancelflag) {
        core.cancelflag = 0;
        return finish();
    }
    // qntext carried the question and now holds the answer. A blank name means no workbook is
    // prepared.
    std::string bookname = core.qntext;
    trimspaces(bookname);
    if (!bookname.empty()) preparepartlist(bookname);

    int filesread = 0;
    // The list is deleted and the count shown only after a full pass; a pair without a name leaves
    // the list in place.
    if (translatelist(listfile, outputfolder, filesread)) {
        std::error_code ec;
        fs::remove(resolvefilename(listfile), ec);
        core.qntext = strdouble(filesread) + msg(66, 3, " DSTV files read");
        qn(6);
    }
    finish();
}

}  // namespace cnc
