// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's dialogs as child processes, with a stand-in program: the
// answer arrives without the caller ever waiting, a dialog closed early
// leaves no process behind, and the preset export writes what is current
// when the answer comes, or tells the user why it could not.
#include "testfiles.h"

#include "pluginkernel/desktopdialog.h"
#include "pluginkernel/presetexport.h"

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>

using namespace PresetExportTest;

namespace {

// Gone for good: neither running nor left as a zombie.
bool processIsGone(long id)
{
    // Signal 0 only checks whether the id exists, and a zombie still does, so ESRCH means the
    // process has also been reaped.
    return ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
}

DesktopDialog::State waitForAnswer(DesktopDialog& dialog, std::string& answer)
{
    DesktopDialog::State state = DesktopDialog::State::Open;
    // The lambda stores each polled state, so the last state seen is returned even if pollUntil
    // stops while the dialog is still Open.
    pollUntil([&] { return (state = dialog.poll(answer)) != DesktopDialog::State::Open; });
    return state;
}

// An environment variable for one test, put back afterwards.
struct Environment {
    // wasSet records whether the variable existed, so the destructor can tell a variable to
    // restore from one to remove.
    Environment(const char* variable, const std::string& value) : name(variable), wasSet(std::getenv(variable))
    {
        // The old value is copied before setenv, because setenv may invalidate the pointer getenv
        // returned.
        if (wasSet)
            saved = std::getenv(variable);
        ::setenv(name, value.c_str(), 1);
    }
    ~Environment()
    {
        if (wasSet)
            ::setenv(name, saved.c_str(), 1);
        else
            ::unsetenv(name);
    }
    // Only the pointer is kept, so callers pass string literals that outlive the object.
    const char* name;
    bool wasSet;
    std::string saved;
};

struct SearchPath : Environment {
    // Replaces the whole search path, so only programs in the given folder can be found.
    explicit SearchPath(const std::string& path) : Environment("PATH", path) {}
};

// The working folder for one test, put back afterwards.
struct WorkingFolder {
    // Changes the working folder of the whole process until the destructor puts back the folder
    // saved here.
    explicit WorkingFolder(const fs::path& folder) : saved(fs::current_path()) { fs::current_path(folder); }
    ~WorkingFolder() { fs::current_path(saved); }
    fs::path saved;
};

} // namespace

TEST(DesktopDialog, TheSaveDialogAnswersThePathItPrintsAndGetsTheTitleAndDefaultName)
{
    TemporaryFolder folder;
    const auto program = writeStandIn(folder.path, "dialog", "echo '/home/me/My Preset.txt'");
    auto dialog = DesktopDialog::askSaveFile("Save Preset File", "Preset_X.txt", {program.string()});
    ASSERT_NE(dialog, nullptr);
    std::string answer;
    EXPECT_EQ(waitForAnswer(*dialog, answer), DesktopDialog::State::Answered);
    EXPECT_EQ(answer, "/home/me/My Preset.txt");
    const std::string run = readFile(folder.path / "runs");
    EXPECT_NE(run.find("--file-selection --save --confirm-overwrite --title=Save Preset File --filename=Preset_X.txt"),
              std::string::npos)
        << run;
}

TEST(DesktopDialog, TheAnswerIsTheWholePathOrNothing)
{
    // The programs end the path with one line feed; anything after it means
    // a path with a line break of its own, which no cut may turn into
    // another file's path.
    const struct {
        const char* printed;
        DesktopDialog::State state;
        std::string answer;
    } cases[] = {
        {"/d/notes.txt\\n", DesktopDialog::State::Answered, "/d/notes.txt"},
        {"/d/notes.txt", DesktopDialog::State::Answered, "/d/notes.txt"},
        {"/d/notes.txt\\r\\n", DesktopDialog::State::Answered, "/d/notes.txt\r"},
        {"/d/important\\nnotes.txt\\n", DesktopDialog::State::Refused, ""},
        {"/d/notes.txt\\n\\n", DesktopDialog::State::Refused, ""},
        {"\\n", DesktopDialog::State::Dismissed, ""},
    };
    for (const auto& c : cases) {
        TemporaryFolder folder;
        const auto program = writeStandIn(folder.path, "dialog", std::string("printf '") + c.printed + "'");
        auto dialog = DesktopDialog::askSaveFile("Save Preset File", "Preset_X.txt", {program.string()});
        ASSERT_NE(dialog, nullptr);
        std::string answer;
        EXPECT_EQ(waitForAnswer(*dialog, answer), c.state) << c.printed;
        EXPECT_EQ(answer, c.answer) << c.printed;
    }
}

