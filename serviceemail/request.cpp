// The Email class and the flow of one request.
#include <dlfcn.h>

#include <filesystem>

#include "config/inivalues.h"
#include "core/numbers.h"
#include "platform/ui.h"
#include "serviceemail/email.h"
#include "serviceemail/forms.h"
#include "serviceemail/service.h"

namespace cnc {

namespace {

constexpr int requesticonexclamation = 48;
constexpr int requesticoncritical = 16;

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

class EmailObject final : public Email {
public:
    void AddComments(const std::string& newComment) override { comments_.push_back(newComment); }
    void AddFile(const std::string& newFile) override { files_.push_back(newFile); }
    void LoadVariables() override;
    void AppName(const std::string& newValue) override { appname_ = newValue; }
    void AppVersion(const std::string& newValue) override { appversion_ = newValue; }
    void License(float newValue) override { license_ = newValue; }
    float GetLicense() override { return license_; }
    void FormShow() override;
    void CaptureScreen() override;
    virtual ~EmailObject() = default;

private:
    void formshow();
    void addcapturefile(const std::string& path) { files_.push_back(path); }

    std::vector<std::string> files_;
    std::vector<std::string> comments_;
    std::string appname_, appversion_;
    float license_ = 0;
    frmService* form_ = nullptr;  // the send dialog while FormShow runs
};

void EmailObject::LoadVariables() {
    if (!form_) return;
    form_->PassedFiles = joined(files_, "|");
    form_->strComments = joined(comments_, "\r\n");
    form_->strLicense = numtext(license_);
    form_->strAppVer = appversion_;
}

void EmailObject::FormShow() {
    // Nothing may unwind into the host.
    try {
        formshow();
    } catch (...) {
        form_ = nullptr;
    }
}

void EmailObject::formshow() {
    std::string codepage;
    const bool chinese = checkchinese(localefacts(), codepage);
    service.systemfolder = libraryfolder();
    service.userfolder = getuserfolder();
    setupservicetexts();
    if (!service.servicetextsloaded) {
        ui().messagebox(
            "The EMAIL Service facility is unavailable at this time, due to a missing TXT file.\n"
            "Try re-installing the software, or contact Korvane Support for help with this problem.",
            requesticonexclamation, "Email Service Facility Unavailable...");
        return;
    }
    // Without a user folder there is nowhere to keep the settings and the body file.
    if (service.userfolder.empty()) {
        ui().messagebox(servicetext(3, 22), requesticoncritical, servicetext(3, 23));
        return;
    }
    loadservicesettings();
    frmService form;
    form.strCodePage = codepage;
    form.formload();
    loadrecipients(form, appname_, chinese);
    bool clientshown = false;
    if (!checkuserfile(form.strUserPath, emailclientfile())) {
        frmEmailClient client;
        ui().showmodal(client);
        clientshown = true;
    }
    if (!checkuserfile(form.strUserPath, service.userinfofile)) {
        frmDetails details;
        ui().showmodal(details);
        // The mail method stored in an earlier run still holds when only the details are new.
        if (!clientshown) loadmailsettings();
    } else {
        loaduserinfo();
    }
    if (service.detailscancelled) return;
    form_ = &form;
    LoadVariables();
    ui().showmodal(form);
    form_ = nullptr;
}

void EmailObject::CaptureScreen() {
    try {
        ui().pumpevents();
        // The user's own folder rather than the shared temporary folder, where anyone could
        // have put a link under tomorrow's predictable name.
        std::string folder = getuserfolder();
        std::error_code ec;
        if (!folder.empty()) checkuserfile(folder, std::string());
        if (folder.empty() || !std::filesystem::is_directory(folder, ec)) folder = std::filesystem::temp_directory_path(ec).string();
        ui().pumpevents();
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        const std::string path = (folder.empty() || ec ? std::string("/tmp") : folder) + "/" + servicedate() + ".bmp";
        ui().capturewindows(path);
        addcapturefile(path);
    } catch (...) {
    }
}

}  // namespace

Email* createemail() { return new EmailObject; }
void releaseemail(Email* email) { delete static_cast<EmailObject*>(email); }

std::string libraryfolder() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&libraryfolder), &info) == 0 || !info.dli_fname) return std::string();
    std::error_code ec;
    std::filesystem::path file = std::filesystem::absolute(info.dli_fname, ec);
    return file.parent_path().string();
}

void loadrecipients(frmService& form, const std::string& appname, bool chinese) {
    form.strAppName = appname;
    const std::string section = readinisection(appname, service.systemfolder + "/Korvane_Service_Emails.ini");
    std::string to;
    for (char c : section) to += c == '\0' ? ',' : c;
    form.strEmailTo = to;
    if (chinese) form.strEmailTo = form.strEmailTo.empty() ? service.settings.chinaaddress : form.strEmailTo + "," + service.settings.chinaaddress;
    service.userinfofile = form.strUserPath + "/USERINFO.ini";
}

void saveuserinfo(const frmService& form) {
    writeinivalue("USERINFO", "COMPANYNAME", form.txtCompany.text, service.userinfofile);
    writeinivalue("USERINFO", "CONTACT", form.txtContact.text, service.userinfofile);
    writeinivalue("USERINFO", "EMAIL", form.txtEmail.text, service.userinfofile);
}

}  // namespace cnc
