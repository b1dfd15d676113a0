#pragma once
// Inside the service e-mail library: its library-wide state, kept for the life of the host
// process, and the routines of the request. Only email.h is seen by hosts.

#include <cstdint>
#include <string>
#include <vector>

namespace cnc {

class frmService;

// ---- settings files (user folder) ----

struct UserDetails {
    std::string company, contact, email, position, address, address2, country;
    std::string machine, controller, supplier, processes;
    bool newsletter = false;
};

// The library's own settings, read from KorvaneService.ini in the program folder.
struct ServiceSettings {
    std::string serviceaddress;   // the maker's service address
    std::string supportaddress;   // the maker's support address
    std::string chinaaddress;     // the China support address
    std::string defaultsmtphost;  // "host" or "host:port"; empty when none is set up
};

// Start values of the library-wide state; the reset assigns them.
struct ServiceState {
    UserDetails userdetails;
    int16_t mailmethod = 1;           // 0 mail client, 1 SMTP, 2 save to a folder
    std::string smtpserver;           // the user's own server, empty for the default host
    bool detailscancelled = false;    // the details dialog was closed through its close box
    std::string userinfofile;         // full path of USERINFO.INI
    std::string systemfolder;         // the program folder: language files, recipients, settings
    std::string userfolder;           // the user folder (application-data folder + KorvaneService)
    ServiceSettings settings;
    // Locale facts kept by checkchinese for the language choice.
    std::string localelanguage;
    // Text table: columns 0..3, items 0..56.
    std::vector<std::string> servicetexts;
    bool servicetextsloaded = false;
    int16_t languagechoice = 0;       // index of the chosen language file
    int16_t lastmatched = 0;          // index of the last file matched by the choice
};

inline ServiceState service;          // the library-wide state
void resetservicestate();

// ---- texts ----

constexpr int servicecolumns = 4;
constexpr int serviceitems = 57;
// text (column, item): the loaded text, or the built-in English where the file has none.
std::string servicetext(int column, int item);
// The built-in English text of an entry (empty for entries the library never shows).
std::string englishtext(int column, int item);
void selectservicelanguage();
void loadservicelanguage();
// Sizes the table, chooses and reads the language file.
void setupservicetexts();
// The language files of the program folder in list order (name order, any case).
std::vector<std::string> listlanguagefiles();

// ---- INI values of the user files ----

int32_t readiniint(const std::string& section, const std::string& key, int32_t fallback, const std::string& file);
std::string readinistring(const std::string& section, const std::string& key, const std::string& file);
// The section's lines separated by NUL, at most what a 1024-character buffer holds.
std::string readinisection(const std::string& section, const std::string& file);
// "True" / a non-zero number -> true.
bool initruth(const std::string& s);

void loaduserinfo();
// CLIENT and SMTP of EmailClient.ini into `mailmethod` and `smtpserver`.
void loadmailsettings();
void loadservicesettings();
std::string emailclientfile();

// ---- computer facts and the body ----

struct LocaleFacts {
    std::string language;  // English language name ("Chinese (Taiwan)")
    std::string country;   // English country name
    std::string codepage;  // code page number as text ("936")
};
// The facts of the process locale (language from the host's window system).
LocaleFacts localefacts();
// True on a Chinese system; sets `strCodePage` of the dialog through `codepage`.
bool checkchinese(const LocaleFacts& facts, std::string& codepage);
std::string getosname();
// Total physical memory in kilobytes as its shortest decimal text.
std::string memorytotal();
// Today in the medium form ("28-Feb-26"), the time in the short form ("14:30") and the
// date line of a mail header ("Sat, 28 Feb 2026 14:30:00 +0000").
std::string servicedate();
std::string servicetime();
std::string maildate();
std::string writeemailbody(const frmService& form);

// ---- request ----

// The user folder; empty when the system names no application-data folder.
std::string getuserfolder();
bool checkuserfile(const std::string& folder, const std::string& file);
void loadrecipients(frmService& form, const std::string& appname, bool chinese);
void saveuserinfo(const frmService& form);
void sendserviceemail(frmService& form);
void sendbymailclient(frmService& form);
// The folder the library was loaded from.
std::string libraryfolder();

}  // namespace cnc

namespace cnc {

class Email;
// The library's Email objects: made and released only through these.
Email* createemail();
void releaseemail(Email* email);

}  // namespace cnc
