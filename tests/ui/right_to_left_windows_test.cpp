// The small windows under a right-to-left interface: every control stands at the mirror of its
// left-to-right place, and under Persian every caption fits its control.

#include "tests/ui/ui_test_support.h"
#include "ui/frm_about.h"
#include "ui/frm_convert.h"
#include "ui/frm_help.h"
#include "ui/frm_options.h"
#include "ui/frm_splash.h"
#include "ui/interface_language.h"
#include "ui/right_to_left_places.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QStyle>
#include <QTest>

#include <functional>
#include <memory>

using namespace kvd::test;

namespace {

using WindowMaker = std::function<std::unique_ptr<QWidget>()>;

// Yields a function that builds the window only when it is called. A test can therefore set the
// layout direction or the language first, and can build the same window twice under different
// settings.
template <typename Window>
WindowMaker Maker() {
    return [] { return std::make_unique<Window>(); };
}

// The window shown, so that its layouts and tab pages have their final sizes.
std::unique_ptr<QWidget> Shown(const WindowMaker& make) {
    // Showing comes before the events are processed. PlacesOf skips controls that are not visible
    // and reads their geometry, so an unshown window would yield an empty map.
    std::unique_ptr<QWidget> window = make();
    window->show();
    QCoreApplication::processEvents();
    return window;
}

// Each named control's place in its parent and that parent's width, by name.
struct Place {
    QRect rect;
    int parentWidth = 0;
};

// Searches the whole tree below the window. Unnamed controls cannot be matched between two
// windows, names starting with qt_ belong to Qt's own inner widgets, and hidden controls, such as
// those on a tab page not in front, have no settled place. If two visible controls share a name,
// the later one replaces the earlier in the map.
QMap<QString, Place> PlacesOf(QWidget& window) {
    QMap<QString, Place> places;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !control->isVisible()) {
            continue;
        }
        // geometry() is relative to the direct parent, so the mirror needs that parent's width,
        // not the window's. The parent is never null here, since the search returns only
        // descendants of the window.
        places.insert(name, Place{control->geometry(), control->parentWidget()->width()});
    }
    return places;
}

} // namespace

// Lets a WindowMaker be stored in a test table's column and fetched again.
Q_DECLARE_METATYPE(WindowMaker)

class RightToLeftWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolder> folder_;

