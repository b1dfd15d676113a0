// The NC editor driven by keys and clicks: the lines, cursor and status fields each key
// sequence leaves, the exit dialogue's paths, and the editor window's events.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/corestate.h"
#include "core/drawing.h"
#include "graphics/graphicsstate.h"
#include "nctools/nceditor.h"
#include "nctools/ncprogram.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"
#include "platform/headless/headless.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// Runs nceditor() against queued keys, clicks and dialogue answers, then compares the stored
// lines, the status labels, the recorded drawing calls and any saved file. A test loads the line
// store, queues its whole script and starts the editor, which returns when it is told to leave or
// when the script runs out. Answers left in the queue therefore show that the editor stopped
// reading early. The line store, program name, change flag and editor form are global, so tests
// set the ones they depend on.
constexpr int F1 = 112, F3 = 114, F9 = 120, Esc = 27, Ins = 45, Del = 46, Bksp = 8, Enter = 13;
// These numbers overlap with character codes: 46 is Delete but also a full stop, and 120 is F9 but
// also a lower-case x. Tests send these through key() and text through typed().
constexpr int Left = 37, Up = 38, Right = 39, Down = 40, PgUp = 33, PgDn = 34, Home = 36, End = 35;

// Replaces the whole program: function 4 empties the store, then each line is appended. It does
// not touch the change flag, so a test that needs that at 0 resets it itself.
void load(const std::vector<std::string>& lines) {
    std::string t;
    int32_t n = 0, m = 0;
    int16_t status = 0;
    storeline(4, t, n, m, status);
    // The line is copied because storeline takes its text by reference and could not accept the
    // constant list element.
    for (std::string l : lines) {
        // Zero asks for an append, and setting it on each pass makes that independent of what the
        // last call left in n.
        n = 0;
        storeline(1, l, n, m, status);
    }
}

std::vector<std::string> stored() {
    std::vector<std::string> v;
    for (int32_t n = 1; n <= nctools.nlines; ++n) v.push_back(fetchline(n));
    return v;
}

// Sends a key by its code, for the editing and function keys; typed() is the one for text.
Answer key(int k) { return Answer::withkey(k); }

// Makes one event per character.
std::vector<Answer> typed(const std::string& s) {
    std::vector<Answer> v;
    for (char c : s) {
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        // Going through unsigned char keeps bytes above 127 from becoming negative key codes.
        e.key = static_cast<unsigned char>(c);
        // This target is what marks the event as a typed character; by its number alone an x could
        // not be told from F9.
        e.target = "KeyPress";
        v.push_back(Answer::withevent(e));
    }
    return v;
}

// A click in the editor window at text row `row`, column `column` (pixels of 15 twips).
Answer clickat(int row, int column, int button = 1) {
    // A row is 240 twips high, 16 pixels, and a column is 240 / 1.76 twips wide, about 9.1 pixels.
    // Row 2, column 2 thus becomes roughly x 18.2, y 32.
    return Answer::withevent(Answer::mouse(InputEvent::Kind::Click, column * 240.0 / 1.76 / 15, row * 240.0 / 15, button, 0));
}

// For 100 lines the character total is 9 x 2 + 90 x 3 + 4 = 292, the figure expected throughout
// the paging cases.
std::vector<std::string> numbered(int count) {
    std::vector<std::string> v;
    for (int i = 1; i <= count; ++i) v.push_back("N" + std::to_string(i));
    return v;
}