TEST(DesktopDialog, CancellingOrFailingIsNoAnswer)
{
    // Cancel (exit 1 and nothing printed), a failure after printing, and a
    // confirmation without a path.
    for (const char* body : {"exit 1", "echo /tmp/x.txt; exit 5", "exit 0"}) {
        TemporaryFolder folder;
        const auto program = writeStandIn(folder.path, "dialog", body);
        auto dialog = DesktopDialog::askSaveFile("Save Preset File", "Preset_X.txt", {program.string()});
        ASSERT_NE(dialog, nullptr);
        std::string answer;
        EXPECT_EQ(waitForAnswer(*dialog, answer), DesktopDialog::State::Dismissed) << body;
        EXPECT_TRUE(answer.empty()) << body;
    }
}

TEST(DesktopDialog, PollingNeverWaitsAndADialogClosedEarlyLeavesNoProcess)
{
    TemporaryFolder folder;
    // exec makes sleep take over the shell's process, so the recorded id is the process that must
    // be killed.
    const auto program = writeStandIn(folder.path, "dialog", "exec sleep 30");
    auto dialog = DesktopDialog::askSaveFile("Save Preset File", "Preset_X.txt", {program.string()});
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(pollUntil([&] { return runIds(folder.path).size() == 1; }));
    std::string answer;
    // Polling right away must return Open at once rather than block for the 30-second sleep.
    EXPECT_EQ(dialog->poll(answer), DesktopDialog::State::Open);
    const long id = runIds(folder.path)[0];
    EXPECT_FALSE(processIsGone(id));
    // Destroying the dialog is expected to both kill and reap the child before reset returns.
    dialog.reset();
    EXPECT_TRUE(processIsGone(id)) << "killed and reaped, no zombie";
}

TEST(DesktopDialog, AChildTheHostReapedItselfStillAnswers)
{
    TemporaryFolder folder;
    const auto program = writeStandIn(folder.path, "dialog", "echo /d/notes.txt");
    auto dialog = DesktopDialog::askSaveFile("Save Preset File", "Preset_X.txt", {program.string()});
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(pollUntil([&] { return runIds(folder.path).size() == 1; }));
    const auto id = static_cast<pid_t>(runIds(folder.path)[0]);
    // The test reaps the child itself, as a host with its own child handling might, before the
    // dialog polls; the dialog must still deliver the answer it read from the output.
    ASSERT_EQ(::waitpid(id, nullptr, 0), id);
    std::string answer;
    EXPECT_EQ(waitForAnswer(*dialog, answer), DesktopDialog::State::Answered);
    EXPECT_EQ(answer, "/d/notes.txt");
}

TEST(DesktopDialog, AProgramFoundThroughARelativeSearchPathStartsInTheHomeFolder)
{
    TemporaryFolder folder;
    fs::create_directories(folder.path / "bin");
    fs::create_directories(folder.path / "home");
    writeStandIn(folder.path / "bin", "zenity", "pwd");
    WorkingFolder here(folder.path);
    // A relative PATH entry is resolved against the working folder set just above. The expected
    // answer shows the child ran in HOME, not in that folder.
    SearchPath path("bin");
    Environment home("HOME", (folder.path / "home").string());
    auto dialog = DesktopDialog::askSaveFile("Save Preset File", "Preset_X.txt");
    ASSERT_NE(dialog, nullptr);
    std::string answer;
    EXPECT_EQ(waitForAnswer(*dialog, answer), DesktopDialog::State::Answered);
    EXPECT_EQ(answer, (folder.path / "home").string());
}

