/*
 * Builds and tears down what a UI test runs in: a program folder, optional fake dialogs and a
 * loaded main window. Start makes them in that order and Stop drops them in reverse. StartTest and
 * EndTest work within that span, giving one test fresh fakes, an emptied page and its own
 * temporary folder.
 */
#include "tests/ui/editor_window_fixture.h"

#include <QDebug>

namespace kvd::test {

bool EditorWindowFixture::Start(Dialogs dialogs) {
    if (!StartWithoutWindow(dialogs)) {
        return false;
    }
    window_ = LoadedMainWindow();
    if (window_ == nullptr) {
        qWarning() << "The main window did not load.";
        return false;
    }
    return true;
}

bool EditorWindowFixture::StartWithoutWindow(Dialogs dialogs) {
    folder_ = std::make_unique<ProgramFolder>();
    if (!folder_->IsValid()) {
        qWarning() << "The program folder could not be made.";
        return false;
    }
    if (dialogs == Dialogs::Fake) {
        InstallFakeDialogs();
    }
    return true;
}

void EditorWindowFixture::Stop() {
    // The window goes before the fakes and the folder. Resetting an empty member does nothing, so
    // this also clears up after a failed Start.
    files_.reset();
    window_.reset();
    fakes_.reset();
    folder_.reset();
}

void EditorWindowFixture::InstallFakeDialogs() {
    // Any fakes in place go first, so the new ones are the ones left installed.
    fakes_.emplace();
}

void EditorWindowFixture::RemoveFakeDialogs() {
    fakes_.reset();
}

bool EditorWindowFixture::StartTest() {
    InstallFakeDialogs();
    // Needs the window, so StartWithoutWindow alone is not enough.
    SetPageText(window(), QString());
    files_ = std::make_unique<QTemporaryDir>();
    if (!files_->isValid()) {
        qWarning() << "The folder for the test's files could not be made.";
        return false;
    }
    return true;
}

void EditorWindowFixture::EndTest() {
    files_.reset();
    // Fakes installed by Start go too, so dialogs() has nothing to return until they are installed
    // again.
    RemoveFakeDialogs();
}

QTemporaryDir& EditorWindowFixture::files() {
    Q_ASSERT(files_ != nullptr);
    return *files_;
}

ProgramFolder& EditorWindowFixture::folder() {
    Q_ASSERT(folder_ != nullptr);
    return *folder_;
}

frmMain& EditorWindowFixture::window() {
    Q_ASSERT(window_ != nullptr);
    return *window_;
}

FakeDialogs& EditorWindowFixture::dialogs() {
    Q_ASSERT(fakes_.has_value());
    return fakes_->dialogs;
}

} // namespace kvd::test
