#include "config/servicebundle.h"

#include <dirent.h>
#include <dlfcn.h>
#include <strings.h>

#include <algorithm>
#include <cctype>

#include "config/config.h"
#include "core/core.h"
#include "ui/helpers.h"
#include "graphics/plotsetup.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "serviceemail/email.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr int iconcritical = 16;

struct ServiceError {
    int number;
    std::string description;
};

// The executable's name and the product name of the program that runs.
std::string executablename() {
    if (core.nestmode) return "lumetra";
    if (core.cadmode > 0) return "korvane";
    if (core.plotmode) return "sarvik";
    return "lumetra";
}

std::string productname() {
    if (core.nestmode) return "Lumetra full shape nesting";
    if (core.cadmode > 0) return "Korvane Drawing and Pathing system";
    if (core.plotmode) return "Korvane(R) KERF";
    return "Lumetra full shape nesting";
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

class Bundle {
public:
    explicit Bundle(Email& email) : email_(email) {}

    // A file of the data folder, when it exists.
    void datafile(const std::string& name) {
        if (name.empty()) return;
        core.filenamereg = name;
        checkdatafile();
        if (core.answerflag) email_.AddFile(resolvefilename(core.filenamereg));
    }
    // A file looked up from the working folder, when it exists.
    bool workfile(const std::string& name) {
        if (name.empty()) return false;
        core.filenamereg = name;
        checkfile();
        if (!core.answerflag) return false;
        email_.AddFile(resolvefilename(core.filenamereg));
        return true;
    }
    // Every *.LST of the data folder's T2DFILES folder, in name order.
    void technologylists() {
        const std::string folder = resolvefilename(datafolder() + "T2DFILES");
        DIR* dir = ::opendir(folder.c_str());
        if (!dir) return;
        std::vector<std::string> names;
        while (dirent* e = ::readdir(dir)) {
            std::string name = e->d_name;
            if (name.size() > 4 && ::strcasecmp(name.c_str() + name.size() - 4, ".LST") == 0) names.push_back(name);
        }
        ::closedir(dir);
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return upper(a) < upper(b); });
        for (const auto& name : names)
            if (fileexists(folder + "/" + name)) email_.AddFile(folder + "/" + name);
    }
    // A part file of the nest and, for a "-X2." part, the part it was made from.
    void nestpart(const std::string& path) {
        workfile(path);
        std::size_t sep = path.find_last_of("/\\");
        const std::size_t namestart = sep == std::string::npos ? 0 : sep + 1;
        const std::size_t mark = upper(path).find("-X2.", namestart + 1);
        if (mark == std::string::npos) return;
        std::size_t dot = path.find('.', mark + 1);
        workfile(path.substr(0, mark) + path.substr(dot));
    }

private:
    Email& email_;
};

void bundle(Email& email) {
    email.AppVersion(inttext(programmajorversion) + "." + inttext(programminorversion) + "." + inttext(programrevision));
    const std::string exe = executablename();
    email.AppName(exe);
    core.filenamereg = core.homedir + exe;
    filedate();
    email.AddComments("Executable date =" + uis.strreg2);
    if (settings.currentmachine == 0) core.workdir = core.homedir;

    Bundle b(email);
    b.datafile("TEMPDAT.DAT");
    b.workfile(settings.setupfilename);
    const bool pathfound = b.workfile(pth.pathfilename);
    b.workfile(settings.plottemplate);
    b.datafile(settings.controlfilename);
    for (const char* name : {"FEEDS.DAT", "MATERIAL.DAT", "DXF.DAT", "DRILLTAP.DAT", "PROCESS.DAT", "TECHMS.LST", "TECHSS.LST", "TECHAL.LST"})
        b.datafile(name);
    b.datafile(settings.fontfilename);
    b.technologylists();

    if (core.nestmode) {
        email.AddComments(productname());
        const int16_t count = std::clamp<int16_t>(nest.nestfilecount, 0, static_cast<int16_t>(nest.nestfilelist.size() - 1));
        email.AddComments(inttext(count) + " Files in nest");
        if (count > 0) {
            for (int16_t i = 1; i <= count; ++i) b.nestpart(nest.nestfilelist[static_cast<std::size_t>(i)]);
            std::string cutlist, nestfile, pathsettings;
            backupnest(cutlist, nestfile, pathsettings);
            for (const auto& f : {cutlist, nestfile, pathsettings}) b.workfile(f);
        }
        if (!pathfound) b.datafile("NEST.PTH");
        b.datafile("OSTREL.PTH");
        b.datafile("KORVANE.TMP");
    } else if (core.cadmode > 0) {
        email.AddComments(productname());
        if (!pathfound) b.datafile("OSTREL.PTH");
        if (core.DWG1.NLS > 0) {
            savebackup();
            b.workfile(core.workdir + "BACKUP.CAM");
        }
    } else if (core.plotmode) {
        email.AddComments(productname());
        b.workfile("CHAIN.OLD");
    }

    for (const char* name : {"KORVANE.TMP", "SARVIK.TMP", "NEST.TMP", "LUMETRA.TMP", "NEST.DAT"}) b.datafile(name);
    if (settings.currentmachine != 0) {
        b.workfile(core.homedir + "MACHINES.DAT");
        b.workfile(core.homedir + "MACHINE.DAT");
    }
    email.CaptureScreen();
    email.FormShow();
}

// The library stays loaded for the rest of the run: it keeps the user's choices.
void* loadservicelibrary(ServiceError& error) {
    static std::string loadedpath;
    static void* handle = nullptr;
    const std::string path = core.homedir + servicelibraryname;
    if (handle && path == loadedpath) return handle;
    void* opened = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!opened) {
        const char* why = ::dlerror();
        error = {429, std::string("The service library cannot be loaded: ") + (why ? why : path)};
        return nullptr;
    }
    handle = opened;
    loadedpath = path;
    return handle;
}

}  // namespace

void servicebundle() {
    const std::string tempdat = resolvefilename(datafolder() + "TEMPDAT.DAT");
    core.qntext = msg(29, 20, "Saving ") + tempdat;
    qn(5);
    writefileatomic(tempdat, "\"MACHINE\"," + inttext(settings.currentmachine) + "," + inttext(settings.machinecount) + "\r\n");

    ServiceError error{0, std::string()};
    Email* email = nullptr;
    using VersionFn = int (*)();
    using CreateFn = Email* (*)(const ServiceHost*);
    using ReleaseFn = void (*)(Email*);
    ReleaseFn release = nullptr;
    if (void* library = loadservicelibrary(error)) {
        auto version = reinterpret_cast<VersionFn>(::dlsym(library, serviceversionsymbol));
        auto create = reinterpret_cast<CreateFn>(::dlsym(library, servicecreatesymbol));
        release = reinterpret_cast<ReleaseFn>(::dlsym(library, servicereleasesymbol));
        if (!version || !create || !release || version() != emailinterfaceversion) {
            error = {430, "The service library does not offer the expected interface"};
        } else {
            ServiceHost host;
            host.ui = &ui();
            host.clock = &clock();
            email = create(&host);
            if (!email) error = {429, "The service library cannot make its object"};
        }
    }
    if (email) {
        bundle(*email);
        release(email);
        return;
    }
    ui().messagebox(core.filenamereg + " Error " + inttext(error.number) + " " + error.description, iconcritical, std::string());
    if (error.number == 430) ui().messagebox("Wrong DLLs. Requires matching Korvaneserviceemail.dll or Korvaneservice_form.dll", iconcritical, std::string());
}

}  // namespace cnc
