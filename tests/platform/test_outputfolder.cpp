#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>

#include "platform/FaultSeam.h"
#include "platform/Interrupt.h"
#include "platform/OutputFolder.h"
#include "platform/PlatformError.h"
#include "tests/support/FatImage.h"
#include "tests/support/Files.h"
#include "tests/support/TestHome.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using platform::FolderFacts;
using platform::OutputFolder;
using platform::PlatformError;
namespace fault = platform::fault;

namespace {

// Every entry of folder, hidden ones included: what a user would find there.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QString failureOf(const std::function<void()>& op) {
    try {
        op();
    } catch (const PlatformError& e) {
        return e.describe();
    }
    return QString();
}

}  // namespace

// The two ways a copy comes into the output folder: an unnamed file linked in
// once complete, or (where the filesystem has no unnamed files) a hidden
// partial file renamed without replacing. Both must hold the same promises.
class TestOutputFolder : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp_;
    QString at(const QString& name) const { return tmp_->filePath(name); }

    void addWays() { QTest::addColumn<bool>("partialFiles"); }
    void chooseWay(bool partialFiles) {
        if (partialFiles) {
            fault::inject(fault::Point::UnnamedFile, 0, EOPNOTSUPP);
        }
    }

private slots:
    void init() {
        tmp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp_->isValid());
        QVERIFY(QDir().mkdir(at("out")));
        testsupport::writeFile(at("harbor0003.jpg"), QByteArray(300 * 1024, 'h'));
        testsupport::writeFile(at("mill0001.bmp"), "mill");
    }
    void cleanup() { fault::clear(); }

    void copiesAppearUnderTheirNames_data() {
        addWays();
        QTest::newRow("unnamed file") << false;
        QTest::newRow("partial file") << true;
    }
    void copiesAppearUnderTheirNames() {
        QFETCH(bool, partialFiles);
        chooseWay(partialFiles);
        OutputFolder out(at("out"));

        const platform::FileId id =
            out.copyIn(QFile::encodeName(at("harbor0003.jpg")), QStringLiteral("harbor0000.jpg"));
        out.copyIn(QFile::encodeName(at("mill0001.bmp")), QStringLiteral("mill0000.bmp"));
        out.flush();

        QCOMPARE(entries(at("out")), (QStringList{"harbor0000.jpg", "mill0000.bmp"}));
        QCOMPARE(testsupport::readFile(at("out/harbor0000.jpg")),
                 testsupport::readFile(at("harbor0003.jpg")));
        QCOMPARE(testsupport::readFile(at("out/mill0000.bmp")), QByteArray("mill"));
#ifdef Q_OS_UNIX
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(at("out/harbor0000.jpg")).constData(), &info), 0);
        QCOMPARE(id.inode, quint64(info.st_ino));
#else
        Q_UNUSED(id);
