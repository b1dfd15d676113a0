// Sending a request: by SMTP, through the desktop's mail composer or as a zip in a folder.
#include <string.h>
#include <strings.h>

#include "config/inivalues.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "platform/ui.h"
#include "serviceemail/forms.h"
#include "serviceemail/mailzip.h"
#include "serviceemail/service.h"

namespace cnc {

namespace {

constexpr int sendiconinformation = 64;
constexpr int sendiconexclamation = 48;
constexpr int sendiconcritical = 16;

struct Recipients {
    std::string to, cc, bcc;
};

bool holds(const std::string& list, const std::string& address) {
    return !address.empty() && ::strcasestr(list.c_str(), address.c_str()) != nullptr;
}

Recipients recipientsof(const frmService& form) {
    const ServiceSettings& s = service.settings;
    Recipients r;
    if (!form.strEmailTo.empty()) {
        r.to = form.strEmailTo;
        if (!s.serviceaddress.empty() && !holds(form.strEmailTo, s.serviceaddress)) r.cc = s.serviceaddress;
    } else {
        r.to = s.serviceaddress;
    }
    if (!holds(form.strEmailTo, s.supportaddress)) r.bcc = s.supportaddress;
    return r;
}

std::string subjectof(const frmService& form) { return form.strLicense + " - " + form.strAppName + " - " + form.txtSubject.text; }

void zipfailure() { ui().messagebox(servicetext(3, 7) + "\r\n" + servicetext(3, 8), sendiconexclamation, servicetext(3, 9)); }

}  // namespace

void sendserviceemail(frmService& form) {
    mailzipcomponent mail(form.strUserPath);
    if (form.txtComments.text.empty()) {
        ui().messagebox(servicetext(1, 21), sendiconinformation, servicetext(1, 22));
        form.focus = "txtComments";
        return;
    }
    if (form.txtSubject.text.empty()) {
        ui().messagebox(servicetext(1, 23), sendiconinformation, servicetext(1, 24));
        form.focus = "txtSubject";
        return;
    }
    mail.setfrom(form.txtEmail.text);
    const Recipients r = recipientsof(form);
    mail.setto(r.to);
    if (!r.cc.empty()) mail.setcc(r.cc);
    if (!r.bcc.empty()) mail.setbcc(r.bcc);
    mail.setsmtphost(!service.smtpserver.empty() ? service.smtpserver : service.settings.defaultsmtphost);
    mail.setsubject(subjectof(form));
    mail.setbody(writeemailbody(form));
    mail.setcharset(form.strCodePage);

    std::string list = form.PassedFiles + "|" + form.strUserPath + "/EmailBody.txt";
    const std::size_t rows = form.lvAttach.items.size();
    if (rows > 0) {
        std::string user;
        for (std::size_t i = 0; i < rows && i < form.attachments.size(); ++i) user += (i ? "|" : "") + form.attachments[i];
        list = user + "|" + list;
    }
    mail.setattachments(list);
    // A file that has gone is named and left out; the request itself still goes.
    const std::vector<std::string> missing = mailzipcomponent::missingfiles(list);
    if (!missing.empty()) {
        std::string names;
        for (const auto& m : missing) names += "\r\n" + m;
        ui().messagebox(servicetext(3, 20) + names, sendiconexclamation, servicetext(3, 21));
    }

    switch (service.mailmethod) {
        case 0:
            if (mail.zip(list, std::string()) != 0) {
                zipfailure();
                return;
            }
            sendbymailclient(form);
            form.close();
            break;
        case 1: {
            const int32_t result = mail.send();
            if (result == 0) {
                ui().messagebox(servicetext(1, 51), sendiconinformation, servicetext(1, 52));
                form.close();
                break;
            }
            std::string message;
            if (result == mailrefusedaddress) message = servicetext(1, 54);
            else if (result == mailnohost) message = servicetext(1, 53);
            else message = servicetext(1, 55) + inttext(result) + ".";
            ui().messagebox(message, sendiconcritical, servicetext(1, 56));
            break;
        }
        case 2: {
            std::string folder = readinistring("USERINFO", "FOLDERPATH", service.userinfofile);
            if (folder.empty()) {
                form.browsefolder(folder);
                writeinivalue("USERINFO", "FOLDERPATH", folder, service.userinfofile);
            }
            if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
            // No folder chosen: the archive goes where an empty folder puts it, and is
            // reported there.
            if (folder.empty()) folder = form.strUserPath;
            if (mail.zip(list, folder) != 0) {
                zipfailure();
                return;
            }
            const std::string nl = "\r\n";
            ui().messagebox(servicetext(3, 10) + nl + resolvefilename(folder) + "/VornAttach.zip" + nl + servicetext(3, 11) + nl + nl + servicetext(3, 12) + nl + nl +
                                servicetext(3, 13) + " - " + service.settings.supportaddress + nl + servicetext(3, 14) + " - " + service.settings.chinaaddress + nl +
                                servicetext(3, 15) + " - " + service.settings.serviceaddress + nl,
                            sendiconinformation, servicetext(3, 16));
            form.close();
            break;
        }
        default:
            break;
    }
}

void sendbymailclient(frmService& form) {
    const Recipients r = recipientsof(form);
    std::vector<std::string> argv = {"xdg-email", "--subject", subjectof(form), "--attach", form.strUserPath + "/VornAttach.zip"};
    const std::string body = writeemailbody(form);
    argv.push_back("--body");
    argv.push_back(body);
    for (const auto& a : mailzipcomponent::addresses(r.cc)) {
        argv.push_back("--cc");
        argv.push_back(a);
    }
    for (const auto& a : mailzipcomponent::addresses(r.bcc)) {
        argv.push_back("--bcc");
        argv.push_back(a);
    }
    // An address is never taken for an option of the composer.
    for (const auto& a : mailzipcomponent::addresses(r.to))
        if (a.front() != '-') argv.push_back(a);
    // Header fields never carry a line break into the composer.
    for (std::size_t i = 0; i + 1 < argv.size(); ++i)
        if (argv[i] == "--subject" || argv[i] == "--cc" || argv[i] == "--bcc")
            for (char& c : argv[i + 1])
                if (c == '\r' || c == '\n') c = ' ';
    if (!ui().startprogram(argv))
        ui().messagebox("No desktop mail program seems to be installed on your system (xdg-email could not be started).", sendiconcritical, std::string());
}

}  // namespace cnc
