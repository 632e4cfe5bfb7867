/*
 * Runs core::findMaps on files in a temporary folder, with a FakeWindow in place of the window.
 * Each table row lays out files, a type filter and selected folders. One test body then compares
 * the names found, the names reported on the way, the folders that could not be read and the moves
 * the browser made. A second test saves a shot after the browser has already gone to its folder,
 * to see that the scan still finds it.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/MapScan.h"
#include "platform/PlatformError.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/Files.h"
#include "tests/support/TestHome.h"

class TestMapScan : public QObject {
    Q_OBJECT

private slots:
    void scan_data();
    void scan();
    void listsAFolderAfresh();
};

void TestMapScan::scan_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("files");     // folder/name, made before the scan
    QTest::addColumn<QStringList>("selected");  // folder names; one never made is a deleted folder
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("unreadable");
    QTest::addColumn<QStringList>("visited");  // folders the browser moved to, in order
    QTest::addColumn<QString>("browser");      // where the browser ends, "" for where it began

    // Two wildcards in one string, parted by a semicolon: rows with it take .bmp and .jpg files
    // alike.
    const QString both = QStringLiteral("*.bmp;*jpg");
    const QStringList none;

    // Nothing selected means no move at all, so visited stays empty and the browser ends where it
    // began.
    QTest::newRow("no folder selected")
        << both << QStringList{"A/harbor0001.jpg"} << none << none << none << none << "";
    QTest::newRow("maps in order of their first file")
        << both << QStringList{"A/harbor0001.jpg", "A/harbor0002.jpg", "A/mill0001.bmp"}
        << QStringList{"A"} << QStringList{"harbor", "mill"} << none << QStringList{"A"} << "A";
    QTest::newRow("letter case makes two maps")
        << both << QStringList{"A/Harbor0001.jpg", "A/harbor0002.jpg"} << QStringList{"A"}
        << QStringList{"Harbor", "harbor"} << none << QStringList{"A"} << "A";
    // The map's name is what is left without the last 8 characters: 0001.jpg has just 8 and a.jpg
    // has 5, so neither gives a name, while x0001.jpg has 9 and gives x.
    QTest::newRow("names of 8 characters or fewer give nothing")
        << both << QStringList{"A/0001.jpg", "A/a.jpg", "A/x0001.jpg"} << QStringList{"A"}
        << QStringList{"x"} << none << QStringList{"A"} << "A";
    QTest::newRow("a name outside the game's pattern")
        << both << QStringList{"A/summer.jpg"} << QStringList{"A"} << QStringList{"su"} << none
        << QStringList{"A"} << "A";
    QTest::newRow("the type filter hides a map")
        << QStringLiteral("*.jpg")
        << QStringList{"A/harbor0001.jpg", "A/mill0001.bmp", "A/mill0002.bmp"} << QStringList{"A"}
        << QStringList{"harbor"} << none << QStringList{"A"} << "A";
    // B adds dock alone: harbor is known from A by then and keeps its place ahead of mill.
    QTest::newRow("a map in two folders is listed once, at its first place")
        << both
        << QStringList{"A/harbor0001.jpg", "A/mill0001.jpg", "B/dock0001.jpg", "B/harbor0001.jpg"}
        << QStringList{"A", "B"} << QStringList{"harbor", "mill", "dock"} << none
        << QStringList{"A", "B"} << "B";
    QTest::newRow("folders in list order, not by name")
        << both << QStringList{"A/harbor0001.jpg", "B/dock0001.jpg"} << QStringList{"B", "A"}
        << QStringList{"dock", "harbor"} << none << QStringList{"B", "A"} << "A";
    // Gone stands between two good folders to show that the scan goes on to B after the failure.
    QTest::newRow("a deleted folder is skipped and named")
        << both << QStringList{"A/harbor0001.jpg", "B/dock0001.jpg"}
        << QStringList{"A", "Gone", "B"} << QStringList{"harbor", "dock"} << QStringList{"Gone"}
        << QStringList{"A", "B"} << "B";
    // With Gone last, a failed move that still changed the browser's path would show in the end
    // path.
    QTest::newRow("the browser stays at the last folder it could open")
        << both << QStringList{"A/harbor0001.jpg"} << QStringList{"A", "Gone"}
        << QStringList{"harbor"} << QStringList{"Gone"} << QStringList{"A"} << "A";
}

void TestMapScan::scan() {
    QFETCH(QString, pattern);
    QFETCH(QStringList, files);
    QFETCH(QStringList, selected);
    QFETCH(QStringList, names);
    QFETCH(QStringList, unreadable);
    QFETCH(QStringList, visited);
    QFETCH(QString, browser);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // Builds paths without making anything, so a folder that no file was written to is missing on
    // disk.
    const auto at = [&](const QStringList& list) {
        QStringList result;
        for (const QString& name : list) {
            result.append(tmp.filePath(name));
        }
        return result;
    };
    for (const QString& file : files) {
        testsupport::writeFile(tmp.filePath(file));
    }

    testsupport::FakeWindow win;
    win.files().setPattern(pattern);
    win.setBrowserPath(tmp.path());
    win.dirRows.append(at(selected));
    QStringList changes;
    // Set after setBrowserPath(), so the move to the starting folder is not counted among the
    // scan's own.
    win.onFolderChanged = [&](const QString& folder) { changes.append(folder); };
    QStringList reported;

    core::MapScanResult result;
    try {
        result = core::findMaps(win, [&](const QString& name) { reported.append(name); });
    } catch (const platform::PlatformError& e) {
        // A folder that cannot be read must come back in the result's unreadable list; an
        // exception here fails the row.
        QFAIL(qPrintable(QStringLiteral("the scan threw: ") + e.describe()));
    }

    QCOMPARE(result.names, names);
    QCOMPARE(reported, names);
    // Unreadable folders are compared in the form they were selected in, without the change of
    // separators made for the browser's paths below.
    QCOMPARE(result.unreadable, at(unreadable));
    // The browser holds its folders in the system's form, as a window shows them.
    QStringList shown;
    for (const QString& folder : at(visited)) {
        shown.append(QDir::toNativeSeparators(folder));
    }
    QCOMPARE(changes, shown);
    const QString end =
        QDir::toNativeSeparators(browser.isEmpty() ? tmp.path() : tmp.filePath(browser));
    QCOMPARE(win.browserPath(), end);
    QCOMPARE(win.pathText(), end);
}

// The browser already showing a selected folder does not save the scan from
// reading it again: shots saved since then are found.
void TestMapScan::listsAFolderAfresh() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // The folder has to exist before the browser is pointed at it, and the shot must come after
    // that, or the test would prove nothing about reading again.
    QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("A")));
    const QString a = tmp.filePath(QStringLiteral("A"));
    testsupport::FakeWindow win;
    win.setBrowserPath(a);
    win.dirRows.append(a);
    testsupport::writeFile(a + QStringLiteral("/late0001.jpg"));

    QCOMPARE(core::findMaps(win).names, QStringList{"late"});
}

SORVIND_TEST_GUILESS_MAIN(TestMapScan)
#include "test_mapscan.moc"
