#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/HeadlessBrowser.h"
#include "platform/PlatformError.h"
#include "tests/support/TestHome.h"

class TestHeadlessBrowser : public QObject {
    Q_OBJECT

private slots:
    // Reading once when asked, the file list pointed at a folder reads it
    // only when the list is asked for: the folder as it is then, the latest
    // pointing even after a refresh, and a folder that cannot be read as an
    // empty list. Without it, the pointing reads at once and throws.
    void listIsReadWhenAsked();
    // Folders read ahead serve the moves to come as the moves' own readings
    // would: the first move and the next take the reading made ahead, a
    // third reads the folder as it is then; a folder that could not be read
    // ahead is read by its move.
    void readAheadServesTheMoves();
};

namespace {
void touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}
}  // namespace

void TestHeadlessBrowser::listIsReadWhenAsked() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString first = tmp.filePath(QStringLiteral("first"));
    const QString second = tmp.filePath(QStringLiteral("second"));
    const QString missing = tmp.filePath(QStringLiteral("missing"));
    QVERIFY(QDir().mkdir(first));
    QVERIFY(QDir().mkdir(second));
    touch(first + QStringLiteral("/harbor0000.jpg"));

    core::HeadlessBrowser browser;
    browser.readOnceWhenAsked();
    browser.setListPath(first);
    touch(first + QStringLiteral("/harbor0001.jpg"));
    QCOMPARE(browser.files().count(), 2);

    browser.setListPath(second);
    browser.refresh();
    touch(second + QStringLiteral("/harbor0002.jpg"));
    QCOMPARE(browser.files().path(), second);
    QCOMPARE(browser.files().count(), 1);

    browser.setListPath(missing);
    QCOMPARE(browser.files().count(), 0);

    core::HeadlessBrowser eager;
    QVERIFY_THROWS_EXCEPTION(platform::PlatformError, eager.setListPath(missing));
}

void TestHeadlessBrowser::readAheadServesTheMoves() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString first = tmp.filePath(QStringLiteral("first"));
    const QString other = tmp.filePath(QStringLiteral("other"));
    const QString later = tmp.filePath(QStringLiteral("later"));
    QVERIFY(QDir().mkdir(first));
    QVERIFY(QDir().mkdir(other));
    touch(first + QStringLiteral("/harbor0000.jpg"));

    core::HeadlessBrowser browser;
    browser.readOnceWhenAsked();
    browser.readAhead({first, other, later});
    touch(first + QStringLiteral("/harbor0001.jpg"));
    QVERIFY(QDir().mkdir(later));
    touch(later + QStringLiteral("/harbor0000.jpg"));

    QVERIFY(browser.moveTo(first));
    QCOMPARE(browser.files().count(), 1);
    QVERIFY(browser.moveTo(other));
    QCOMPARE(browser.files().count(), 0);
    QVERIFY(browser.moveTo(first));
    QCOMPARE(browser.files().count(), 1);
    QVERIFY(browser.moveTo(other));
    QVERIFY(browser.moveTo(first));
    QCOMPARE(browser.files().count(), 2);

    QVERIFY(browser.moveTo(later));
    QCOMPARE(browser.files().count(), 1);
}

SORVIND_TEST_GUILESS_MAIN(TestHeadlessBrowser)
#include "test_headlessbrowser.moc"
