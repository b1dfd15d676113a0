#include "serviceemail/mailzip.h"

#include <curl/curl.h>
#include <zip.h>

#include <filesystem>
#include <set>

#include "core/filenames.h"
#include "core/numbers.h"
#include "platform/clock.h"
#include "serviceemail/service.h"

namespace cnc {

namespace {

std::string oneline(const std::string& v) {
    std::string out;
    for (char c : v)
        if (c != '\r' && c != '\n' && c != '\0') out += c;
    return out;
}

std::string mailziptrimmed(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return std::string();
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

std::vector<std::string> splitlist(const std::string& list) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : list) {
        if (c == '|') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

bool asciionly(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

std::string base64(const std::string& in) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        unsigned v = (static_cast<unsigned char>(in[i]) << 16) | (static_cast<unsigned char>(in[i + 1]) << 8) | static_cast<unsigned char>(in[i + 2]);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
    }
    if (i < in.size()) {
        unsigned v = static_cast<unsigned char>(in[i]) << 16;
        if (i + 1 < in.size()) v |= static_cast<unsigned char>(in[i + 1]) << 8;
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += i + 1 < in.size() ? table[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// A header text outside ASCII goes in an encoded word of the message's character set.
std::string headertext(const std::string& s, const std::string& charset) {
    if (asciionly(s)) return s;
    return "=?" + (charset.empty() ? std::string("UTF-8") : charset) + "?B?" + base64(s) + "?=";
}

// An address with its display part removed: "Name <a@b>" -> "<a@b>".
std::string envelopeaddress(const std::string& a) {
    std::size_t open = a.find('<'), close = a.rfind('>');
    if (open != std::string::npos && close != std::string::npos && close > open) return a.substr(open, close - open + 1);
    return "<" + a + ">";
}

std::string smtpurl(const std::string& host) {
    if (host.rfind("smtp://", 0) == 0 || host.rfind("smtps://", 0) == 0) return host;
    return "smtp://" + host;
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

}  // namespace

void mailzipcomponent::setto(const std::string& v) { to_ = oneline(v); }
void mailzipcomponent::setfrom(const std::string& v) { from_ = oneline(v); }
void mailzipcomponent::setsubject(const std::string& v) { subject_ = oneline(v); }
void mailzipcomponent::setcc(const std::string& v) { cc_ = oneline(v); }
void mailzipcomponent::setbcc(const std::string& v) { bcc_ = oneline(v); }
void mailzipcomponent::setsmtphost(const std::string& v) { host_ = mailziptrimmed(oneline(v)); }
void mailzipcomponent::setcharset(const std::string& v) { charset_ = oneline(v); }

std::vector<std::string> mailzipcomponent::addresses(const std::string& list) {
    std::vector<std::string> out;
    std::string part;
    for (std::size_t i = 0; i <= list.size(); ++i) {
        if (i == list.size() || list[i] == ',' || list[i] == ';') {
            std::string a = mailziptrimmed(part);
            if (!a.empty()) out.push_back(a);
            part.clear();
        } else {
            part += list[i];
        }
    }
    return out;
}

std::vector<std::string> mailzipcomponent::existingfiles(const std::string& list) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const auto& path : splitlist(list)) {
        if (path.empty() || !fileexists(path)) continue;
        std::string resolved = resolvefilename(path);
        if (seen.insert(resolved).second) out.push_back(resolved);
    }
    return out;
}

std::vector<std::string> mailzipcomponent::missingfiles(const std::string& list) {
    std::vector<std::string> out;
    for (const auto& path : splitlist(list))
        if (!path.empty() && !fileexists(path)) out.push_back(path);
    return out;
}

int32_t mailzipcomponent::send() {
    if (host_.empty()) return mailnohost;
    static CurlGlobal global;
    CURL* curl = curl_easy_init();
    if (!curl) return mailtransportbase + CURLE_FAILED_INIT;
    const std::string charset = charset_.empty() ? std::string("UTF-8") : charset_;

    curl_slist* recipients = nullptr;
    for (const std::string* list : {&to_, &cc_, &bcc_})
        for (const auto& a : addresses(*list)) recipients = curl_slist_append(recipients, envelopeaddress(a).c_str());

    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, ("Date: " + maildate()).c_str());
    headers = curl_slist_append(headers, ("From: " + from_).c_str());
    headers = curl_slist_append(headers, ("To: " + to_).c_str());
    if (!cc_.empty()) headers = curl_slist_append(headers, ("Cc: " + cc_).c_str());
    headers = curl_slist_append(headers, ("Subject: " + headertext(subject_, charset)).c_str());
    headers = curl_slist_append(headers, "X-Priority: 1");

    curl_mime* mime = curl_mime_init(curl);
    curl_mimepart* part = curl_mime_addpart(mime);
    curl_mime_data(part, body_.c_str(), body_.size());
    curl_mime_type(part, ("text/plain; charset=" + charset).c_str());
    curl_mime_encoder(part, "quoted-printable");
    for (const auto& path : existingfiles(attachments_)) {
        part = curl_mime_addpart(mime);
        curl_mime_filedata(part, path.c_str());
        curl_mime_filename(part, std::filesystem::path(path).filename().string().c_str());
        curl_mime_type(part, "application/octet-stream");
        curl_mime_encoder(part, "base64");
    }

    const std::string url = smtpurl(host_);
    const std::string from = envelopeaddress(from_);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 300L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);

