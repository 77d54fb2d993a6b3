#include "ui/frm_main.h"

#include "settings/mod_vars.h"
#include "settings/status_bar_setting.h"
#include "ui/file_commands.h"
#include "ui/interface_language.h"
#include "ui/mod_forms.h"
#include "ui/program_texts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWebEngineView>

#include <algorithm>
#include <string>

namespace {

constexpr int kDesignWidthTwips = 9510;
constexpr int kDesignHeightTwips = 6285;
constexpr int kMinimumWidthTwips = 6600;
constexpr int kMinimumHeightTwips = 4755;
constexpr int kStatusBarHeightTwips = 270;
constexpr int kProgressBarWidthTwips = 2400;

// The first local file among dropped URLs, or an empty string.
QString DroppedFile(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls()) {
        return {};
    }
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile()) {
            return QFileInfo(url.toLocalFile()).isFile() ? url.toLocalFile() : QString();
        }
    }
    return {};
}

} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kvd::ui::ApplicationTitle());
    setWindowIcon(kvd::ui::ProgramIcon());
    setAcceptDrops(true);

    webMain = new QWebEngineView(this);
    webMain->setObjectName(QStringLiteral("webMain"));
    webMain->setContextMenuPolicy(Qt::CustomContextMenu);
    webMain->installEventFilter(this);
    setCentralWidget(webMain);
    page_ = std::make_unique<kvd::ui::EditorPageHost>(webMain);
    heldKeys_ = std::make_unique<kvd::ui::PageKeysHeldWhileLoading>(*this, *webMain);
    connect(page_.get(), &kvd::ui::EditorPageHost::PageLoadStarted, this,
            [this] { heldKeys_->Hold(); });
    connect(page_.get(), &kvd::ui::EditorPageHost::PageLoaded, this, &frmMain::PageShown);
    for (QWidget* child : webMain->findChildren<QWidget*>()) {
        WatchPageWidget(child);
    }

    BuildActions();
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    ConnectCommands();

    resize(kvd::ui::TwipsToPixels(kDesignWidthTwips, *this),
           kvd::ui::TwipsToPixels(kDesignHeightTwips, *this));
    ApplyMinimumSize();
}

frmMain::~frmMain() {
    // The page host talks to the view; it goes first.
    page_.reset();
    heldKeys_.reset();
}

kvd::ui::EditorPageHost& frmMain::Page() {
    return *page_;
}

bool frmMain::Load(QString& error) {
    cmbConvert->clear();
    cmbConvert->addItems(
        {tr("Persian VGF Convert"), QStringLiteral("-------------------"), tr("UTF8 (Numbers)")});
    cmbConvert->setCurrentIndex(0);

    const bool statusBarShown = kvd::settings::ReadStatusBarShown(modVars::gINI);
    mnuViewStatusBar->setChecked(statusBarShown);
    sbStatusBar->setVisible(statusBarShown);

    modForms::SetupForm(QString(), *this);
    return kvd::ui::New(*this, error);
}

void frmMain::SetStatusText(const QString& text) {
    statusText_->setText(text);
    repaint();
}

QString frmMain::StatusText() const {
    return statusText_->text();
}

void frmMain::ShowReadyWhenPageIsShown() {
    // The page's script has built the text by the time the engine reports the load.
    readyWhenShown_ = true;
    if (!page_->IsLoading()) {
        FinishShowing();
    }
}

void frmMain::FinishShowing() {
    if (!readyWhenShown_) {
        return;
    }
    readyWhenShown_ = false;
    openProgress_->Stop();
    SetStatusText(tr("Ready"));
    kvd::ui::RestorePointer();
    ReturnFocusToPage();
}

void frmMain::PageShown() {
    FinishShowing();
    // The keys typed while the page loaded go to it now, after the focus.
    if (heldKeys_->HasHeldKeys()) {
        ReturnFocusToPage();
    }
    heldKeys_->Release(webMain->focusProxy() != nullptr ? webMain->focusProxy() : webMain);
}

void frmMain::ShowDocumentCaption() {
    const QString name =
        modVars::gFileName.empty() ? tr("Untitled") : QString::fromLocal8Bit(modVars::gFileName);
    setWindowTitle(tr("%1 - File: %2").arg(kvd::ui::ApplicationTitle(), name));
}

void frmMain::SetStatusBarShown(bool shown) {
    mnuViewStatusBar->setChecked(shown);
    sbStatusBar->setVisible(shown);
    kvd::settings::WriteStatusBarShown(modVars::gINI, shown);
}

