// The desktop's printers on a CUPS server of the test's own: a throw-away scheduler in the
// foreground with two raw queues whose capture backend keeps every job as a file.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <QMessageBox>

#include "desktopfixture.h"
#include "graphics/defaultprinter.h"
#include "nesting/loop/printnest.h"
#include "platform/desktop/desktopprint.h"
#include "ui/printlayout.h"
#include "core/corestate.h"

extern char** environ;

namespace cnc::desktoptest {
namespace {

namespace fs = std::filesystem;

// Runs argv without a shell; the exit status, -1 when it could not start.
int run(const std::vector<std::string>& argv, pid_t* started = nullptr) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    if (started) {
        *started = pid;
        return 0;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string textof(const std::string& pdf) {
    const std::string out = pdf + ".txt";
    if (run({"pdftotext", pdf, out}) != 0) return {};
    return readall(out);
}

class CupsPrinting : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "cupsXXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        for (const char* d : {"spool", "cache", "state", "log", "run", "out", "home", "bin/backend"}) fs::create_directories(root / d);
        fs::permissions(root / "out", fs::perms::all);
        for (const auto& e : fs::directory_iterator("/usr/lib/cups"))
            if (e.path().filename() != "backend") fs::create_symlink(e.path(), root / "bin" / e.path().filename());
        std::ofstream(root / "bin/backend/capture") << "#!/bin/sh\n"
                                                        "[ $# -eq 0 ] && { echo 'direct capture \"Unknown\" \"Capture\"'; exit 0; }\n"
                                                        "out=\"${DEVICE_URI#capture:}\"\n"
                                                        "if [ -n \"$6\" ]; then cat \"$6\" > \"$out/$PRINTER-$1.part\"; else cat > \"$out/$PRINTER-$1.part\"; fi\n"
                                                        "mv \"$out/$PRINTER-$1.part\" \"$out/$PRINTER-$1\"\n";
        fs::permissions(root / "bin/backend/capture", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                           fs::perms::others_read | fs::perms::others_exec);
        const std::string r = root.string();
        std::ofstream(root / "cupsd.conf") << "Listen " << r << "/run/cups.sock\nLogLevel warn\nDefaultAuthType None\n"
                                           << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                           << "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n";
        std::ofstream(root / "cups-files.conf") << "User lp\nGroup lp\nServerRoot " << r << "\nRequestRoot " << r << "/spool\nCacheDir " << r
                                                << "/cache\nStateDir " << r << "/state\nTempDir " << r << "/spool\nErrorLog " << r
                                                << "/log/error_log\nAccessLog " << r << "/log/access_log\nPageLog " << r
                                                << "/log/page_log\nServerBin " << r << "/bin\nDataDir /usr/share/cups\n";
        kept = {env("CUPS_SERVER"), env("CUPS_SERVERROOT"), env("HOME")};
        setenv("CUPS_SERVER", (r + "/run/cups.sock").c_str(), 1);
        setenv("CUPS_SERVERROOT", r.c_str(), 1);
        setenv("HOME", (r + "/home").c_str(), 1);
        if (run({"cupsd", "-f", "-c", r + "/cupsd.conf", "-s", r + "/cups-files.conf"}, &scheduler) != 0) GTEST_SKIP() << "cupsd cannot start";
        for (int i = 0; i < 100 && !fs::exists(root / "run/cups.sock"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!fs::exists(root / "run/cups.sock")) GTEST_SKIP() << "cupsd did not start: " << readall((root / "log/error_log").string());
        for (const char* q : {"QueueA", "QueueB"})
            ASSERT_EQ(run({"lpadmin", "-p", q, "-E", "-v", "capture:" + r + "/out", "-m", "raw"}), 0) << q;
        releaseprinter();
    }
    void TearDown() override {
        releaseprinter();
        if (scheduler > 0) {
            kill(scheduler, SIGTERM);
            int status = 0;
            waitpid(scheduler, &status, 0);
        }
        restore("CUPS_SERVER", kept[0]);
        restore("CUPS_SERVERROOT", kept[1]);
        restore("HOME", kept[2]);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    static std::string env(const char* name) {
        const char* v = std::getenv(name);
        return v ? std::string(1, '=') + v : std::string();
    }
    static void restore(const char* name, const std::string& value) {
        if (value.empty()) unsetenv(name);
        else setenv(name, value.c_str() + 1, 1);
    }
    // The job the queue captured, waited for up to `tries` x 50 ms; empty when none came.
    std::string captured(const std::string& queue, int tries = 200) {
        for (int i = 0; i < tries; ++i) {
            for (const auto& e : fs::directory_iterator(root / "out")) {
                const std::string name = e.path().filename().string();
                if (name.rfind(queue + "-", 0) == 0 && name.find(".part") == std::string::npos) return e.path().string();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return {};
    }
    fs::path root;
    pid_t scheduler = 0;
    std::vector<std::string> kept;
};

TEST_F(CupsPrinting, BothQueuesAreListedInOrderAndThePageArrivesAsAPdf) {
    DesktopPrintService& service = desktopprinters();
    EXPECT_EQ(service.printers(), (std::vector<std::string>{"QueueA", "QueueB"}));
    auto page = service.open("QueueB");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->devicename(), "QueueB");
    page->setfontsize(14);
    page->textx = 1440, page->texty = 1440;
    page->printtext("Sent to the second queue");
    page->enddoc();
    page.reset();
    const std::string job = captured("QueueB");
    ASSERT_FALSE(job.empty()) << readall((root / "log/error_log").string());
    EXPECT_NE(textof(job).find("Sent to the second queue"), std::string::npos);
    // The other queue got nothing: its job would have come with this one.
    EXPECT_TRUE(captured("QueueA", 1).empty());
}

TEST_F(CupsPrinting, TheDefaultChangesOnceAndGoesBack) {
    DesktopPrintService& service = desktopprinters();
    const std::string before = service.defaultprinter();
    EXPECT_TRUE(service.setdefaultprinter("QueueB"));
    EXPECT_EQ(service.defaultprinter(), "QueueB");
    EXPECT_FALSE(service.setdefaultprinter("NoSuchQueue"));
    EXPECT_EQ(service.defaultprinter(), "QueueB");
    EXPECT_TRUE(service.setdefaultprinter("QueueA"));
    EXPECT_EQ(service.defaultprinter(), "QueueA");
    (void)before;
}

TEST_F(CupsPrinting, TheRunsDefaultIsGivenBackWhenLetGo) {
    DesktopPrintService& service = desktopprinters();
    ASSERT_TRUE(service.setdefaultprinter("QueueA"));
    {
        cSetDfltPrinter k;
        EXPECT_EQ(k.kept(), "QueueA");
        EXPECT_TRUE(k.SetPrinterAsDefault("QueueB"));
        EXPECT_EQ(service.defaultprinter(), "QueueB");
    }
    EXPECT_EQ(service.defaultprinter(), "QueueA");
}

// A server that is not there: the printers are none at once and a print says so in seconds.
TEST_F(CupsPrinting, ADeadServerGivesPrinterNotDefinedQuickly) {
    setenv("CUPS_SERVER", (root / "run/gone.sock").c_str(), 1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(desktopprinters().printers().empty());
    std::string said;
    whileshown([&said](QWidget& box) {
        if (auto* m = qobject_cast<QMessageBox*>(&box)) said = m->text().toStdString();
        box.close();
    });
    printnest();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 2.0);
    EXPECT_NE(said.find("Printer not defined"), std::string::npos) << said;
    EXPECT_EQ(core.statusflag, 1);
}

}  // namespace
}  // namespace cnc::desktoptest