#endif
    }

    // Whatever fails, nothing of the copy is left under any name, and what
    // stood in the folder before stands unchanged.
    void aFailedCopyLeavesNothing_data() {
        addWays();
        QTest::addColumn<int>("point");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("name");  // the copy's name
        const int open = int(fault::Point::OpenSource);
        const int write = int(fault::Point::WriteCopy);
        const int place = int(fault::Point::PlaceCopy);
        for (const bool partial : {false, true}) {
            const char* way = partial ? "partial file, " : "unnamed file, ";
            QTest::addRow("%ssource vanished", way) << partial << open << ENOENT << "a0000.jpg";
            QTest::addRow("%ssource refused", way) << partial << open << EACCES << "a0000.jpg";
            QTest::addRow("%sdisk full", way) << partial << write << ENOSPC << "a0000.jpg";
            QTest::addRow("%snaming refused", way) << partial << place << EACCES << "a0000.jpg";
            QTest::addRow("%sname taken", way) << partial << -1 << 0 << "fox.jpg";
        }
    }
    void aFailedCopyLeavesNothing() {
        QFETCH(bool, partialFiles);
        QFETCH(int, point);
        QFETCH(int, error);
        QFETCH(QString, name);
        testsupport::writeFile(at("out/fox.jpg"), "the user's fox");
        chooseWay(partialFiles);
        if (point >= 0) {
            fault::inject(fault::Point(point), 1, error);
        }
        OutputFolder out(at("out"));

        const QString failure =
            failureOf([&] { out.copyIn(QFile::encodeName(at("harbor0003.jpg")), name); });

        QVERIFY2(failure.startsWith("Copy file failed: " + at("harbor0003.jpg")),
                 qPrintable(failure));
        QCOMPARE(entries(at("out")), QStringList{"fox.jpg"});
        QCOMPARE(testsupport::readFile(at("out/fox.jpg")), QByteArray("the user's fox"));
    }

    void anInterruptedCopyLeavesNothing() {
        testsupport::writeFile(at("big.jpg"), QByteArray(24 << 20, 'b'));
        const platform::InterruptScope scope;
        platform::requestInterruption(SIGINT);
        OutputFolder out(at("out"));

        const QString failure =
            failureOf([&] { out.copyIn(QFile::encodeName(at("big.jpg")), "big0000.jpg"); });

        QVERIFY2(failure.endsWith(": Interrupted"), qPrintable(failure));
        QCOMPARE(entries(at("out")), QStringList{});
    }

    // Taking a copy back removes that file only: another file that has come
    // to stand under its name stays.
    void removeTakesBackOnlyItsOwnCopy() {
        OutputFolder out(at("out"));
        const platform::FileId mine = out.copyIn(QFile::encodeName(at("mill0001.bmp")), "a.bmp");
        const platform::FileId other = out.copyIn(QFile::encodeName(at("mill0001.bmp")), "b.bmp");
        QVERIFY(QFile::remove(at("out/b.bmp")));
        testsupport::writeFile(at("out/b.bmp"), "the user's b");

        out.remove(QStringLiteral("a.bmp"), mine);
        const QString failure = failureOf([&] { out.remove(QStringLiteral("b.bmp"), other); });
        out.remove(QStringLiteral("a.bmp"), mine);  // gone already: nothing to do

#ifdef Q_OS_UNIX
        QVERIFY2(failure.contains("Another file"), qPrintable(failure));
        QCOMPARE(entries(at("out")), QStringList{"b.bmp"});
        QCOMPARE(testsupport::readFile(at("out/b.bmp")), QByteArray("the user's b"));
#else
        Q_UNUSED(failure);
#endif
    }

    void factsOfAFolder() {
        testsupport::writeFile(at("out/.hidden"), "h");
        testsupport::writeFile(at("out/harbor0000.jpg"), "h");
        QVERIFY(QDir().mkdir(at("out/sub")));

        const FolderFacts facts = platform::readFolderFacts(at("out"), true);
        QStringList names = facts.names;
        names.sort();
        QCOMPARE(names, (QStringList{".hidden", "harbor0000.jpg", "sub"}));
        QVERIFY(!facts.foldsCase);  // the test folder's filesystem tells case apart
        QVERIFY(facts.maxNameBytes >= 255);

        // An empty folder is probed with a file of its own, which goes again.
        const FolderFacts empty = platform::readFolderFacts(at("empty-made"), false);
        QCOMPARE(empty.names, QStringList{});
        QVERIFY(QDir().mkdir(at("empty")));
        QVERIFY(!platform::readFolderFacts(at("empty"), true).foldsCase);
        QCOMPARE(entries(at("empty")), QStringList{});
    }

    // A FAT stick: no unnamed files, no hard links, and letter case folded.
    void onAFatStick() {
        testsupport::FatImage fat;
        if (!fat.mounted()) {
            QSKIP(qPrintable(fat.whyNot()));
        }
        QVERIFY(platform::readFolderFacts(fat.path(), true).foldsCase);
        // A folder not made yet is probed in the nearest folder above it.
        QVERIFY(platform::readFolderFacts(fat.path() + "/shots", true).foldsCase);
        QVERIFY(!platform::readFolderFacts(fat.path() + "/shots", false).foldsCase);
        QCOMPARE(entries(fat.path()), QStringList{});

        {
            OutputFolder out(fat.path());
            out.copyIn(QFile::encodeName(at("harbor0003.jpg")), "harbor0000.jpg");
            const QString failure = failureOf(
                [&] { out.copyIn(QFile::encodeName(at("mill0001.bmp")), "HARBOR0000.JPG"); });
            QVERIFY2(!failure.isEmpty(), "a name taken in another case must be refused");
            out.flush();
        }
        QCOMPARE(entries(fat.path()), QStringList{"harbor0000.jpg"});
        QCOMPARE(testsupport::readFile(fat.path() + "/harbor0000.jpg"),
                 testsupport::readFile(at("harbor0003.jpg")));
        const FolderFacts facts = platform::readFolderFacts(fat.path(), false);
        QVERIFY(facts.foldsCase);  // told by the entry now
    }
};

SORVIND_TEST_GUILESS_MAIN(TestOutputFolder)
#include "test_outputfolder.moc"
