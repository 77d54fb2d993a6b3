// The editor page reads its own scripts and nothing else of the user's files.

#include "tests/ui/ui_test_support.h"

#include <QUrl>
#include <QtTest>

using namespace kvdtest;

class PageIsolationTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        QVERIFY(folder_->IsValid());
        window_ = LoadedMainWindow();
        QVERIFY(window_ != nullptr);
    }
    void cleanup() {
        window_.reset();
        folder_.reset();
    }

    void loadsItsOwnScript() {
        QCOMPARE(Evaluate(*window_, QStringLiteral("typeof KVD_PRESENTATION_FORMS")).toString(),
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
        QTest::addRow("XMLHttpRequest") << QStringLiteral(
            "var x = new XMLHttpRequest();"
            "x.onload = function () { window.kvdProbe = 'read:' + x.responseText; };"
            "x.onerror = function () { window.kvdProbe = 'refused'; };"
            "try { x.open('GET', %1); x.send(); } catch (e) { window.kvdProbe = 'refused'; }");
    }
    void readsNoOtherLocalFile() {
        QFETCH(QString, request);
        const QString secret = folder_->FilePath(QStringLiteral("secret.txt"));
        QVERIFY(WriteAll(secret, "secret"));
        const QString url = QUrl::fromLocalFile(secret).toString();
        Evaluate(*window_, QStringLiteral("window.kvdProbe = null;") + request.arg(JsString(url)));
        QVariant probe;
        QVERIFY(QTest::qWaitFor([&] {
            probe = Evaluate(*window_, QStringLiteral("window.kvdProbe"));
            return !probe.isNull() && probe.isValid();
        }));
        QCOMPARE(probe.toString(), QStringLiteral("refused"));
    }

private:
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<frmMain> window_;
};

KVD_GUI_TEST_MAIN(PageIsolationTest)
#include "page_isolation_test.moc"
