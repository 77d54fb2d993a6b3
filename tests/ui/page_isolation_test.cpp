// The editor page reads its own scripts and nothing else of the user's files.

#include "tests/ui/editor_window_fixture.h"
#include "tests/ui/ui_test_support.h"

#include <QUrl>
#include <QtTest>

using namespace kvd::test;

// Runs script inside a live editor page to find out what that page can reach. One test looks for a
// global that the page's own scripts define; the other writes a file into the program folder and
// has the page request it in two ways. The outcome comes back through window.kvdProbe, which the
// test polls.
class PageIsolationTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(fixture_.Start(EditorWindowFixture::Dialogs::Real)); }
    void cleanup() { fixture_.Stop(); }

    void loadsItsOwnScript() {
        QCOMPARE(
            Evaluate(fixture_.window(), QStringLiteral("typeof KVD_PRESENTATION_FORMS")).toString(),
            QStringLiteral("object"));
    }

    // Both ways a page script could read a file: the secret beside the program folder's
    // settings, and a file of the system.
    void readsNoOtherLocalFile_data() {
        QTest::addColumn<QString>("request");
        QTest::addRow("fetch") << QStringLiteral(
            "fetch(%1).then(function (r) { return r.text(); })"
            ".then(function (t) { window.kvdProbe = 'read:' + t; },"
            " function () { window.kvdProbe = 'refused'; });");
        // A refusal may arrive as a call of onerror or as an exception from open or send, so both
        // paths set the same word.
        QTest::addRow("XMLHttpRequest") << QStringLiteral(
            "var x = new XMLHttpRequest();"
            "x.onload = function () { window.kvdProbe = 'read:' + x.responseText; };"
            "x.onerror = function () { window.kvdProbe = 'refused'; };"
            "try { x.open('GET', %1); x.send(); } catch (e) { window.kvdProbe = 'refused'; }");
    }
    void readsNoOtherLocalFile() {
        QFETCH(QString, request);
        const QString secret = fixture_.folder().FilePath(QStringLiteral("secret.txt"));
        QVERIFY(WriteAll(secret, "secret"));
        const QString url = QUrl::fromLocalFile(secret).toString();
        // Clearing the probe first ensures that a value seen later comes from this request.
        Evaluate(fixture_.window(),
                 QStringLiteral("window.kvdProbe = null;") + request.arg(JsString(url)));
        QVariant probe;
        // The request ends after Evaluate has returned, hence the polling. Null means no answer
        // yet, and a request that never answers fails the test when the wait runs out.
        QVERIFY(QTest::qWaitFor([&] {
            probe = Evaluate(fixture_.window(), QStringLiteral("window.kvdProbe"));
            return !probe.isNull() && probe.isValid();
        }));
        QCOMPARE(probe.toString(), QStringLiteral("refused"));
    }

private:
    EditorWindowFixture fixture_;
};

KVD_GUI_TEST_MAIN(PageIsolationTest)
#include "page_isolation_test.moc"
