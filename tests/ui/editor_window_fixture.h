#pragma once
// The program folder, the fake dialogs and the loaded main window a GUI test runs in, made in
// that order and torn down in the reverse one: the window still reads the folder and may still
// ask the dialogs while it closes. A case that keeps one window for all its tests starts each
// test from StartTest.

#include "tests/ui/fake_dialogs.h"
#include "tests/ui/ui_test_support.h"
#include "ui/frm_main.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace kvd::test {

class EditorWindowFixture {
public:
    enum class Dialogs { Real, Fake };

    EditorWindowFixture() = default;
    ~EditorWindowFixture() { Stop(); }
    EditorWindowFixture(const EditorWindowFixture&) = delete;
    EditorWindowFixture& operator=(const EditorWindowFixture&) = delete;

    // The program folder, the fake dialogs when asked for, then the loaded main window. False,
    // with a warning naming the step, when one failed; what was made stays until Stop.
    [[nodiscard]] bool Start(Dialogs dialogs);
    // The folder and the dialogs alone, for a test that opens the main window its own way.
    [[nodiscard]] bool StartWithoutWindow(Dialogs dialogs);
    // The window first, then the fake dialogs, then the folder; safe to call more than once.
    void Stop();

    // Fresh fake dialogs for one test while the window stays, and the real ones back.
    void InstallFakeDialogs();
    void RemoveFakeDialogs();

    // What each test of a case that keeps one window starts from: fresh fake dialogs, an empty
    // page and a fresh folder for the test's files. False, with a warning, when the folder
    // could not be made.
    [[nodiscard]] bool StartTest();
    // The test's fake dialogs and folder go; the window stays.
    void EndTest();

    ProgramFolder& folder();
    frmMain& window();
    FakeDialogs& dialogs();
    QTemporaryDir& files();

private:
    std::unique_ptr<ProgramFolder> folder_;
    std::optional<ScopedFakeDialogs> fakes_;
    std::unique_ptr<frmMain> window_;
    std::unique_ptr<QTemporaryDir> files_;
};

} // namespace kvd::test
