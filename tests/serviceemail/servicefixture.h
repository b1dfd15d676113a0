#pragma once
// A program folder and a user folder of their own for each test, with the library's state
// pointed at them.

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/filenames.h"
#include "platform/headless/headless.h"
#include "serviceemail/forms.h"
#include "serviceemail/service.h"
#include "servicetesting.h"

namespace cnc {

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetservicestate();
        ASSERT_FALSE(program.path().empty());
        ASSERT_FALSE(home.path().empty());
        headlessui().specialfolders[26] = home.path();
        service.systemfolder = program.path();
        service.userfolder = home.path() + "/KorvaneService";
        service.userinfofile = service.userfolder + "/USERINFO.ini";
        std::filesystem::create_directories(service.userfolder);
        servicetest::setrequestdate(9, 5);
    }

    std::string userfile(const std::string& name) const { return service.userfolder + "/" + name; }
    // A send dialog as the request's load step leaves it, with the three user boxes filled.
    void prepare(frmService& form) {
        form.formload();
        form.txtCompany.settext("Steel Works");
        form.txtContact.settext("Ann Lee");
        form.txtEmail.settext("ann@steel.example");
        form.txtSubject.settext("Lead-ins");
        form.txtComments.settext("Lead-ins cut into the part");
        form.strAppName = "lumetra";
        form.strLicense = "1234";
    }
    void settings(const std::string& host) {
        service.settings.serviceaddress = "service@korvane.example";
        service.settings.supportaddress = "support@korvane.example";
        service.settings.chinaaddress = "china@korvane.example";
        service.settings.defaultsmtphost = host;
    }

    servicetest::TempFolder program, home;
};

}  // namespace cnc
