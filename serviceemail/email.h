#pragma once
// The service e-mail library as its hosts see it. A host loads the shared library at run
// time, checks that its interface version is the one it was built for, creates one `Email`
// object per request and calls the members through this table, in the table's order.

#include <string>

namespace cnc {

class Ui;
class Clock;

// Raised whenever the member table changes; a host refuses a library of another version.
constexpr int emailinterfaceversion = 1;

class Email {
public:
    // Appends one comment line.
    virtual void AddComments(const std::string& newComment) = 0;
    // Appends a file to attach; the path is not tested here.
    virtual void AddFile(const std::string& newFile) = 0;
    // Hands the collected request to the send dialog.
    virtual void LoadVariables() = 0;
    virtual void AppName(const std::string& newValue) = 0;
    virtual void AppVersion(const std::string& newValue) = 0;
    virtual void License(float newValue) = 0;
    virtual float GetLicense() = 0;
    // Runs the whole request modally; returns when it ends.
    virtual void FormShow() = 0;
    // Attaches a picture of the program's windows.
    virtual void CaptureScreen() = 0;

protected:
    // Objects are released through the library, never deleted by the host.
    ~Email() = default;
};

// What the library uses of its host: the host's window system and clock.
struct ServiceHost {
    Ui* ui = nullptr;
    Clock* clock = nullptr;
};

}  // namespace cnc

// The library's exports, looked up by name.
extern "C" {
int KorvaneService_InterfaceVersion(void);
cnc::Email* KorvaneService_CreateEmail(const cnc::ServiceHost* host);
void KorvaneService_ReleaseEmail(cnc::Email* email);
}

namespace cnc {

inline constexpr const char* servicelibraryname = "libKorvaneService_Form.so";
inline constexpr const char* serviceversionsymbol = "KorvaneService_InterfaceVersion";
inline constexpr const char* servicecreatesymbol = "KorvaneService_CreateEmail";
inline constexpr const char* servicereleasesymbol = "KorvaneService_ReleaseEmail";

}  // namespace cnc