void frmMain::BuildStatusBar() {
    sbStatusBar = new QStatusBar(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setSizeGripEnabled(true);
    sbStatusBar->setMinimumHeight(kvd::ui::TwipsToPixels(kStatusBarHeightTwips, *this));
    statusText_ = new QLabel(tr("Ready"), sbStatusBar);
    statusText_->setObjectName(QStringLiteral("sbStatusBarText"));
    statusDate_ = new QLabel(sbStatusBar);
    statusDate_->setObjectName(QStringLiteral("sbStatusBarDate"));
    statusTime_ = new QLabel(sbStatusBar);
    statusTime_->setObjectName(QStringLiteral("sbStatusBarTime"));
    sbStatusBar->addWidget(statusText_, 1);
    auto* progressBar = new QProgressBar(sbStatusBar);
    progressBar->setObjectName(QStringLiteral("sbStatusBarProgress"));
    progressBar->setMaximumWidth(kvd::ui::TwipsToPixels(kProgressBarWidthTwips, *this));
    sbStatusBar->addWidget(progressBar);
    openProgress_ = new kvd::ui::OpenProgress(*progressBar, this);
    sbStatusBar->addPermanentWidget(statusDate_);
    sbStatusBar->addPermanentWidget(statusTime_);
    setStatusBar(sbStatusBar);

    clock_ = new QTimer(this);
    connect(clock_, &QTimer::timeout, this, &frmMain::UpdateClock);
    clock_->start(1000);
    UpdateClock();
}

void frmMain::UpdateClock() {
    const QDateTime now = QDateTime::currentDateTime();
    const bool persian = kvd::ui::IsPersianInterface();
    statusDate_->setText(kvd::ui::StatusDateText(now.date(), persian));
    statusTime_->setText(kvd::ui::StatusTimeText(now.time(), persian));
}

void frmMain::ApplyMinimumSize() {
    // The minimum is the outer size; the frame around the client area is known once shown.
    const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize(0, 0);
    // Never so narrow that the toolbar hides the Convert controls behind its overflow button:
    // the screen's fonts and buttons may need more room than the twips allow.
    const int width = std::max(kvd::ui::TwipsToPixels(kMinimumWidthTwips, *this) - frame.width(),
                               tbToolBar->sizeHint().width());
    setMinimumSize(width, kvd::ui::TwipsToPixels(kMinimumHeightTwips, *this) - frame.height());
}

QMenu* frmMain::createPopupMenu() {
    return nullptr; // no menu for hiding the toolbar
}

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    ApplyMinimumSize();
    if (!shownBefore_) {
        shownBefore_ = true;
        if (QScreen* screen = this->screen()) {
            QRect outer = frameGeometry();
            outer.moveCenter(screen->availableGeometry().center());
            move(outer.topLeft());
        }
    }
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (page_->IsBusy()) {
        // A command is waiting for the page; the window closes once it has finished.
        event->ignore();
        QTimer::singleShot(100, this, &QWidget::close);
        return;
    }
    // No question about unsaved text: closing ends the program at once.
    event->accept();
    if (endsProgramOnClose_) {
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
}

void frmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void frmMain::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (!path.isEmpty()) {
        event->acceptProposedAction();
        OpenDropped(path);
    }
}

void frmMain::OpenDropped(const QString& path) {
    // After the drop has finished, so that the drag source is not kept waiting.
    QTimer::singleShot(0, this, [this, path] {
        if (page_->IsBusy()) {
            OpenDropped(path); // after the command that is waiting for the page
            return;
        }
        kvd::ui::OpenPath(*this, path, true);
    });
}

void frmMain::WatchPageWidget(QWidget* widget) {
    widget->removeEventFilter(this);
    widget->installEventFilter(this);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // The engine draws into a child widget of webMain; file drops there open the file rather
    // than navigating the page to it.
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (watched == webMain) {
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
                WatchPageWidget(child);
            }
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!DroppedFile(drag->mimeData()).isEmpty()) {
            drag->acceptProposedAction();
            return true;
        }
        if (drag->mimeData() != nullptr && drag->mimeData()->hasUrls()) {
            drag->ignore(); // folders and remote addresses are not documents
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DroppedFile(drop->mimeData());
        if (!path.isEmpty()) {
            drop->acceptProposedAction();
            OpenDropped(path);
            return true;
        }
        if (drop->mimeData() != nullptr && drop->mimeData()->hasUrls()) {
            drop->ignore();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
