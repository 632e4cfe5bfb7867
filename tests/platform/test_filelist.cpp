/*
 * Checks how a folder listing is filtered by a semicolon-separated pattern, sorted and kept, and
 * how paths are matched to drives. The listing tests make real files in a fresh TempTree, give a
 * FileList its pattern and then its path, and compare what it holds. A list changes only when
 * setPath, setPattern or refresh reads the folder, and a failed read leaves it empty. The drive
 * tests use fixed strings where they can, and otherwise compare the answers for the running system
 * with one another.
 */
#include <QDir>
#include <QFile>
#include <QTest>

#include "platform/Drives.h"
#include "platform/FileList.h"
#include "platform/PlatformError.h"
#include "tests/support/Files.h"
#include "tests/support/TestHome.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using platform::FileList;
using platform::PlatformError;
using testsupport::TempTree;

// Qt Test calls the private slots as tests; a slot whose name ends in _data only fills the table
// of the slot it is named after, which then runs once per row.
class TestFileList : public QObject {
    Q_OBJECT

private slots:
    void listsMatchingFilesInOrder_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("entries");
        // The order comes from the names, not from the pattern: *.bmp stands first in it, yet
        // a.jpg is listed before b.bmp.
        QTest::newRow("start-up pattern") << QStringList{"a.jpg", "b.bmp", "c.txt"} << "*.bmp;*.jpg"
                                          << QStringList{"a.jpg", "b.bmp"};
        QTest::newRow("one type") << QStringList{"a.jpg", "b.bmp"} << "*.bmp"
                                  << QStringList{"b.bmp"};
        QTest::newRow("letter case ignored") << QStringList{"A.JPG", "b.Bmp", "c.txt"}
                                             << "*.bmp;*.jpg" << QStringList{"A.JPG", "b.Bmp"};
        QTest::newRow("no dot in pattern") << QStringList{"xjpg", "a.jpg", "b.bmp"} << "*.bmp;*jpg"
                                           << QStringList{"a.jpg", "b.bmp", "xjpg"};
        QTest::newRow("dot in pattern")
            << QStringList{"xjpg", "a.jpg"} << "*.jpg" << QStringList{"a.jpg"};
        QTest::newRow("hidden files") << QStringList{".harbor0000.jpg", "harbor0001.jpg"} << "*.jpg"
                                      << QStringList{".harbor0000.jpg", "harbor0001.jpg"};
        // Letter case is set aside first, so b.jpg and B.jpg tie between a and C; the tie is then
        // broken by character code, B (66) before b (98). Plain code order would give B, C, a, b.
        QTest::newRow("case ignored in order, ties by exact name")
            << QStringList{"b.jpg", "B.jpg", "a.jpg", "C.jpg"} << "*.jpg"
            << QStringList{"a.jpg", "B.jpg", "b.jpg", "C.jpg"};
        // harborharbor0000 is sixteen characters long, so a, B and c differ only at the
        // seventeenth. The two harborharbo names come first because their twelfth character is 0
        // where the others have r, and a dot sorts before a letter, which puts the bare names
        // ahead of a, B and c.
        QTest::newRow("names that differ past their sixteenth character")
            << QStringList{"HARBORHARBOR0000c.jpg", "harborharbor0000B.jpg",
                           "harborharbor0000a.jpg", "harborharbor0000.jpg",
                           "HARBORHARBOR0000.jpg",  "harborharbo0000.jpg.jpg",
                           "harborharbo0000.jpg"}
            << "*.jpg" << QStringList{"harborharbo0000.jpg",   "harborharbo0000.jpg.jpg",
                                      "HARBORHARBOR0000.jpg",  "harborharbor0000.jpg",
                                      "harborharbor0000a.jpg", "harborharbor0000B.jpg",
                                      "HARBORHARBOR0000c.jpg"};
        // Beyond ASCII, letters fold as Unicode folds them and order by their
        // code after every ASCII letter.
        QTest::newRow("names beyond ASCII")
            << QStringList{"Zebra0000.jpg", "åsen0000.jpg",  "Äpfel0001.jpg",
                           "apfel0002.jpg", "äpfel0002.JPG", "ÅSEN0001.jpg"}
            << "*.jpg" << QStringList{"apfel0002.jpg", "Zebra0000.jpg", "Äpfel0001.jpg",
                                      "äpfel0002.JPG", "åsen0000.jpg",  "ÅSEN0001.jpg"};
        QTest::newRow("beyond ASCII, ties by exact name")
            << QStringList{"äpfel0001.jpg", "Äpfel0001.jpg", "ÄPFEL0001.jpg"} << "*.jpg"
            << QStringList{"ÄPFEL0001.jpg", "Äpfel0001.jpg", "äpfel0001.jpg"};
        QTest::newRow("empty pattern parts")
            << QStringList{"a.jpg", "b.bmp"} << ";*.bmp;;*.jpg;" << QStringList{"a.jpg", "b.bmp"};
        QTest::newRow("nothing matches") << QStringList{"c.txt"} << "*.bmp;*.jpg" << QStringList{};
    }
    void listsMatchingFilesInOrder() {
        QFETCH(QStringList, files);
        QFETCH(QString, pattern);
        QFETCH(QStringList, entries);
        const TempTree tmp;
        for (const QString& name : files) {
            tmp.writeFile(name);
        }
        // Counts what really reached the disk. Hidden is needed here: without it .harbor0000.jpg
        // would not be counted on Unix, and its row would be skipped although both files exist.
        if (QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size() < files.size()) {
            QSKIP("the filesystem folds letter case (as Windows' does): these names are one file");
        }

        FileList list;
        list.setPattern(pattern);
        list.setPath(tmp.path());

        // This comparison comes first because a failed QCOMPARE leaves the function, so the loop
        // below cannot index past the end of the expected names.
        QCOMPARE(list.entries(), entries);
        QCOMPARE(list.count(), entries.size());
        for (int i = 0; i < list.count(); ++i) {
            QCOMPARE(list.entry(i), entries.at(i));
        }
    }

    void listsFilesOnly() {
        const TempTree tmp;
        QDir dir(tmp.path());
        tmp.writeFile("a.jpg");
        QVERIFY(dir.mkdir("folder.jpg"));
#ifdef Q_OS_UNIX
        // Links count as what they lead to: the one to a.jpg is listed, the one to a folder is
        // not, and neither is the one whose target was never made.
        QVERIFY(QFile::link(dir.filePath("a.jpg"), dir.filePath("link.jpg")));
        QVERIFY(QFile::link(dir.filePath("folder.jpg"), dir.filePath("folderlink.jpg")));
        QVERIFY(QFile::link(dir.filePath("gone"), dir.filePath("dangling.jpg")));
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("fifo.jpg")).constData(), 0644), 0);
        const QStringList expected{"a.jpg", "link.jpg"};