    CURLcode rc = curl_easy_perform(curl);
    long response = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response);
    curl_mime_free(mime);
    curl_slist_free_all(headers);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    if (rc == CURLE_OK) return 0;
    // The server's own refusal says most; without one, the transfer's failure.
    if (response >= 400) return static_cast<int32_t>(response);
    return mailtransportbase + static_cast<int32_t>(rc);
}

int32_t mailzipcomponent::zip(const std::string& list, const std::string& folder) {
    std::string target = folder.empty() ? userfolder_ : folder;
    if (target.empty() || !folderexists(target)) return zipfailed + ZIP_ER_OPEN;
    target = resolvefilename(target);
    const std::string finalpath = target + "/VornAttach.zip";
    std::string temp = finalpath + ".part";
    std::remove(temp.c_str());
    int error = 0;
    zip_t* archive = zip_open(temp.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!archive) return zipfailed + (error ? error : ZIP_ER_OPEN);
    std::set<std::string> names;
    for (const auto& path : existingfiles(list)) {
        // Two different files of one name keep both: the later one gets a numbered name.
        std::string name = std::filesystem::path(path).filename().string();
        for (int n = 2; !names.insert(name).second; ++n) name = inttext(n) + "_" + std::filesystem::path(path).filename().string();
        zip_source_t* source = zip_source_file(archive, path.c_str(), 0, 0);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            if (source) zip_source_free(source);
            int code = zip_error_code_zip(zip_get_error(archive));
            zip_discard(archive);
            std::remove(temp.c_str());
            return zipfailed + (code ? code : ZIP_ER_INTERNAL);
        }
    }
    // An archive with no entries would not be written at all: keep it an empty archive.
    if (zip_close(archive) != 0) {
        int code = zip_error_code_zip(zip_get_error(archive));
        zip_discard(archive);
        std::remove(temp.c_str());
        return zipfailed + (code ? code : ZIP_ER_INTERNAL);
    }
    if (!fileexists(temp)) {
        static const char emptyzip[22] = {'P', 'K', 5, 6};
        if (!writefileatomic(temp, std::string_view(emptyzip, sizeof emptyzip))) return zipfailed + ZIP_ER_WRITE;
    }
    std::error_code ec;
    std::filesystem::rename(temp, finalpath, ec);
    if (ec) {
        std::remove(temp.c_str());
        return zipfailed + ZIP_ER_RENAME;
    }
    return 0;
}

}  // namespace cnc