// Gives each test a recording canvas and its own empty work folder. The editor is handed only a
// pointer to the canvas, so TearDown takes it back before the fixture, and the canvas with it, is
// destroyed.
class Editor : public ::testing::Test {
protected:
    RecordingCanvas canvas;
    std::string root;
    void SetUp() override {
        seteditorcanvas(&canvas);
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/cnceditXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        // The trailing slash lets tests form a path by simply adding a file name.
        root = std::string(pattern) + "/";
        core.workdir = root;
    }
    void TearDown() override {
        seteditorcanvas(nullptr);
        fs::remove_all(root);
    }
    // The whole script has to be queued before the call, since nceditor() does not return until
    // the session is over. A script with no Escape ends when its answers are used up.
    void run(const std::vector<Answer>& script) {
        for (const Answer& a : script) headlessui().queue(a);
        nceditor();
    }
    // Reads the bytes unchanged, so the CR LF line ends can be checked. A file that cannot be
    // opened gives an empty string.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(Editor, KeySequencesLeaveTheirLinesCursorAndCounts) {
    // This is the length at which overtyping stops taking characters, while inserting still lets
    // the line grow to 65.
    const std::string full(64, 'X');
    // One row of the table: the program before, the keys, the program after and the three status
    // labels. The labels are compared as text, so their leading blanks count: the line count fills
    // 5 places and the character count 7.
    struct Case {
        const char* what;
        std::vector<std::string> before;
        std::vector<Answer> keys;
        std::vector<std::string> after;
        const char* position;
        const char* lines;
        const char* chars;
    };
    // Joins lists so that a case can mix editing keys with typed text, which arrives as a vector
    // of its own.
    auto seq = [](std::initializer_list<std::vector<Answer>> parts) {
        std::vector<Answer> v;
        for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
        return v;
    };
    const Case cases[] = {
        {"typing is upper case", {"X1"}, typed("g01"), {"G01X1"}, " 1: 4", "    1", "      5"},
        {"typing on an empty program", {}, typed("m30"), {"M30"}, " 1: 4", "    1", "      3"},
        {"Enter at column 1 moves the text down", {"G01X10", "G00"}, {key(Enter)}, {"", "G01X10", "G00"}, " 2: 1", "    3", "      9"},
        {"Enter mid-line splits", {"G01X10", "M30"}, seq({{key(Right), key(Right), key(Right), key(Enter)}}),
         {"G01", "X10", "M30"}, " 2: 1", "    3", "      9"},
        {"Enter at the end of the last line appends", {"A", "B"}, {key(End), key(Enter)}, {"A", "B", ""}, " 3: 1", "    3",
         "      2"},
        {"Delete at a line end joins the next", {"AB", "CD", "EF"}, {key(Right), key(Right), key(Del)}, {"ABCD", "EF"}, " 1: 3",
         "    2", "      6"},
        {"Delete at the end of the last line does nothing", {"AB"}, {key(End), key(Del)}, {"AB"}, " 1: 3", "    1", "      2"},
        {"Delete removes the character at the cursor", {"ABC"}, {key(Right), key(Del)}, {"AC"}, " 1: 2", "    1", "      2"},
        {"Backspace at column 1 joins nothing", {"AB", "CD"}, {key(Down), key(Bksp)}, {"AB", "CD"}, " 2: 1", "    2", "      4"},
        {"Backspace removes the character before", {"ABC"}, {key(Right), key(Right), key(Bksp)}, {"AC"}, " 1: 2", "    1",
         "      2"},
        {"overtype replaces", {"ABC"}, seq({{key(Ins)}, typed("z")}), {"ZBC"}, " 1: 2", "    1", "      3"},
        {"overtype at the maximum length takes nothing", {full}, seq({{key(Ins)}, typed("y")}), {full}, " 1: 1", "    1",
         "     64"},
        {"insert at the maximum length still grows", {full}, typed("y"), {"Y" + full}, " 1: 2", "    1", "     65"},
        {"Left stops at column 1", {"AB"}, {key(Left), key(Left)}, {"AB"}, " 1: 1", "    1", "      2"},
        {"Right stops after the last character", {"AB"}, {key(Right), key(Right), key(Right), key(Right)}, {"AB"}, " 1: 3", "    1",
         "      2"},
        {"Down cuts the column to the shorter line", {"ABCDEF", "G"},
         {key(Right), key(Right), key(Right), key(Right), key(Right), key(Right), key(Down)}, {"ABCDEF", "G"}, " 2: 2", "    2",
         "      7"},
        {"Page Down moves a screen", numbered(100), {key(PgDn)}, numbered(100), " 45: 1", "  100", "    292"},
        {"Page Down near the end goes to the last line", numbered(100), {key(PgDn), key(PgDn), key(PgDn)}, numbered(100),
         " 100: 1", "  100", "    292"},
        {"Page Up moves a screen back", numbered(100), {key(PgDn), key(PgDn), key(PgDn), key(PgUp)}, numbered(100), " 56: 1",
         "  100", "    292"},
        {"Page Up near the top goes to line 1", numbered(100), {key(Down), key(Down), key(PgUp)}, numbered(100), " 1: 1", "  100",
         "    292"},
        {"End goes after the last line's end", numbered(100), {key(End)}, numbered(100), " 100: 5", "  100", "    292"},
        {"Home comes back", numbered(100), {key(End), key(Home)}, numbered(100), " 1: 1", "  100", "    292"},
        {"a click moves the cursor", {"AB", "CDE"}, {clickat(2, 2)}, {"AB", "CDE"}, " 2: 2", "    2", "      5"},
        {"a click below a short program does not", {"AB", "CDE"}, {clickat(5, 2)}, {"AB", "CDE"}, " 1: 1", "    2", "      5"},
        {"pending characters count before they are stored", {"AB"}, typed("xyz"), {"XYZAB"}, " 1: 4", "    1", "      5"},
    };
    for (const Case& c : cases) {
        load(c.before);
        // Loading does not clear the flag, so without this the changes of one case would carry
        // over into the next.
        nctools.editchanged = 0;
        run(c.keys);
        EXPECT_EQ(stored(), c.after) << c.what;
        const eform& f = editorform();
        EXPECT_EQ(f.Label4.caption, c.position) << c.what;
        EXPECT_EQ(f.Label6.caption, c.lines) << c.what;
        EXPECT_EQ(f.Label8.caption, c.chars) << c.what;
        // Adds up the expected lines afresh, so the store's running count is checked against the
        // texts themselves as well as against the label.
        EXPECT_EQ(nctools.linechars, [&] {
            int32_t t = 0;
            for (const auto& l : c.after) t += static_cast<int32_t>(l.size());
            return t;
        }()) << c.what;
        EXPECT_EQ(nctools.editoron, 0) << c.what;
        // Nothing may be left over: an unread key would mean the editor ended early, and it would
        // also be the first input of the next case.
        EXPECT_TRUE(headlessui().scriptempty()) << c.what;
    }
}

