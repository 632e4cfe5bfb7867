// The controls the main window is built from: drive list, folder browser,
// file list box, progress bar, and the twips conversion.
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/PlatformError.h"
#include "platform/Twips.h"
#include "tests/support/Files.h"
#include "tests/support/TestHome.h"
#include "ui/DriveList.h"
#include "ui/FileListBox.h"
#include "ui/FolderBrowser.h"
#include "ui/ProgressBar.h"

using ui::DriveList;
using ui::FileListBox;
using ui::FolderBrowser;
using ui::ProgressBar;

namespace {

// Gives a path in Qt's form, with forward slashes and no trailing one, for making files and as
// input to the controls. What the browser reports back has to be compared with shown() instead,
// since that uses the system's separators.
QString childPath(const QTemporaryDir& dir, const QString& name) {
    return QDir::cleanPath(dir.path() + u'/' + name);
}

// A path as the browser shows it: cleaned, in the system's separators.
QString shown(const QString& path) {
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

// Drives for the drive list, as each system names them: the root volume and
// two more.
#ifdef Q_OS_WIN
const QString kRootDrive = QStringLiteral("C:/");
const QString kDriveA = QStringLiteral("D:/");
const QString kDriveB = QStringLiteral("E:/");
// The display form isn't the root itself: the letter is lowered, the slash dropped and the label
// put in brackets, so "D:/" with "Shots" reads "d: [Shots]".
const QString kDriveAShown = QStringLiteral("d: [Shots]");
#else
const QString kRootDrive = QStringLiteral("/");
const QString kDriveA = QStringLiteral("/media/a");
const QString kDriveB = QStringLiteral("/media/b");
const QString kDriveAShown = QStringLiteral("/media/a [Shots]");
#endif

}  // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the slot of the same name, which then runs once per row. Each test builds its own
// control and temporary folder, so none depends on what an earlier one left behind.
class TestControls : public QObject {
    Q_OBJECT
private slots:
    void twips_data();
    void twips();

    void driveListRaisesChangeInsideTheWriteOnlyOnRealChange();
    void driveListRejectsUnknownDrive();
    void driveListUserChoiceRaisesChange();

    void browserShowsPathThenSortedSubfolders();
    void browserRaisesChangeOnlyOnRealChange_data();
    void browserRaisesChangeOnlyOnRealChange();
    void browserRejectsFolderItCannotOpen_data();
    void browserRejectsFolderItCannotOpen();
    void browserOpensRowOnEnterAndDoubleClick();
    void browserReportsRowThatCannotBeOpened();
    void browserAtRoot();

    void fileListFollowsFolderAndPattern();
    void fileListOfUnreadableFolderIsEmpty();
    void fileListShowsLargeFolder();

    void progressBarReadsBackFloats();
};

// An inch is 1440 twips, so the expected pixels are twips * dpi / 1440: 9990 * 96 / 1440 = 666.
void TestControls::twips_data() {
    QTest::addColumn<int>("twips");
    QTest::addColumn<qreal>("dpi");
    QTest::addColumn<int>("pixels");
    QTest::newRow("15 twips at 96 dpi") << 15 << 96.0 << 1;
    QTest::newRow("an inch at 96 dpi") << 1440 << 96.0 << 96;
    QTest::newRow("client width") << 9990 << 96.0 << 666;
    // Positions left of the client area are negative, and the sign must survive the conversion:
    // -120 * 96 / 1440 = -8.
    QTest::newRow("left of the client area") << -120 << 96.0 << -8;
    QTest::newRow("an inch at 120 dpi") << 1440 << 120.0 << 120;
    // The exact result is 375 * 120 / 1440 = 31.25, which must give 31 and not be rounded up.
    QTest::newRow("rounds to nearest") << 375 << 120.0 << 31;
}

void TestControls::twips() {
    QFETCH(int, twips);
    QFETCH(qreal, dpi);
    QFETCH(int, pixels);
    QCOMPARE(platform::twipsToPixels(twips, dpi), pixels);
}

void TestControls::driveListRaisesChangeInsideTheWriteOnlyOnRealChange() {
    DriveList list;
    list.setDrives(
        {{kRootDrive, QString()}, {kDriveA, QStringLiteral("Shots")}, {kDriveB, QString()}});
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.itemText(1), kDriveAShown);

