// The Persian translation file: it holds every text the interface sources mark for
// translation, each one finished and really translated.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// One entry of the translation file, together with the context it stood under.
struct Message {
    QString context;
    QString source;
    QString translation;
    bool finished = true;
};

// Reads the file as a stream and relies on its order: a context's name precedes its messages, and
// a source precedes its translation. A message is stored when its translation is reached. A file
// that cannot be opened gives an empty list; malformed XML ends the loop and leaves the messages
// read so far.
QList<Message> ReadTs(const QString& path) {
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        // False is also returned at the end of an element, so the loop goes on to climb out of it
        // and find the next one.
        if (!xml.readNextStartElement()) {
            continue;
        }
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Starting afresh keeps the previous message's source out of one that has none.
            message = Message{context, {}, {}, true};
        } else if (xml.name() == QLatin1String("source")) {
            // Child elements inside the text are read along with it; by default they would be an
            // error.
            message.source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("translation")) {
            // The attribute is read before the text, because readElementText moves the reader past
            // the start tag. Any type at all, such as unfinished or vanished, makes the message
            // count as not finished.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            message.finished = type.isEmpty();
            message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            messages << message;
        }
    }
    return messages;
}

// The same source in two contexts counts as two keys, while repeated entries with equal context
// and source merge into one.
QSet<QString> Keys(const QList<Message>& messages) {
    QSet<QString> keys;
    for (const Message& m : messages) {
        keys << m.context + QLatin1Char('|') + m.source;
    }
    return keys;
}

// Punctuation and placeholders alone ("%1 - %2", "; ") read the same in Persian; so do the
// Latin values written inside a text (VGF, UTF-8, HTML, extensions), which the rest of the
// text never consists of alone.
bool MayStayAsItIs(const QString& source) {
    // "%1 - %2" shrinks to " - ", which has no letter, so it may stay. "%1 files" keeps its
    // letters and must differ from its source.
    QString letters = source;
    letters.remove(QRegularExpression(QStringLiteral("%\\d")));
    return !letters.contains(QRegularExpression(QStringLiteral("\\p{L}")));
}

} // namespace

class TranslationFileTest : public QObject {
    Q_OBJECT

    QList<Message> shipped_;

private slots:
    void initTestCase() {
        shipped_ = ReadTs(QStringLiteral(KVD_TS_FILE));
        // ReadTs gives the same empty list for a missing file as for one without messages, and the
        // loop over shipped_ would then pass without checking anything.
        QVERIFY(!shipped_.isEmpty());
    }

    // A text added to the sources without its translation fails here.
    void holdsEveryTextOfTheSources() {
        // Extracts the marked texts afresh into a temporary file and compares them with the
        // shipped file in both directions.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString extracted = dir.filePath(QStringLiteral("extracted_fa.ts"));
        QProcess lupdate;
        lupdate.start(QStringLiteral(KVD_LUPDATE),
                      {QStringLiteral("-silent"), QStringLiteral("-locations"),
                       QStringLiteral("none"), QStringLiteral("-target-language"),
                       QStringLiteral("fa"), QStringLiteral(KVD_UI_SOURCE_DIR),
                       QStringLiteral("-ts"), extracted});
        // Allows two minutes, and also fails if the tool could not be started.
        QVERIFY(lupdate.waitForFinished(120000));
        QCOMPARE(lupdate.exitCode(), 0);
        const QSet<QString> inSources = Keys(ReadTs(extracted));
        // Guards against an extraction that ran without error but found few texts or none.
        QVERIFY(inSources.size() > 100);
        const QSet<QString> inFile = Keys(shipped_);
        // subtract changes the set it is called on, hence the copies. This line finds source texts
        // absent from the file, the next one finds entries whose text has left the sources.
        // Comparing with an empty set, not a count, keeps the check on the texts themselves.
        QCOMPARE(QSet<QString>(inSources).subtract(inFile), QSet<QString>());
        QCOMPARE(QSet<QString>(inFile).subtract(inSources), QSet<QString>());
    }

    void everyTextIsFinishedAndTranslated() {
        for (const Message& m : shipped_) {
            const QString where = m.context + QStringLiteral(": ") + m.source;
            QVERIFY2(m.finished && !m.translation.isEmpty(), qPrintable(where));
            QVERIFY2(m.translation != m.source || MayStayAsItIs(m.source), qPrintable(where));
            // The same placeholders and, for a caption with an access key, a Latin one.
            for (int n = 1; n <= 9; ++n) {
                const QString placeholder = QStringLiteral("%") + QString::number(n);
                // A placeholder must be in both texts or in neither: a lost %2 would drop a value,
                // and an added one would never be filled in.
                QVERIFY2(m.source.contains(placeholder) == m.translation.contains(placeholder),
                         qPrintable(where));
            }
            static const QRegularExpression accessKey(QStringLiteral("&([A-Za-z])"));
            const QRegularExpressionMatch key = accessKey.match(m.source);
            // A source such as "&Open" requires a translation ending in "(&O)"; the letter is
            // raised to upper case, so "E&xit" asks for "(&X)". Only the first marked letter
            // counts, and texts containing | are exempt.
            if (key.hasMatch() && !m.source.contains(QLatin1Char('|'))) {
                const QString written =
                    QStringLiteral("(&") + key.captured(1).toUpper() + QLatin1Char(')');
                QVERIFY2(m.translation.endsWith(written), qPrintable(where));
            }
        }
    }
};

// Reading files and running a process need no window, so a core application is enough.
QTEST_GUILESS_MAIN(TranslationFileTest)
#include "translation_file_test.moc"