// Splitting G01X10 needs a third line. When the store refuses it, the first half must not have
// been cut already, and the cursor has to stay at column 4.
TEST_F(Editor, AFullStoreRefusesEnterAndMovesNothing) {
    load({"G01X10", "M30"});
    // Set after loading, so that the limit meets a store that is just full.
    nctools.linecapacity = 2;  // the store holds exactly these
    run({key(Right), key(Right), key(Right), key(Enter), Answer::ok()});
    EXPECT_EQ(stored(), (std::vector<std::string>{"G01X10", "M30"}));
    EXPECT_TRUE(headlessui().logged("Requested")) << "the store's own message";
    EXPECT_EQ(editorform().Label4.caption, " 1: 4");
}

// The dots belong to the drawn text only; the stored line must keep its blanks, or a later save
// would write the dots into the program.
TEST_F(Editor, HiddenCharactersShowBlanksAsDotsAndTheCursorIsAnExclusiveOrBar) {
    load({"G01 X10 Y5"});
    run({key(F9)});
    bool dotted = false;
    for (const auto& c : canvas.calls())
        if (c.op == RecordingCanvas::Call::Op::Text && c.text == "G01.X10.Y5") dotted = true;
    EXPECT_TRUE(dotted);
    EXPECT_EQ(fetchline(1), "G01 X10 Y5") << "only the picture shows the dots";
    // Drawing in exclusive-or mode twice restores what was underneath, so a cursor bar can be
    // removed without repainting the text. Only lines with this mode, colour and width are
    // counted.
    int bars = 0;
    for (const auto& c : canvas.calls())
        if (c.op == RecordingCanvas::Call::Op::Line && c.xormode && c.colour == 0xFFFF00 && c.width == 3) ++bars;
    EXPECT_GE(bars, 1);
}

// The keys are still taken from the queue, but none of them opens a prompt that would wait for
// more input.
TEST_F(Editor, TheFunctionKeysAreIgnoredWhileLoadingQuietly) {
    load({"G01X10"});
    uis.quietload = 1;
    headlessui().clearlog();
    run({key(F1), key(F3), key(117)});
    EXPECT_FALSE(headlessui().logged("Find matching NC block"));
    EXPECT_TRUE(headlessui().scriptempty()) << "no plot waited for a key";
}

// The first run sends F9 with a shift state and must not switch the display. The second gets the
// same display through the menu, which shows that the key's function itself works.
TEST_F(Editor, ShiftOrControlWithAKeyHasNoEffectButTheMenuItemWorks) {
    load({"A B"});
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = F9;
    e.shift = 2;
    run({Answer::withevent(e)});
    bool dotted = false;
    for (const auto& c : canvas.calls())
        if (c.op == RecordingCanvas::Call::Op::Text && c.text == "A.B") dotted = true;
    EXPECT_FALSE(dotted);
    // Drops the calls of the first run, so the second search can only find text drawn by the
    // second.
    canvas.reset();
    load({"A B"});
    (void)editorform().controls();
    // The handler is called while the editor is waiting for input, because the key it posts needs
    // a running editor to read it.
    run({Answer::inwait([] { editorform().eshowhidden.onclick(); })});
    for (const auto& c : canvas.calls())
        if (c.op == RecordingCanvas::Call::Op::Text && c.text == "A.B") dotted = true;
    EXPECT_TRUE(dotted) << "the menu item posts F9";
}

