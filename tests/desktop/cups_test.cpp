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
#include <cups/cups.h>

#include "desktopfixture.h"
#include "../support/cupsserver.h"
#include "graphics/defaultprinter.h"
#include "nesting/output/printnest.h"
#include "platform/desktop/desktopprint.h"
#include "ui/printlayout.h"
#include "core/corestate.h"

// The desktop's print service is run against a private CUPS scheduler, and the results are read
// back from outside the service: the captured job turned into text, or the server's own answer
// over IPP. The fixture starts the server first and then points the CUPS and home variables of
// this process at it, so the library calls and the user's options stay within the test's folder.
// The tests cover a printed page, changes of the default printer and their undoing, and a server
// that does not answer.
extern char** environ;

namespace cnc::desktoptest {
namespace {

namespace fs = std::filesystem;

// Runs argv without a shell; the exit status, -1 when it could not start.
int run(const std::vector<std::string>& argv, pid_t* started = nullptr) {
    // The pointers borrow the strings of argv, which outlive the spawn, and the null entry ends
    // the list as posix_spawnp requires.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    // A caller that asks for the process id gets 0 as soon as the program has started, not its
    // exit status, and has to wait for the process itself.
    if (started) {
        *started = pid;
        return 0;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal has no exit status and also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Converts the PDF into a text file beside it and reads that back. The result is empty when
// pdftotext cannot be started or fails, so a search for the printed words then fails too.
std::string textof(const std::string& pdf) {
    const std::string out = pdf + ".txt";
    if (run({"pdftotext", pdf, out}) != 0) return {};
    return readall(out);
}

class CupsPrinting : public testing::Test {
protected:
    void SetUp() override {
        std::string why;
        bool starting = false;
        const bool up = server.start({"QueueA", "QueueB"}, why, starting);
        // A failed start has two outcomes: with starting set the test is skipped and gives the
        // reason, otherwise it counts as a failure.
        if (!up && starting) GTEST_SKIP() << why;
        ASSERT_TRUE(up) << why;
        root = server.root;
        // The old values are read before the setenv calls below replace them, in the order in
        // which TearDown puts them back.
        kept = {env("CUPS_SERVER"), env("CUPS_SERVERROOT"), env("HOME")};
        setenv("CUPS_SERVER", server.socket().c_str(), 1);
        setenv("CUPS_SERVERROOT", root.c_str(), 1);
        setenv("HOME", (root / "home").c_str(), 1);
        releaseprinter();
    }
    void TearDown() override {
        releaseprinter();
        restore("CUPS_SERVER", kept[0]);
        restore("CUPS_SERVERROOT", kept[1]);
        restore("HOME", kept[2]);
    }
    // The leading equals sign tells a variable that is set but empty from one that is not set:
    // HOME as /home/u gives "=/home/u", an empty HOME gives "=", and an unset one gives an empty
    // string.
    static std::string env(const char* name) {
        const char* v = std::getenv(name);
        return v ? std::string(1, '=') + v : std::string();
    }
    // Undoes the coding of env: an empty string removes the variable, and anything else is set
    // again without its first character.
    static void restore(const char* name, const std::string& value) {
        if (value.empty()) unsetenv(name);
        else setenv(name, value.c_str() + 1, 1);
    }
    std::string captured(const std::string& queue, int tries = 200) { return server.captured(queue, tries); }
    cupstest::Server server;
    fs::path root;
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
    // The document is ended and the page object released before the job is looked for, so the
    // capture waits for a finished print.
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
    // An unknown queue is refused and must leave the earlier choice alone, hence the second look
    // at the default after it.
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
        // The inner block matters: k notes QueueA when it is made and gives it back when it is
        // destroyed, so the last check has to come after the closing brace.
        cSetDfltPrinter k;
        EXPECT_EQ(k.kept(), "QueueA");
        EXPECT_TRUE(k.SetPrinterAsDefault("QueueB"));
        EXPECT_EQ(service.defaultprinter(), "QueueB");
    }
    EXPECT_EQ(service.defaultprinter(), "QueueA");
}

// The queue's own entry gives the driver and port that go with its name into the user's
// options; the spooler's default is the server's own, asked of the server itself.
TEST_F(CupsPrinting, TheDefaultKeepsTheQueuesDriverAndPortAndTheSpoolerKeepsItsOwn) {
    DesktopPrintService& service = desktopprinters();
    std::string driver, port;
    splitportentry(service.portentry("QueueB"), driver, port);
    EXPECT_FALSE(driver.empty());
    EXPECT_EQ(port, "capture:" + (root / "out").string());
    EXPECT_TRUE(service.portentry("NoSuchQueue").empty());
    ASSERT_TRUE(service.setdefaultprinter("QueueA"));
    ASSERT_TRUE(service.profiledefaults());
    {
        cSetDfltPrinter k;
        EXPECT_EQ(k.kept(), "QueueA");
        // This compares the port kept for QueueA with the one read for QueueB above: both queues
        // capture into the same folder, so the two are equal.
        EXPECT_EQ(k.keptport(), port);
        EXPECT_FALSE(k.keptdriver().empty());
        EXPECT_FALSE(k.SetPrinterAsDefault("NoSuchQueue"));
        EXPECT_EQ(k.current(), "QueueA");
        EXPECT_TRUE(k.SetPrinterAsDefault("QueueB"));
        EXPECT_EQ(service.defaultprinter(), "QueueB");
        // The entry is the name, driver and port joined by commas, so changing the printer has to
        // carry all three and not the name alone.
        EXPECT_EQ(service.deviceentry(), "QueueB," + driver + "," + port);
    }
    EXPECT_EQ(service.defaultprinter(), "QueueA");

    // Asks the scheduler directly, so a value merely remembered by the service cannot satisfy the
    // check. The name is copied out before ippDelete because ippGetString points into the answer.
    // No answer or no default gives an empty name.
    auto serverdefault = [] {
        ipp_t* answer = cupsDoRequest(CUPS_HTTP_DEFAULT, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
        std::string name;
        if (ipp_attribute_t* a = answer ? ippFindAttribute(answer, "printer-name", IPP_TAG_NAME) : nullptr) name = ippGetString(a, 0, nullptr);
        ippDelete(answer);
        return name;
    };
    EXPECT_TRUE(service.setspoolerdefault("QueueB"));
    EXPECT_EQ(serverdefault(), "QueueB");
    EXPECT_FALSE(service.setspoolerdefault("NoSuchQueue"));
    EXPECT_EQ(serverdefault(), "QueueB");
}

// A server that is not there: the printers are none at once and a print says so in seconds.
TEST_F(CupsPrinting, ADeadServerGivesPrinterNotDefinedQuickly) {
    setenv("CUPS_SERVER", (root / "run/gone.sock").c_str(), 1);
    // One clock covers both the listing and the print, so the two together have to stay under two
    // seconds.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(desktopprinters().printers().empty());
    std::string said;
    // Has to be set up before printnest, which does not return while its message box is open. The
    // text is read before the box is closed; a dialog of another kind leaves said empty and fails
    // the check below.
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
