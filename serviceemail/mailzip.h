#pragma once
// The mail and zip component of the send step: sends a MIME message by SMTP and packs the
// attachments into "VornAttach.zip".

#include <cstdint>
#include <string>
#include <vector>

namespace cnc {

// Result codes of send and zip beside 0 (done).
constexpr int32_t mailrefusedaddress = 553;
constexpr int32_t mailnohost = 10128;       // no SMTP host to send through
constexpr int32_t mailtransportbase = 10000; // + the transfer library's error number
constexpr int32_t zipfailed = 20000;         // + the zip library's error number

class mailzipcomponent {
public:
    // Line breaks are dropped from every header value, so a field cannot add headers.
    void setto(const std::string& v);
    void setfrom(const std::string& v);
    void setsubject(const std::string& v);
    void setcc(const std::string& v);
    void setbody(const std::string& v) { body_ = v; }
    void setsmtphost(const std::string& v);
    void setattachments(const std::string& list) { attachments_ = list; }
    int32_t send();
    void setbcc(const std::string& v);
    void setcharset(const std::string& v);
    // Writes folder/VornAttach.zip (through a temporary file); an empty folder means the
    // user folder given at construction.
    int32_t zip(const std::string& list, const std::string& folder);

    explicit mailzipcomponent(std::string userfolder) : userfolder_(std::move(userfolder)) {}
    // The listed paths that exist, in order, each once.
    static std::vector<std::string> existingfiles(const std::string& list);
    // The listed paths that do not exist.
    static std::vector<std::string> missingfiles(const std::string& list);
    // Addresses of a "," or ";" separated list.
    static std::vector<std::string> addresses(const std::string& list);

private:
    std::string userfolder_;
    std::string to_, from_, subject_, cc_, bcc_, body_, host_, attachments_, charset_;
};

}  // namespace cnc
