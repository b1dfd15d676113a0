// User details and mail-method settings: USERINFO.ini and EmailClient.ini in the user
// folder, and the library's own settings in the program folder.
#include <string.h>
#include <strings.h>

#include <filesystem>

#include "config/inivalues.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "platform/ui.h"
#include "serviceemail/service.h"

namespace cnc {

void resetservicestate() { service = ServiceState{}; }

int32_t readiniint(const std::string& section, const std::string& key, int32_t fallback, const std::string& file) {
    std::string value = readinivalue(section, key, file);
    if (value.empty()) return fallback;
    // The profile reader takes the leading whole number and 0 for anything else.
    bool ok = false;
    int32_t n = fix32(val(value), &ok);
    return ok ? n : 0;
}

std::string readinistring(const std::string& section, const std::string& key, const std::string& file) {
    std::string value = readinivalue(section, key, file);
    std::size_t nul = value.find('\0');
    if (nul != std::string::npos) value.resize(nul);
    if (value.empty() && ::strcasestr(key.c_str(), "NEWSLETTER") != nullptr) return "0";
    return value;
}

std::string readinisection(const std::string& section, const std::string& file) {
    // What a 1024-character buffer holds: the lines and their NULs, then the closing NUL.
    constexpr std::size_t room = 1022;
    std::string out;
    for (const auto& line : readinisectionlines(section, file)) {
        if (!out.empty()) out += '\0';
        out += line;
        if (out.size() >= room) {
            out.resize(room);
            break;
        }
    }
    while (!out.empty() && out.back() == '\0') out.pop_back();
    return out;
}

bool initruth(const std::string& s) {
    if (::strcasecmp(s.c_str(), "True") == 0) return true;
    if (::strcasecmp(s.c_str(), "False") == 0 || s.empty()) return false;
    return val(s) != 0;
}

std::string emailclientfile() { return service.userfolder + "/EmailClient.ini"; }

void loadmailsettings() {
    const std::string file = emailclientfile();
    int32_t client = readiniint("EMAIL", "CLIENT", 1, file);
    service.mailmethod = (client >= 0 && client <= 2) ? static_cast<int16_t>(client) : int16_t{1};
    // The server chosen in an earlier run stays chosen: "KORVANE" is the default host.
    std::string smtp = readinistring("EMAIL", "SMTP", file);
    service.smtpserver = (smtp.empty() || smtp == "KORVANE") ? std::string() : smtp;
}

void loaduserinfo() {
    const std::string& file = service.userinfofile;
    UserDetails& d = service.userdetails;
    d.company = readinistring("USERINFO", "COMPANYNAME", file);
    d.contact = readinistring("USERINFO", "CONTACT", file);
    d.email = readinistring("USERINFO", "EMAIL", file);
    d.position = readinistring("USERINFO", "POSITION", file);
    d.address = readinistring("USERINFO", "ADDRESS", file);
    d.address2 = readinistring("USERINFO", "ADDRESS2", file);
    d.country = readinistring("USERINFO", "COUNTRY", file);
    d.machine = readinistring("USERINFO", "MACHINE", file);
    d.controller = readinistring("USERINFO", "CONTROLLER", file);
    d.supplier = readinistring("USERINFO", "SUPPLIER", file);
    d.processes = readinistring("USERINFO", "PROCESSES", file);
    d.newsletter = initruth(readinistring("USERINFO", "NEWSLETTER", file));
    loadmailsettings();
}

void loadservicesettings() {
    const std::string file = service.systemfolder + "/KorvaneService.ini";
    ServiceSettings& s = service.settings;
    s.serviceaddress = readinistring("SETTINGS", "SERVICEADDRESS", file);
    s.supportaddress = readinistring("SETTINGS", "SUPPORTADDRESS", file);
    s.chinaaddress = readinistring("SETTINGS", "CHINAADDRESS", file);
    s.defaultsmtphost = readinistring("SETTINGS", "DEFAULTSMTPHOST", file);
}

std::string getuserfolder() {
    std::string base = ui().specialfolder(26);
    std::size_t nul = base.find('\0');
    if (nul != std::string::npos) base.resize(nul);
    // Only an absolute folder: a relative one would land wherever the host happens to run.
    if (base.empty() || base.front() != '/') return std::string();
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/KorvaneService";
}

bool checkuserfile(const std::string& folder, const std::string& file) {
    if (!folderexists(folder)) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        // The user's details and mail stay the user's.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
        return false;
    }
    return fileexists(file);
}

}  // namespace cnc