#else
        const QStringList expected{"a.jpg"};
#endif
        FileList list;
        list.setPattern("*.jpg");
        list.setPath(tmp.path());
        QCOMPARE(list.entries(), expected);
    }

    void entriesStayAsReadUntilReadAgain() {
        const TempTree tmp;
        QDir dir(tmp.path());
        tmp.writeFile("harbor0003.jpg");
        FileList list;
        list.setPattern("*.jpg");
        list.setPath(tmp.path());

        tmp.writeFile("harbor0007.jpg");
        QVERIFY(dir.rename("harbor0003.jpg", "harborxxx0.jpg"));
        QCOMPARE(list.entries(), QStringList{"harbor0003.jpg"});

        list.refresh();
        QCOMPARE(list.entries(), (QStringList{"harbor0007.jpg", "harborxxx0.jpg"}));

        tmp.writeFile("mill0001.jpg");
        list.setPath(tmp.path());  // the same folder is read again too
        QCOMPARE(list.count(), 3);
    }

    void setPatternReadsAgain() {
        const TempTree tmp;
        tmp.writeFile("a.jpg");
        tmp.writeFile("b.bmp");
        FileList list;
        list.setPattern("*.bmp;*.jpg");
        list.setPath(tmp.path());
        // No setPath or refresh follows: the new pattern alone must drop b.bmp from the entries.
        list.setPattern("*.jpg");
        QCOMPARE(list.entries(), QStringList{"a.jpg"});
        QCOMPARE(list.pattern(), QStringLiteral("*.jpg"));
    }

    void matches_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("match");
        QTest::newRow("any run") << "*.bmp;*.jpg"
                                 << "harbor0012.jpg" << true;
        QTest::newRow("case") << "*.bmp;*.jpg"
                              << "HARBOR0012.JPG" << true;
        QTest::newRow("other type") << "*.bmp;*.jpg"
                                    << "notes.txt" << false;
        QTest::newRow("no dot matches") << "*jpg"
                                        << "xjpg" << true;
        QTest::newRow("dot needed") << "*.jpg"
                                    << "xjpg" << false;
        QTest::newRow("whole name") << "*.jpg"
                                    << "a.jpg.txt" << false;
        // With no pattern parts nothing matches, rather than everything.
        QTest::newRow("empty pattern") << ""
                                       << "a.jpg" << false;
    }
    void matches() {
        QFETCH(QString, pattern);
        QFETCH(QString, name);
        QFETCH(bool, match);
        // matches() looks at the name alone, so the list is given no folder and no file has to
        // exist.
        FileList list;
        list.setPattern(pattern);
        QCOMPARE(list.matches(name), match);
    }

    void unreadableFolderThrows_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing folder") << "missing";
        QTest::newRow("a file") << "a.jpg";
        QTest::newRow("empty path") << "";
    }
    void unreadableFolderThrows() {
        QFETCH(QString, name);
        const TempTree tmp;
        tmp.writeFile("a.jpg");
        const QString path = name.isEmpty() ? QString() : tmp.path(name);
        FileList list;
        list.setPattern("*.jpg");
        // A good folder is read first, so that the count of 0 after the failure shows that the old
        // entry was dropped, and not that there never was one.
        list.setPath(tmp.path());
        QCOMPARE(list.count(), 1);

        try {
            list.setPath(path);
            QFAIL("no failure");
        } catch (const PlatformError& e) {
            QCOMPARE(e.operation(), QStringLiteral("List folder"));
            QCOMPARE(e.paths(), QStringList{path});
            QVERIFY(!e.reason().isEmpty());
        }
        // The failed path is kept although its read threw: path() names the folder asked for, and
        // the entries of the former folder are gone.
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.path(), path);

        // A pattern change on a folder that cannot be read leaves the list empty.
        list.setPattern("*.bmp");
        // The setPattern call above stands outside any try block, so it must not throw for a
        // folder on which setPath does.
        QCOMPARE(list.count(), 0);
    }

    void folderGoneBeforeRefreshThrows() {
        const TempTree tmp;
        const QString folder = tmp.makeDir("shots");
        tmp.writeFile("shots/a.jpg");
        FileList list;
        list.setPattern("*.jpg");
        list.setPath(folder);
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY_THROWS_EXCEPTION(PlatformError, list.refresh());
        QCOMPARE(list.count(), 0);
    }

