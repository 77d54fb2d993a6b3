#pragma once
// The program folder, the fake dialogs and the loaded main window a GUI test runs in, made in
// that order and torn down in the reverse one: the window still reads the folder and may still
// ask the dialogs while it closes.

#include "tests/ui/fake_dialogs.h"
#include "tests/ui/ui_test_support.h"
#include "ui/frm_main.h"

#include <memory>
#include <optional>

namespace kvdtest {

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

    ProgramFolder& folder();
    frmMain& window();
    FakeDialogs& dialogs();

private:
    std::unique_ptr<ProgramFolder> folder_;
    std::optional<ScopedFakeDialogs> fakes_;
    std::unique_ptr<frmMain> window_;
};

} // namespace kvdtest