    QStringList seen;  // the value the slot reads while it runs
    // The slot runs inside setDrive(), so reading drive() here shows whether the new value is
    // already in place when the signal goes out. A signal sent before the value was stored would
    // record the old drive.
    connect(&list, &DriveList::driveChanged, &list, [&] { seen << list.drive(); });

    list.setDrive(kDriveA);
    QCOMPARE(seen, QStringList{kDriveA});
    QCOMPARE(list.currentText(), kDriveAShown);

    list.setDrive(kDriveA);  // unchanged: nothing emitted
    QCOMPARE(seen.size(), 1);

    list.setDrive(kDriveB);
    // The parentheses around the list keep the preprocessor from taking its comma for one between
    // macro arguments.
    QCOMPARE(seen, (QStringList{kDriveA, kDriveB}));

    // Re-reading the entries is no change of drive.
    list.setDrives(list.drives());
    QCOMPARE(seen.size(), 2);
    QCOMPARE(list.drive(), kDriveB);

    // A drive that has gone stays shown, as the list shows a drive, until
    // another is chosen.
    list.setDrives({{kRootDrive, QString()}});
    QCOMPARE(list.drive(), kDriveB);
    QCOMPARE(list.currentText(), (platform::Drive{kDriveB, QString()}.display()));
    QCOMPARE(seen.size(), 2);
}

void TestControls::driveListRejectsUnknownDrive() {
    DriveList list;
    list.setDrives({{QStringLiteral("/"), QString()}});
    list.setDrive(QStringLiteral("/"));
    // Made after the valid write above, so the spy counts only what the two refused writes emit.
    QSignalSpy changes(&list, &DriveList::driveChanged);
    QVERIFY_THROWS_EXCEPTION(platform::PlatformError,
                             list.setDrive(QStringLiteral("/no/such/drive")));
    QVERIFY_THROWS_EXCEPTION(platform::PlatformError, list.setDrive(QString()));
    // A refused write must leave no trace: the drive is still the one set before, and no signal
    // told listeners otherwise.
    QCOMPARE(list.drive(), QStringLiteral("/"));
    QCOMPARE(changes.count(), 0);
}

void TestControls::driveListUserChoiceRaisesChange() {
    DriveList list;
    list.setDrives({{QStringLiteral("/"), QString()}, {QStringLiteral("/media/a"), QString()}});
    list.setDrive(QStringLiteral("/"));
    QSignalSpy changes(&list, &DriveList::driveChanged);
    // Down moves the choice from the first entry to the second, the way a user changes it without
    // any call to setDrive().
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral("/media/a"));
    QCOMPARE(list.drive(), QStringLiteral("/media/a"));
}

void TestControls::browserShowsPathThenSortedSubfolders() {
    QTemporaryDir dir;
    // Made out of order, in mixed case and with a dot folder among them, so the order the folders
    // were made in can't pass for sorting.
    for (const char* name : {"b", "A", ".hidden", "c"}) {
        QVERIFY(QDir(dir.path()).mkdir(QLatin1String(name)));
    }
    // A plain file beside the folders, which must not get a row.
    testsupport::writeFile(childPath(dir, QStringLiteral("file.txt")));

    FolderBrowser browser;
    browser.setPath(dir.path());

    QStringList expected;
    // Walks from the temporary folder up to the root, putting each ancestor in front, so /tmp/x
    // gives "/", "/tmp", "/tmp/x". The root test comes after the prepend because the root is
    // itself the first row.
    for (QDir up(dir.path());; up.cdUp()) {
        expected.prepend(QDir::toNativeSeparators(up.absolutePath()));
        if (up.isRoot()) {
            break;
        }
    }
    const QString here = shown(dir.path());
    QCOMPARE(expected.last(), here);
    // Hidden folders are listed too, and the dot name sorts first.
    for (const char* name : {".hidden", "A", "b", "c"}) {
        expected << shown(dir.path() + u'/' + QLatin1String(name));
    }
    QCOMPARE(browser.rowPaths(), expected);
    // The current folder is the highlighted row.
    QCOMPARE(browser.currentItem()->text(0), QDir(here).dirName());
}