#ifdef Q_OS_UNIX
    void folderWithoutReadPermissionThrows() {
        if (::geteuid() == 0) {
            QSKIP("root reads every folder");
        }
        const TempTree tmp;
        // Execute permission alone lets the owner pass through the folder but not list its names,
        // and listing is what the read needs.
        QVERIFY(QFile::setPermissions(tmp.path(), QFile::ExeOwner));
        FileList list;
        list.setPattern("*.jpg");
        QVERIFY_THROWS_EXCEPTION(PlatformError, list.setPath(tmp.path()));
        // Gives the owner full rights back, so that the temporary folder can be cleaned up.
        QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
#endif

    // Drives

    void longestRootOf_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("root");
        QTest::newRow("on the root") << "/home/shots"
                                     << "/";
        QTest::newRow("the root itself") << "/"
                                         << "/";
        QTest::newRow("mount point itself") << "/media/usb"
                                            << "/media/usb";
        QTest::newRow("below a mount point") << "/media/usb/shots"
                                             << "/media/usb";
        // /media/usb begins this path as text but not as whole folder names, so only / is left as
        // its root.
        QTest::newRow("longer name, other volume") << "/media/usb2/shots"
                                                   << "/";
        QTest::newRow("nested mount point") << "/media/usb/inner/a"
                                            << "/media/usb/inner";
        QTest::newRow("next to a nested one") << "/media/usb/innerx"
                                              << "/media/usb";
        QTest::newRow("root given with separator") << "/mnt/data/a"
                                                   << "/mnt/data/";
        QTest::newRow("on no root") << "shots"
                                    << "";
    }
    void longestRootOf() {
        QFETCH(QString, path);
        QFETCH(QString, root);
        // The roots are not sorted by length: for /media/usb/shots the list offers / before
        // /media/usb, so taking the first match would fail.
        const QStringList roots{"/media/usb/inner", "/", "/media/usb", "/mnt/data/"};
        QCOMPARE(platform::longestRootOf(path, roots), root);
    }

    void driveDisplay() {
#ifdef Q_OS_WIN
        // A drive by its letter, in lower case, as the drive box lists it.
        QCOMPARE((platform::Drive{"C:/", "system"}.display()), QStringLiteral("c: [system]"));
        QCOMPARE((platform::Drive{"E:/", ""}.display()), QStringLiteral("e:"));
#else
        QCOMPARE((platform::Drive{"/", "system"}.display()), QStringLiteral("/ [system]"));
        QCOMPARE((platform::Drive{"/media/usb", ""}.display()), QStringLiteral("/media/usb"));
#endif
    }

    // What drives exist depends on the machine, so this test checks that the answers agree with
    // each other instead of comparing them with fixed names.
    void drivesOfThisSystem() {
        const QList<platform::Drive> drives = platform::drives();
        QVERIFY(!drives.isEmpty());
        QStringList roots;
        for (const platform::Drive& drive : drives) {
            QVERIFY2(QFileInfo(drive.root).isDir(), qPrintable(drive.root));
            QVERIFY2(!roots.contains(drive.root), qPrintable(drive.root));
            roots.append(drive.root);
        }
        QCOMPARE(roots.first(), platform::defaultDrive());

        const QString current = QDir::currentPath();
        const QString drive = platform::driveOf(current);
        QVERIFY2(roots.contains(drive), qPrintable(drive));
        // For the drive that holds the process's current folder the answer is that folder itself,
        // not the drive's root.
        QCOMPARE(platform::currentFolderOfDrive(drive), current);
        QCOMPARE(platform::driveOf(QString()), QString());
    }

#ifndef Q_OS_WIN
    void currentFolderOfAnotherDriveIsItsRoot() {
        const TempTree tmp;
        QVERIFY(QDir::setCurrent(tmp.path()));
        // A root that does not hold the current folder is handed back as it is, even when nothing
        // is mounted there.
        QCOMPARE(platform::currentFolderOfDrive("/no/such/mount"),
                 QStringLiteral("/no/such/mount"));
        QCOMPARE(platform::driveOf(tmp.path() + "/shots"), platform::driveOf(tmp.path()));
        // The current folder belongs to the whole process, so it is moved out of the tree before
        // the tree goes out of scope.
        QDir::setCurrent(QDir::tempPath());
    }
#endif
};

SORVIND_TEST_GUILESS_MAIN(TestFileList)
#include "test_filelist.moc"