private slots:
    // The globals must point at a prepared folder before a window is built. The folder is a member
    // because its temporary directory is removed when the object is destroyed, and it has to
    // outlast the tests.
    void initTestCase() {
        folder_ = std::make_unique<ProgramFolder>();
        QVERIFY(folder_->IsValid());
    }
    // Runs after each row, a failed one included, so the Persian interface that one row switched
    // on does not carry over into the next.
    void cleanup() { kvd::ui::ApplyInterfaceLanguage(false); }

    void theMirrorOfAPlace_data() {
        QTest::addColumn<QRect>("place");
        QTest::addColumn<int>("parentWidth");
        QTest::addColumn<QRect>("mirrored");
        // The mirrored left edge is parent width - left - width: 100 - 0 - 10 = 90. Top, width and
        // height stay as they are.
        QTest::newRow("at the left edge") << QRect(0, 5, 10, 20) << 100 << QRect(90, 5, 10, 20);
        QTest::newRow("inside") << QRect(30, 0, 20, 1) << 100 << QRect(50, 0, 20, 1);
        QTest::newRow("full width") << QRect(0, 0, 100, 1) << 100 << QRect(0, 0, 100, 1);
        // The same sum holds for a negative left edge: 100 - (-10) - 120 = -10, so this place is
        // its own mirror.
        QTest::newRow("wider than the parent")
            << QRect(-10, 0, 120, 1) << 100 << QRect(-10, 0, 120, 1);
    }
    void theMirrorOfAPlace() {
        QFETCH(QRect, place);
        QFETCH(int, parentWidth);
        QFETCH(QRect, mirrored);
        QCOMPARE(kvd::ui::MirroredPlace(place, parentWidth), mirrored);
        // Mirroring twice must lead back to the start, so each row is checked in both directions.
        QCOMPARE(kvd::ui::MirroredPlace(mirrored, parentWidth), place);
    }

    void windows_data() {
        QTest::addColumn<WindowMaker>("make");
        QTest::newRow("Convert") << Maker<frmConvert>();
        QTest::newRow("Options") << Maker<frmOptions>();
        QTest::newRow("About") << Maker<frmAbout>();
        QTest::newRow("Help") << Maker<frmHelp>();
        QTest::newRow("splash") << Maker<frmSplash>();
    }

    // The same texts both ways, so that only the direction differs.
    void everyControlStandsAtItsMirroredPlace_data() { windows_data(); }
    void everyControlStandsAtItsMirroredPlace() {
        QFETCH(WindowMaker, make);
        // The direction is set before the maker runs, so the window is built under it. Each window
        // lives only until the end of its statement; the maps hold copies of the places.
        QApplication::setLayoutDirection(Qt::LeftToRight);
        const QMap<QString, Place> leftToRight = PlacesOf(*Shown(make));
        QApplication::setLayoutDirection(Qt::RightToLeft);
        const QMap<QString, Place> rightToLeft = PlacesOf(*Shown(make));

        // Without a least number of controls, two empty maps would agree and the loop would check
        // nothing.
        QVERIFY(leftToRight.size() > 3);
        // The names are compared before the loop because looking up a missing name in the const
        // map gives an empty Place, which would show up as a misleading difference in width.
        QCOMPARE(rightToLeft.keys(), leftToRight.keys());
        for (auto it = leftToRight.cbegin(); it != leftToRight.cend(); ++it) {
            const Place& mirrored = rightToLeft[it.key()];
            // The expected place is computed from the left-to-right parent's width, which is
            // meaningful only if both parents are equally wide.
            QCOMPARE(mirrored.parentWidth, it->parentWidth);
            QVERIFY2(mirrored.rect == kvd::ui::MirroredPlace(it->rect, it->parentWidth),
                     qPrintable(it.key()));
        }
    }

    // Glyph text, font names and font sizes read left to right in a right-to-left window.
    void latinValuesStayLeftToRight_data() {
        QTest::addColumn<WindowMaker>("make");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("Convert") << Maker<frmConvert>()
                                 << QStringList{"txtConvert", "cmbFontName", "cmbFontSize"};
        QTest::newRow("Options") << Maker<frmOptions>()
                                 << QStringList{"cmbFontName", "cmbFontSize"};
    }
    void latinValuesStayLeftToRight() {
        QFETCH(WindowMaker, make);
        QFETCH(QStringList, names);
        kvd::ui::ApplyInterfaceLanguage(true);
        const std::unique_ptr<QWidget> window = Shown(make);
        QVERIFY(window->isRightToLeft());
        for (const QString& name : names) {
            const auto* control = window->findChild<QWidget*>(name);
            // The null test comes first, so a renamed or removed control fails under its name
            // instead of being dereferenced.
            QVERIFY2(control != nullptr && control->isLeftToRight(), qPrintable(name));
        }
    }

    void persianCaptionsFitTheirControls_data() { windows_data(); }
    void persianCaptionsFitTheirControls() {
        QFETCH(WindowMaker, make);
        kvd::ui::ApplyInterfaceLanguage(true);
        const std::unique_ptr<QWidget> window = Shown(make);
        QVERIFY(window->isRightToLeft());
        for (QWidget* control : window->findChildren<QWidget*>()) {
            auto* label = qobject_cast<QLabel*>(control);
            auto* button = qobject_cast<QAbstractButton*>(control);
            // Controls that are neither labels nor buttons get an empty text here and are skipped
            // below.
            const QString text = label != nullptr    ? label->text()
                                 : button != nullptr ? button->text()
                                                     : QString();
            // A word-wrapped label may break its text over several lines, so its one-line width
            // says nothing about whether it fits.
            if (text.isEmpty() || !control->isVisible() ||
                (label != nullptr && label->wordWrap())) {
                continue;
            }
            // A button's own hint holds a minimum width; its caption needs only the text.
            const int needed = label != nullptr
                                   ? label->sizeHint().width()
                                   : control->fontMetrics().horizontalAdvance(
                                         QString(text).remove(QLatin1Char('&'))) +
                                         2 * control->style()->pixelMetric(QStyle::PM_ButtonMargin);
            // For a button, the needed width is the caption without the & mark, which is not
            // drawn, plus the style's margin on both sides.
            QVERIFY2(needed <= control->width(),
                     qPrintable(control->objectName() + QStringLiteral(": ") + text));
        }
    }
};

KVD_GUI_TEST_MAIN(RightToLeftWindowsTest)
#include "right_to_left_windows_test.moc"