TEST(DesktopDialog, WithoutADialogProgramThereIsNoSaveDialogButAMessageStillShows)
{
    TemporaryFolder folder;
    writeStandIn(folder.path, "xmessage", "exit 0");
    SearchPath path(folder.path.string());
    // With only xmessage on the path there is no save dialog program, so askSaveFile gives null,
    // while showError still starts xmessage.
    EXPECT_EQ(DesktopDialog::askSaveFile("Save Preset File", "Preset_X.txt"), nullptr);
    auto message = DesktopDialog::showError("Preset Export", "It went wrong.");
    ASSERT_NE(message, nullptr);
    std::string answer;
    // The answer is ignored; waiting only lets xmessage finish so its run is recorded before the
    // check.
    waitForAnswer(*message, answer);
    EXPECT_NE(readFile(folder.path / "runs").find("-center -title Preset Export It went wrong."), std::string::npos);

    // An explicit program path that does not exist also gives null.
    EXPECT_EQ(DesktopDialog::askSaveFile("Save Preset File", "Preset_X.txt", {(folder.path / "missing").string()}),
              nullptr);
}

// --- the export ------------------------------------------------------------

namespace {

// Answers `path` to a save dialog and notes every message in "messages".
std::string standInBody(const fs::path& folder, const std::string& path, const std::string& before = "")
{
    // The script runs before first, then appends all arguments to "messages" and exits 0 when the
    // first argument is --error; otherwise it prints path. For example, with before "sleep 0.2"
    // the save answer comes about 0.2 s after start.
    return before + "\ncase \"$1\" in --error) echo \"$*\" >> '" + (folder / "messages").string() +
           "'; exit 0;; esac\necho '" + path + "'";
}

struct ExportFixture : ::testing::Test {
    // reads counts how often the export takes the settings, so a test can check when, and whether,
    // they were taken.
    std::vector<PresetSourceText::ParameterLine> settings()
    {
        ++reads;
        return {{1, value, "Rate"}, {29, 2.0, "View"}};
    }
    void pollUntilDone()
    {
        // The second lambda runs poll between tries, since the export moves on only when polled.
        EXPECT_TRUE(pollUntil([&] { return !presetExport.isAsking(); }, [&] { poll(); }));
    }
    void poll()
    {
        presetExport.poll([this] { return settings(); });
    }

    TemporaryFolder folder;
    PresetExport presetExport;
    double value = 0.5;
    int reads = 0;
};

} // namespace

TEST_F(ExportFixture, WritesTheSettingsOfTheMomentTheAnswerArrives)
{
    const fs::path target = folder.path / "Wide.chorus.txt";
    // The old file is longer than the new text, so any leftover tail would show that the file was
    // not fully replaced.
    std::ofstream(target) << "an older, longer file that must not survive in part";
    presetExport.setDialogOptions({writeStandIn(folder.path, "dialog", standInBody(folder.path, target, "sleep 0.2"))});
    presetExport.start();
    EXPECT_TRUE(presetExport.isAsking());
    // runIds is checked to be 1 at the end, showing that the repeated start did not start a second
    // dialog.
    presetExport.start();  // a second request while the dialog is open is the same request
    // Changed while the dialog waits 0.2 s; the expected text shows 0.75 and reads is 1, so the
    // settings are taken once, when the answer arrives.
    value = 0.75;
    pollUntilDone();
    EXPECT_EQ(reads, 1);
    // The preset name is the file name up to its last dot, here "Wide.chorus".
    EXPECT_EQ(readFile(target),
              "\tint index = 0;\t/*** declare this once at the top of the presets function, comment out otherwise */\n"
              "\t// --- Plugin Preset: Wide.chorus\n"
              "\tPresetInfo* Wide.chorus = new PresetInfo(index++, \"Wide.chorus\");\n"
              "\tinitPresetParameters(Wide.chorus->presetParameters);\n"
              "\tsetPresetParameter(Wide.chorus->presetParameters, 1, 0.75);\t// --- Rate\n"
              "\tsetPresetParameter(Wide.chorus->presetParameters, 29, 2);\t// --- View\n"
              "\taddPreset(Wide.chorus);\n\n");
    EXPECT_EQ(runIds(folder.path).size(), 1u);
    EXPECT_FALSE(fs::exists(folder.path / "messages"));
}