// Nothing was edited, so no question stands between Escape and leaving. The extra key behind it is
// the probe: it stays in the queue only if the editor has already returned.
TEST_F(Editor, EscapeWithoutChangesLeavesAtOnce) {
    load({"G01X10"});
    run({key(Esc), key('A')});
    EXPECT_EQ(headlessui().scriptleft(), 1u) << "the key after Escape is never read";
    headlessui().reset();
    EXPECT_FALSE(headlessui().logged("Save|Exit|Cancel"));
    EXPECT_EQ(stored(), std::vector<std::string>{"G01X10"});
}

// Takes the three answers in turn on one file name. Each part loads its program afresh and types a
// letter first, since Escape asks only when there are changes.
TEST_F(Editor, TheExitDialogueSavesExitsOrCancels) {
    const std::string file = root + "PROG.NC";
    // Cancel: back to editing, the next keys still edit.
    load({"G01X10"});
    nctools.progname = file;
    // The a makes AG01X10, Escape asks and Cancel returns to the text with the cursor where it
    // was, so the b lands right behind the A.
    run({typed("a")[0], key(Esc), Answer::cancel(), typed("b")[0]});
    EXPECT_EQ(stored(), std::vector<std::string>{"ABG01X10"});
    EXPECT_TRUE(headlessui().logged("Save|Exit|Cancel"));
    EXPECT_FALSE(fs::exists(file));

    // Save: written, editing continues, and Escape then leaves at once.
    load({"G01X10"});
    headlessui().clearlog();
    // Choice 1 saves and stays. Saving clears the change flag, which is why the next Escape needs
    // no answer and the Q is not read.
    run({typed("a")[0], key(Esc), Answer::withchoice(1), key(Esc), key('Q')});
    EXPECT_EQ(read(file), "AG01X10\r\n");
    EXPECT_EQ(headlessui().scriptleft(), 1u) << "the second Escape left without asking";
    // The unread Q has to be dropped here, or the next run would take it as its first key.
    headlessui().reset();
    EXPECT_EQ(nctools.editchanged, 0);

    // Exit: the program's own overwrite question, then the editor is left.
    fs::remove(file);
    load({"M30"});
    // Choice 2 writes the changed program and then leaves, so again the Q stays unread.
    run({typed("x")[0], key(Esc), Answer::withchoice(2), key('Q')});
    EXPECT_EQ(read(file), "XM30\r\n");
    EXPECT_EQ(headlessui().scriptleft(), 1u);
    headlessui().reset();
}

// The folder does not exist, so the write fails and its message takes the OK. Leaving at that
// point would lose the edit; instead the y is typed behind the X and gives XYM30.
TEST_F(Editor, AFailedSaveStaysInTheEditorWithTheChangesKept) {
    load({"M30"});
    nctools.progname = root + "missing/folder/PROG.NC";
    run({typed("x")[0], key(Esc), Answer::withchoice(2), Answer::ok(), typed("y")[0]});
    EXPECT_EQ(stored(), std::vector<std::string>{"XYM30"}) << "the key after the failure still edits";
    EXPECT_TRUE(headlessui().scriptempty());
}

// The a is saved under the old name before the store is emptied, so the file holds AG00 while the
// editor goes on with only B. The program name is cleared too, which separates the new program
// from the old file.
TEST_F(Editor, SaveAsAndNewComeFromTheFileMenu) {
    const std::string file = root + "NEW.NC";
    load({"G00"});
    nctools.progname = file;
    (void)editorform().controls();
    // New with changes: asked to save, Yes; then an empty program is typed into.
    run({typed("a")[0], Answer::inwait([] { editorform().newfile.onclick(); }), Answer::yes(), typed("b")[0]});
    EXPECT_EQ(read(file), "AG00\r\n");
    EXPECT_EQ(stored(), std::vector<std::string>{"B"});
    EXPECT_TRUE(nctools.progname.empty());
}

// The close query answers false, so the window does not simply vanish; the request goes the way of
// the editor's own exit, with its question.
TEST_F(Editor, TheCloseBoxActsAsFileExit) {
    load({"G00"});
    run({typed("a")[0], Answer::inwait([] { EXPECT_FALSE(editorform().queryclose()); })});
    EXPECT_TRUE(headlessui().logged("Save|Exit|Cancel")) << "unsaved changes are asked about";
}

// Button 2 is the right button. With no changes made it leaves at once, and the Q is left over.
TEST_F(Editor, ARightClickActsAsEscape) {
    load({"G00"});
    run({clickat(1, 1, 2), key('Q')});
    EXPECT_EQ(headlessui().scriptleft(), 1u);
    headlessui().reset();
}