void TestControls::browserRaisesChangeOnlyOnRealChange_data() {
    QTest::addColumn<QString>("written");  // relative to the temporary folder
    QTest::addColumn<bool>("changes");
    QTest::newRow("another folder") << "sub" << true;
    QTest::newRow("same folder") << "" << false;
    QTest::newRow("trailing separator") << "/" << false;
    // Cleans to the temporary folder itself, so the text differs but the folder doesn't, and
    // nothing may be emitted.
    QTest::newRow("dot segments") << "/sub/.." << false;
    // The doubled separator collapses to base/sub, which is a real move.
    QTest::newRow("doubled separator") << "//sub" << true;
}

void TestControls::browserRaisesChangeOnlyOnRealChange() {
    QFETCH(QString, written);
    QFETCH(bool, changes);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString base = QDir::cleanPath(dir.path());

    FolderBrowser browser;
    browser.setPath(base);
    QStringList seen;
    connect(&browser, &FolderBrowser::pathChanged, &browser, [&] { seen << browser.path(); });

    // Text that is empty or starts with a slash is appended as it stands, so that "/" really tests
    // a trailing separator; "sub" gets the slash it needs to name a child.
    browser.setPath(written.startsWith(u'/') || written.isEmpty() ? base + written
                                                                  : base + u'/' + written);
    const QString expected = shown(changes ? base + QStringLiteral("/sub") : base);
    QCOMPARE(browser.path(), expected);
    QCOMPARE(seen, changes ? QStringList{expected} : QStringList{});
}

void TestControls::browserRejectsFolderItCannotOpen_data() {
    QTest::addColumn<QString>("target");  // relative to the temporary folder, or absolute
    QTest::newRow("missing") << "missing";
    QTest::newRow("a file") << "file.txt";
    QTest::newRow("empty") << "";
}

void TestControls::browserRejectsFolderItCannotOpen() {
    QFETCH(QString, target);
    QTemporaryDir dir;
    testsupport::writeFile(childPath(dir, QStringLiteral("file.txt")));
    FolderBrowser browser;
    browser.setPath(dir.path());
    // Taken before the failing call, to prove that the rows aren't cleared or rebuilt when a
    // folder is refused.
    const QStringList rows = browser.rowPaths();
    QSignalSpy changes(&browser, &FolderBrowser::pathChanged);

    // The empty case must pass an empty path. childPath() with an empty name would clean to the
    // temporary folder, which opens without an error.
    const QString path = target.isEmpty() ? QString() : childPath(dir, target);
    QVERIFY_THROWS_EXCEPTION(platform::PlatformError, browser.setPath(path));
    QCOMPARE(browser.path(), shown(dir.path()));
    QCOMPARE(browser.rowPaths(), rows);
    QCOMPARE(changes.count(), 0);
}

void TestControls::browserOpensRowOnEnterAndDoubleClick() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("one/two")));
    const QString base = QDir::cleanPath(dir.path());
    FolderBrowser browser;
    browser.resize(300, 400);
    browser.show();
    // The clicks below are aimed at row positions, which need a window that has been shown and
    // laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    browser.setPath(base);
    // Made after the first setPath(), so the count of 3 at the end covers just the Enter and the
    // two double clicks.
    QSignalSpy changes(&browser, &FolderBrowser::pathChanged);

    // Enter on the subfolder row.
    QTreeWidgetItem* one = browser.currentItem()->child(0);
    QCOMPARE(one->text(0), QStringLiteral("one"));
    browser.setCurrentItem(one);
    QTest::keyClick(&browser, Qt::Key_Return);
    QCOMPARE(browser.path(), shown(base + QStringLiteral("/one")));

    // A double click (a click, then the second press) on the subfolder row,
    // then on an ancestor row.
    const auto doubleClick = [&](QTreeWidgetItem* item) {
        const QPoint at = browser.visualItemRect(item).center();
        QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(browser.viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick(browser.currentItem()->child(0));
    QCOMPARE(browser.path(), shown(base + QStringLiteral("/one/two")));
    // The current row is "two", its parent "one" and the parent of that the temporary folder, so
    // this goes two levels up at once.
    doubleClick(browser.currentItem()->parent()->parent());
    QCOMPARE(browser.path(), shown(base));
    QCOMPARE(changes.count(), 3);

    // A single click only highlights.
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, {},
                      browser.visualItemRect(browser.currentItem()->child(0)).center());
    QCOMPARE(browser.path(), shown(base));
}