TEST_F(ExportFixture, AFailedWriteIsToldToTheUserAndKeepsWhatWasThere)
{
    // A folder of the chosen name cannot be replaced by a file.
    const fs::path taken = folder.path / "Taken.txt";
    fs::create_directories(taken);
    std::ofstream(taken / "inside") << "old";
    presetExport.setDialogOptions({writeStandIn(folder.path, "dialog", standInBody(folder.path, taken))});
    presetExport.start();
    pollUntilDone();
    EXPECT_EQ(readFile(taken / "inside"), "old");
    ASSERT_TRUE(pollUntil([&] { return fs::exists(folder.path / "messages"); }, [&] { poll(); }));
    const std::string message = readFile(folder.path / "messages");
    EXPECT_NE(message.find("--error --no-markup --title=Preset Export --text=The preset could not be written to " +
                           taken.string()),
              std::string::npos)
        << message;
}

TEST_F(ExportFixture, ANameWithALineBreakIsRefusedAndNoOtherFileIsWritten)
{
    const fs::path other = folder.path / "important";
    std::ofstream(other) << "keep";
    presetExport.setDialogOptions(
        {writeStandIn(folder.path, "dialog", standInBody(folder.path, other.string() + "\nnotes.txt"))});
    presetExport.start();
    pollUntilDone();
    EXPECT_EQ(readFile(other), "keep");
    // reads is 0, so the name is refused before any settings are taken.
    EXPECT_EQ(reads, 0);
    ASSERT_TRUE(pollUntil([&] { return fs::exists(folder.path / "messages"); }, [&] { poll(); }));
    EXPECT_NE(readFile(folder.path / "messages").find("The chosen file name has a line break in it"),
              std::string::npos);
}

TEST_F(ExportFixture, WithTheHomeFolderGoneTheDialogsStillStartAndAFailureIsTold)
{
    // HOME points to a folder that does not exist; since dialogs start in the home folder, this
    // checks that starting still works without it.
    Environment home("HOME", (folder.path / "gone").string());
    const fs::path taken = folder.path / "Taken.txt";
    fs::create_directories(taken);
    presetExport.setDialogOptions({writeStandIn(folder.path, "dialog", standInBody(folder.path, taken))});
    presetExport.start();
    EXPECT_TRUE(presetExport.isAsking());
    pollUntilDone();
    ASSERT_TRUE(pollUntil([&] { return fs::exists(folder.path / "messages"); }, [&] { poll(); }));
    EXPECT_NE(readFile(folder.path / "messages").find("The preset could not be written to " + taken.string()),
              std::string::npos);
}

TEST_F(ExportFixture, NoDialogProgramIsToldToTheUserAndNothingIsWritten)
{
    writeStandIn(folder.path, "xmessage", "exit 0");
    SearchPath path(folder.path.string());
    presetExport.start();
    // With no dialog program, start does not begin asking; it shows the error message instead.
    EXPECT_FALSE(presetExport.isAsking());
    ASSERT_TRUE(pollUntil([&] { return runIds(folder.path).size() == 1; }, [&] { poll(); }));
    EXPECT_NE(readFile(folder.path / "runs").find("Install zenity or kdialog"), std::string::npos);
    EXPECT_EQ(reads, 0);
}

TEST_F(ExportFixture, AbandoningAPendingDialogWritesNothingAndLeavesNoProcess)
{
    const fs::path target = folder.path / "Late.txt";
    // The 0.3 s delay keeps the dialog pending long enough to be abandoned before it answers.
    presetExport.setDialogOptions({writeStandIn(folder.path, "dialog", standInBody(folder.path, target, "sleep 0.3"))});
    presetExport.start();
    ASSERT_TRUE(pollUntil([&] { return runIds(folder.path).size() == 1; }));
    presetExport.abandon();
    EXPECT_FALSE(presetExport.isAsking());
    EXPECT_TRUE(processIsGone(runIds(folder.path)[0]));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    poll();
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(reads, 0);
}