TEST_F(Editor, BinaryAndVeryLongLinesAreShownAndKept) {
    std::string binary = "G01";
    // The zero byte is added as a single character because a string literal would end at it.
    binary += '\0';
    binary += "\x01\xff";
    const std::string longline(5000, 'X');
    load({binary, longline});
    run({key(Down), key(End), typed("a")[0]});
    EXPECT_EQ(fetchline(1), binary);
    // The cursor is held within the screen's width: the letter goes in at its last column.
    EXPECT_TRUE(fetchline(2) == longline.substr(0, 63) + "A" + longline.substr(63));
    EXPECT_EQ(editorform().Label4.caption, " 2: 64");
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

// Find Block on a picked point: the motion plotter's search (stood for by its tap) names the
// block, and the cursor goes to its line, the screen scrolled to show it.
TEST_F(Editor, FindBlockPutsTheCursorOnTheNearestBlock) {
    // The capacities come first, then the two calls that size the tables, and only then is entity
    // 1 filled in.
    core.entitycapacity = 20;
    core.pathcapacity = 5;
    initcapacities();
    redimtables();
    entityrecord& e = core.DWG1.entities[1];
    e = entityrecord{};
    // A single line from the origin to X10 gives the replot something to draw, and the view window
    // set below contains it.
    e.kind = 1, e.x2 = 10;
    core.DWG1.NLS = 1;
    core.viewscale = 1;
    core.viewwindow[0] = -100, core.viewwindow[1] = -100, core.viewwindow[2] = 100, core.viewwindow[3] = 100;
    load(numbered(100));
    // Static, because the hook captures nothing and could not otherwise reach variables of this
    // test.
    static int16_t searching = 0;
    static vector2 looked;
    nctools.nearestblock = 55;  // left from an earlier search: cleared first
    nctools.plotncmovetap = [] {
        searching = nctools.editorsearch;
        looked = nctools.searchpoint;
        if (nctools.nearestblock == 0) nctools.nearestblock = 70;
    };
    // F3 asks for a point and the click supplies it; the replot that follows runs the hook.
    run({key(F3), Answer::click(500, 350)});
    nctools.plotncmovetap = nullptr;
    EXPECT_EQ(searching, 1) << "the replot searched";
    // The search mode must end with the replot, or later plots would go on searching.
    EXPECT_EQ(nctools.editorsearch, 0);
    EXPECT_TRUE(headlessui().logged("Find matching NC block"));
    EXPECT_EQ(editorform().Label4.caption, " 70: 1");
    (void)looked;
}

// A program handed over by another program is plotted before the first key, the plot waiting
// for a key of its own (so that key types nothing); the hand-over is spent after that plot.
TEST_F(Editor, AHandedOverProgramIsPlottedOnceWaitingForAKey) {
    // Scale 0 stands for a drawing that has no scale yet, and 2 for one that must keep the scale
    // it has. Both rows expect the same handling of the key and the hand-over.
    for (float scale : {0.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        load({"G00X10", "G01X20"});
        nctools.chainmode = 1;
        gfx.devicewidth = 800, gfx.deviceheight = 600;
        gfx.devicesizex = 421, gfx.devicesizey = 280;
        core.viewscale = scale;
        core.viewcentre = {5, 5};
        // The Q is used up by the waiting plot and never reaches the text; Escape then leaves an
        // unchanged program without a question.
        run({key('Q'), key(Esc)});
        EXPECT_EQ(nctools.chainmode, 0);
        EXPECT_EQ(stored(), (std::vector<std::string>{"G00X10", "G01X20"})) << "the key went to the plot";
        EXPECT_TRUE(headlessui().scriptempty());
        // Only an existing scale can be kept, so these checks skip the row with scale 0. The
        // window has to lie on both sides of the centre at 5.
        if (scale > 0) {
            EXPECT_FLOAT_EQ(core.viewscale, 2.0f) << "Repeat keeps the scale";
            EXPECT_LT(core.viewwindow[0], 5.0f);
            EXPECT_GT(core.viewwindow[2], 5.0f) << "the view window is set around the centre";
        }
        headlessui().reset();
    }
}

// With the device set to 1 the F3 key neither asks for a point nor moves the cursor, so the script
// needs no click.
TEST_F(Editor, FindBlockDoesNothingOnThePlotterOrPrinter) {
    load({"G00", "G01X10"});
    gfx.plotdevice = 1;
    run({key(F3)});
    EXPECT_FALSE(headlessui().logged("Find matching NC block"));
    EXPECT_EQ(editorform().Label4.caption, " 1: 1");
}

}  // namespace
}  // namespace cnc