void TestControls::browserReportsRowThatCannotBeOpened() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("gone")));
    FolderBrowser browser;
    browser.setPath(dir.path());
    // Removed only after the browser has listed it, so that a row for a folder that no longer
    // exists is there to be opened.
    QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("gone")));
    // A row the user opens reports failure by this signal, whereas setPath() called from code
    // throws.
    QSignalSpy failures(&browser, &FolderBrowser::openFailed);
    QSignalSpy changes(&browser, &FolderBrowser::pathChanged);

    browser.setCurrentItem(browser.currentItem()->child(0));
    // This is the keypad's Enter; the main Return key is covered by the test of opening rows.
    QTest::keyClick(&browser, Qt::Key_Enter);
    QCOMPARE(failures.count(), 1);
    QVERIFY2(
        failures.at(0).at(0).toString().contains(shown(childPath(dir, QStringLiteral("gone")))),
        qPrintable(failures.at(0).at(0).toString()));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(browser.path(), shown(dir.path()));
}

void TestControls::browserAtRoot() {
    FolderBrowser browser;
    browser.setPath(QDir::rootPath());
    QCOMPARE(browser.path(), QDir::toNativeSeparators(QDir::rootPath()));
    QCOMPARE(browser.rowPaths().first(), browser.path());
    // Even with many folders below it, the root is the single top-level item and the rest are its
    // descendants.
    QCOMPARE(browser.topLevelItemCount(), 1);
}

void TestControls::fileListFollowsFolderAndPattern() {
    QTemporaryDir dir;
    // "xjpg" has no dot and must not match *.jpg, while "D.JPG" must, as case is ignored.
    for (const char* name : {"b.bmp", "a.jpg", "c.txt", "D.JPG", ".h.jpg", "xjpg"}) {
        testsupport::writeFile(childPath(dir, QLatin1String(name)));
    }
    FileListBox box;
    box.setPattern(QStringLiteral("*.jpg"));
    box.setPath(dir.path());
    // Sorting ignores case as well: by character code "D.JPG" would come before "a.jpg".
    QCOMPARE(box.entries(), (QStringList{".h.jpg", "a.jpg", "D.JPG"}));

    // Semicolons part the patterns. Setting them reads the folder again at once, and the matches
    // are sorted as one list, not grouped by pattern.
    box.setPattern(QStringLiteral("*.bmp;*.jpg"));
    QCOMPARE(box.entries(), (QStringList{".h.jpg", "a.jpg", "b.bmp", "D.JPG"}));
    QCOMPARE(box.count(), 4);
    QCOMPARE(box.entry(2), QStringLiteral("b.bmp"));
    // The view shows what the list holds.
    QCOMPARE(box.model()->rowCount(), 4);
    QCOMPARE(box.model()->index(2, 0).data().toString(), QStringLiteral("b.bmp"));

    // The listing stays as read until refreshed.
    testsupport::writeFile(childPath(dir, QStringLiteral("e.bmp")));
    QCOMPARE(box.count(), 4);
    box.refresh();
    QCOMPARE(box.count(), 5);
    QCOMPARE(box.model()->rowCount(), 5);
}

void TestControls::fileListOfUnreadableFolderIsEmpty() {
    QTemporaryDir dir;
    testsupport::writeFile(childPath(dir, QStringLiteral("a.jpg")));
    FileListBox box;
    box.setPattern(QStringLiteral("*.jpg"));
    box.setPath(dir.path());
    // One row to begin with, so the zero below shows that the old listing was dropped.
    QCOMPARE(box.model()->rowCount(), 1);

    // Unlike the folder browser, which keeps its old folder when it refuses a new one, the file
    // list throws and is left empty.
    QVERIFY_THROWS_EXCEPTION(platform::PlatformError,
                             box.setPath(childPath(dir, QStringLiteral("missing"))));
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.model()->rowCount(), 0);
    box.setPattern(QStringLiteral("*.bmp"));  // never throws, even now
    QCOMPARE(box.count(), 0);
}

void TestControls::fileListShowsLargeFolder() {
    QTemporaryDir dir;
#ifdef Q_OS_WIN
    // Under Wine making each file takes milliseconds: a tenth of them.
    constexpr int kFiles = 5000;
#else
    constexpr int kFiles = 50000;
#endif
    // Padding to five digits makes name order equal number order, so the last row must be the file
    // numbered kFiles - 1.
    for (int i = 0; i < kFiles; ++i) {
        testsupport::writeFile(dir.path() +
                               QStringLiteral("/map%1.jpg").arg(i, 5, 10, QLatin1Char('0')));
    }
    FileListBox box;
    // Small enough to show just a few rows, so the last one comes into view only by scrolling.
    box.resize(130, 145);
    box.setPattern(QStringLiteral("*.jpg"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setPath(dir.path());
    // With uniform sizes the view can measure one row and use that for all, instead of measuring
    // tens of thousands.
    QVERIFY(box.uniformItemSizes());
    QCOMPARE(box.model()->rowCount(), kFiles);
    const QModelIndex last = box.model()->index(kFiles - 1, 0);
    box.scrollTo(last);
    QCOMPARE(last.data().toString(),
             QStringLiteral("map%1.jpg").arg(kFiles - 1, 5, 10, QLatin1Char('0')));
    // Row count and text come from the model alone; this checks that the view has laid out the
    // last row and brought it on screen.
    QVERIFY(box.viewport()->rect().intersects(box.visualRect(last)));
}

void TestControls::progressBarReadsBackFloats() {
    ProgressBar bar;
    QCOMPARE(bar.Max(), 100.0f);
    QCOMPARE(bar.Value(), 0.0f);
    QCOMPARE(bar.bar()->value(), 0);

    bar.setValue(25);
    // Compared with the inner bar's own maximum, so the test holds whatever integer scale the
    // control draws with: 25 of 100 is a quarter.
    QCOMPARE(bar.bar()->value(), bar.bar()->maximum() / 4);

    bar.setMax(3.5f);
    bar.setValue(1.25f);
    QCOMPARE(bar.Max(), 3.5f);
    QCOMPARE(bar.Value(), 1.25f);
    // The value can also be read by name through Qt's property system, with its fraction intact.
    QCOMPARE(bar.property("Value").toFloat(), 1.25f);

    // Beyond Max, or with no positive Max, the value still reads back.
    bar.setValue(7.75f);
    QCOMPARE(bar.Value(), 7.75f);
    // 7.75 is above the Max of 3.5, so the drawn bar stops at full while Value() keeps the number
    // it was given.
    QCOMPARE(bar.bar()->value(), bar.bar()->maximum());
    bar.setMax(0);
    QCOMPARE(bar.Value(), 7.75f);
    // With a Max of 0 there is no fraction to draw, so the bar is empty.
    QCOMPARE(bar.bar()->value(), 0);
    bar.setMax(-2);
    bar.setValue(-1);
    QCOMPARE(bar.Max(), -2.0f);
    QCOMPARE(bar.Value(), -1.0f);
}

// The .moc include after this is needed because the Q_OBJECT class is defined in a source file,
// not a header.
SORVIND_TEST_MAIN(TestControls)
#include "tst_controls.moc"
