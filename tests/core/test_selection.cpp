/*
 * Drives core::Selection through a fake window, scripted dialogs and a recording desktop, while
 * the folders it selects are real ones in a temporary directory. Most cases are rows of a table: a
 * script of user steps runs on a new window and selection, then the folder rows, the folder list,
 * the screenshot total, the label and the message boxes are compared with the row. The total is a
 * running sum, raised by what the file list shows at each select and lowered at each remove, so
 * many expected numbers follow from the order of the steps. Separate tests cover the browser's
 * move on remove, reset, the output path prompt and large counts.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "core/Selection.h"
#include "platform/PlatformError.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/Files.h"
#include "tests/support/Mount.h"
#include "tests/support/RecordingDesktop.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"

using core::Selection;
using testsupport::FakeWindow;

namespace {

// A holds 2 .bmp + 1 .jpg, B holds 1 .bmp + 3 .jpg, C holds one file.
void makeFolders(const QTemporaryDir& tmp) {
    // A failing QVERIFY records the failure and returns from this helper alone, not from its
    // caller.
    QVERIFY(tmp.isValid());
    const QDir root(tmp.path());
    for (const char* folder : {"A", "B", "C"}) {
        QVERIFY(root.mkdir(QString::fromLatin1(folder)));
    }
    for (const char* file : {"A/a0000.bmp", "A/a0001.bmp", "A/a0002.jpg", "B/b0000.bmp",
                             "B/b0001.jpg", "B/b0002.jpg", "B/b0003.jpg", "C/c0000.jpg"}) {
        testsupport::writeFile(tmp.filePath(QString::fromLatin1(file)));
    }
}

// The label once a count has been shown. It prints zero and negative counts as they are: label(-2)
// is "# of screenshots: -2".
QString label(int count) {
    return QStringLiteral("# of screenshots: %1").arg(count);
}

}  // namespace

// Qt Test runs the private slots as tests, except init and cleanup, which it calls around each
// data row, and the slots ending in _data, which supply the rows for the slot of the same name.
class TestSelection : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // A new directory for each data row, because steps such as del, swap and touch change the
        // folders and would otherwise alter the counts of later rows.
        tmp = std::make_unique<QTemporaryDir>();
        makeFolders(*tmp);
    }
    // Destroying the QTemporaryDir deletes the folders from disk; at() must not be called after
    // this.
    void cleanup() { tmp.reset(); }

    void operations_data();
    void operations();
    void removeShowsTheRemovedFolder();
    void reset();
    void setOutputPath_data();
    void setOutputPath();
    void countsPastSixteenBits();

private:
    // In the system's form, as the browser and the selection hold folders.
    QString at(const QString& name) const { return QDir::toNativeSeparators(tmp->filePath(name)); }
    // Keeps the order of the names, since rows and DirList are compared by position; an empty list
    // stays empty.
    QStringList at(const QStringList& names) const {
        QStringList result;
        for (const QString& name : names) {
            result.append(at(name));
        }
        return result;
    }

    std::unique_ptr<QTemporaryDir> tmp;
};

// Each case is a script of user steps on a fresh window, then the state it
// leaves. Steps: go:F moves the browser to folder F, type:F writes the path box
// alone, filter:P sets the file list's pattern, sel, pick:N selects row N (-1
// none), rm, reset, del:F deletes folder F, touch:F/name adds a file,
// link:L>F makes L a symbolic link to F, bind:M>F mounts F at M too (skipped
// where mounting is not allowed), swap:F puts a new empty folder in F's place.
void TestSelection::operations_data() {
    // The values after each newRow fill these columns by position, so a column added or moved here
    // means changing every row; operations() fetches them by name.
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("rows");     // rows after the header, as folder names
    QTest::addColumn<QStringList>("dirList");  // as folder names
    QTest::addColumn<int>("shots");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("mapsEnabled");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QString>("browser");  // folder name, "" when never moved
    QTest::addColumn<int>("refusals");     // Selects refused: the folder is on the list

    // The label before anything is selected and again after a reset. It has no number, so it
    // differs from label(0), which removing the last folder leaves.
    const QString start = QStringLiteral("# of screenshots:");
    const QStringList a{"A"}, b{"B"}, none;

    QTest::newRow("empty path box changes nothing")
        << QStringList{"sel"} << none << none << 0 << start << false << 0 << "" << 0;
    QTest::newRow("one folder") << QStringList{"go:A", "sel"} << a << a << 3 << label(3) << true
                                << 0 << "A" << 0;
    // A folder on the list already, by any path, is refused: its shots would
    // be gathered twice.
    QTest::newRow("same folder twice: the second refused")
        << QStringList{"go:A", "sel", "sel"} << a << a << 3 << label(3) << true << 0 << "A" << 1;
    // A adds 3 and B adds 4, which makes 7; counting A again would give 10. The browser still
    // moves to A, as only the select is refused.
    QTest::newRow("A B A: the second A refused")
        << QStringList{"go:A", "sel", "go:B", "sel", "go:A", "sel"} << QStringList{"A", "B"}
        << QStringList{"A", "B"} << 7 << label(7) << true << 0 << "A" << 1;
    // type: leaves the browser alone, so the last browser column stays A in this case and the
    // next.
    QTest::newRow("with a separator at the end")
        << QStringList{"go:A", "sel", "type:A/", "sel"} << a << a << 3 << label(3) << true << 0
        << "A" << 1;
    QTest::newRow("through ..") << QStringList{"go:A", "sel", "type:B/../A", "sel"} << a << a << 3
                                << label(3) << true << 0 << "A" << 1;
    QTest::newRow("through a symbolic link")
        << QStringList{"link:L>A", "go:A", "sel", "go:L", "sel"} << a << a << 3 << label(3) << true
        << 0 << "L" << 1;
    // The row and the list keep the path the folder was first selected by, here L, even when it is
    // later reached by its own name.
    QTest::newRow("the link first, then the folder")
        << QStringList{"link:L>A", "go:L", "sel", "go:A", "sel"} << QStringList{"L"}
        << QStringList{"L"} << 3 << label(3) << true << 0 << "A" << 1;
    QTest::newRow("through a bind mount") << QStringList{"bind:M>A", "go:A", "sel", "go:M", "sel"}
                                          << a << a << 3 << label(3) << true << 0 << "M" << 1;
    // The new A is empty and is not the folder that was selected, yet its path is on the list, so
    // it is refused and the 3 shots of the old one stay counted.
    QTest::newRow("another folder put in its place: the same path")
        << QStringList{"go:A", "sel", "swap:A", "go:A", "sel"} << a << a << 3 << label(3) << true
        << 0 << "A" << 1;
    // With no folder on disk to identify, the refusal has to come from the path itself. The 3
    // shots are those of A, which the file list still shows.
    QTest::newRow("typed path to no folder, twice")
        << QStringList{"go:A", "type:Nowhere", "sel", "sel"} << QStringList{"Nowhere"}
        << QStringList{"Nowhere"} << 3 << label(3) << true << 0 << "A" << 1;
    // Row 0 is the header, so pick:1 is A. The total goes 3, 7, 4, 7, and A comes back after B.
    QTest::newRow("selected again once removed")
        << QStringList{"go:A", "sel", "go:B", "sel", "pick:1", "rm", "go:A", "sel"}
        << QStringList{"B", "A"} << QStringList{"B", "A"} << 7 << label(7) << true << 0 << "A" << 0;
    QTest::newRow("selected again after reset")
        << QStringList{"go:A", "sel", "reset", "go:A", "sel"} << a << a << 3 << label(3) << true
        << 0 << "A" << 0;
    // The pattern in force at each step decides the count: B adds its 1 .bmp and then takes off
    // its 3 .jpg, so 1 - 3 = -2. The total is not held at zero.
    QTest::newRow("selected under bmp, removed under jpg")
        << QStringList{"filter:*.bmp", "go:B", "sel", "filter:*.jpg", "pick:1", "rm"} << none
        << none << -2 << label(-2) << false << 0 << "B" << 0;
    // A adds 3, then holds 4 files when it is removed, so 3 - 4 = -1.
    QTest::newRow("remove counts what the folder holds now")
        << QStringList{"go:A", "sel", "touch:A/a0003.jpg", "pick:1", "rm"} << none << none << -1
        << label(-1) << false << 0 << "A" << 0;
    QTest::newRow("remove with no row selected beeps")
        << QStringList{"go:A", "sel", "pick:-1", "rm"} << a << a << 3 << label(3) << true << 1
        << "A" << 0;
    // Unlike having no row selected, the header does not beep.
    QTest::newRow("remove on the header does nothing")
        << QStringList{"go:A", "sel", "pick:0", "rm"} << a << a << 3 << label(3) << true << 0 << "A"
        << 0;
    QTest::newRow("removing one of two keeps Set mapnames")
        << QStringList{"go:A", "sel", "go:B", "sel", "pick:2", "rm"} << a << a << 3 << label(3)
        << true << 0 << "B" << 0;
    QTest::newRow("removing the last folder disables Set mapnames")
        << QStringList{"go:A", "sel", "pick:1", "rm"} << none << none << 0 << label(0) << false << 0
        << "A" << 0;
    // Only removing the last folder disables Set mapnames; a reset empties the list and leaves it
    // enabled.
    QTest::newRow("reset keeps Set mapnames enabled")
        << QStringList{"go:A", "sel", "go:B", "sel", "reset"} << none << none << 0 << start << true
        << 0 << "B" << 0;
    QTest::newRow("select after reset starts again")
        << QStringList{"go:A", "sel", "reset", "go:B", "sel"} << b << b << 4 << label(4) << true
        << 0 << "B" << 0;
    // A deleted folder has no files left to count, so its row goes while the total stays at 3 + 4
    // = 7.
    QTest::newRow("remove of a deleted folder keeps the count")
        << QStringList{"go:A", "sel", "go:B", "sel", "del:A", "pick:1", "rm"} << b << b << 7
        << label(7) << true << 0 << "B" << 0;
    QTest::newRow("remove of the last folder, deleted")
        << QStringList{"go:A", "sel", "go:B", "del:A", "pick:1", "rm"} << none << none << 3
        << label(3) << false << 0 << "B" << 0;
    // The path box may name a folder the browser never opened: the row goes in
    // with the count of the folder the file list still shows.
    QTest::newRow("typed path to no folder, selected and removed")
        << QStringList{"go:A", "type:Nowhere", "sel", "pick:1", "rm"} << none << none << 3
        << label(3) << false << 0 << "A" << 0;
}

// Plays the script step by step and checks only the state at the end, so a row that cares about a
// state in between needs a script that stops there.
void TestSelection::operations() {
    QFETCH(QStringList, script);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, dirList);
    QFETCH(int, shots);
    QFETCH(QString, label);
    QFETCH(bool, mapsEnabled);
    QFETCH(int, beeps);
    QFETCH(QString, browser);

    QFETCH(int, refusals);

    FakeWindow win;
    testsupport::RecordingDesktop desktop;
    testsupport::ScriptedDialogs dialogs;
    Selection selection;
    // Declared outside the loop so that a bind mount lasts through the later steps; it is released
    // when the function returns, before cleanup deletes the directory.
    std::vector<std::unique_ptr<testsupport::Mount>> mounts;
    for (const QString& step : script) {
        // Splits at the first colon only: "filter:*.bmp" gives filter and *.bmp, and "sel" gives
        // an empty argument.
        const QString verb = step.section(u':', 0, 0);
        const QString arg = step.section(u':', 1);
        // "L>A" gives L as the name to make and A as its target. Without a ">" the whole argument
        // lands in made and target is empty.
        const QString made = arg.section(u'>', 0, 0);
        const QString target = arg.section(u'>', 1);
        try {
            if (verb == u"go") {
                win.setBrowserPath(at(arg));
            } else if (verb == u"type") {
                // Sets the text alone; the browser and the file list stay on the old folder, whose
                // files the next sel then counts.
                win.pathBox = at(arg);
            } else if (verb == u"filter") {
                win.files().setPattern(arg);
            } else if (verb == u"link") {
                if (!testsupport::kPosix) {
                    QSKIP("QFile::link makes a shortcut on Windows, which is no link to follow");
                }
                // QFile::link takes the target first and the link's name second, the reverse of
                // the order in the step.
                QVERIFY(QFile::link(at(target), at(made)));
            } else if (verb == u"bind") {
                mounts.push_back(std::make_unique<testsupport::Mount>(
                    at(made), QStringList{"mount", "--bind", at(target), at(made)}));
                if (!mounts.back()->mounted()) {
                    QSKIP(qPrintable(mounts.back()->whyNot()));
                }
            } else if (verb == u"swap") {
                // Renamed rather than deleted: while the old folder still exists, the new one
                // cannot be given its inode, so the two are certainly different folders.
                QVERIFY(QDir().rename(at(arg), at(arg + ".old")));
                QVERIFY(QDir().mkdir(at(arg)));
            } else if (verb == u"sel") {
                selection.select(win, dialogs);
            } else if (verb == u"pick") {
                win.selectedRow = arg.toInt();
            } else if (verb == u"rm") {
                selection.remove(win, desktop);
            } else if (verb == u"reset") {
                selection.reset(win);
            } else if (verb == u"del") {
                QVERIFY(QDir(at(arg)).removeRecursively());
            } else if (verb == u"touch") {
                testsupport::writeFile(at(arg));
            } else {
                // Without this a misspelt step would be passed over, and the row might still
                // succeed.
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
            }
        } catch (const platform::PlatformError& e) {
            // Names the step that threw, which an exception leaving the test function would not
            // tell.
            QFAIL(qPrintable(step + QStringLiteral(" threw: ") + e.describe()));
        }
    }

    QCOMPARE(win.dirRows, QStringList{"Selected directories:"} + at(rows));
    QCOMPARE(selection.DirList, at(dirList));
    QCOMPARE(selection.DirCount(), dirList.size());
    QCOMPARE(selection.ShotCount, shots);
    QCOMPARE(win.shotsLabel, label);
    QCOMPARE(win.mapsEnabled, mapsEnabled);
    QCOMPARE(desktop.beeps, beeps);
    // An empty name needs its own branch, as at("") would give the temporary directory rather than
    // an empty path.
    QCOMPARE(win.browserPath(), browser.isEmpty() ? QString() : at(browser));
    // Every message box must be a refusal, so an unexpected error box fails the row too.
    QCOMPARE(dialogs.messages().size(), refusals);
    for (const auto& box : dialogs.messages()) {
        QVERIFY2(box.text.startsWith("The folder ") && box.text.contains(" is already selected"),
                 qPrintable(box.text));
        QCOMPARE(box.what, platform::BoxKind::Error);
    }
}

// Remove moves the browser to the removed folder through its change chain (so
// the path box and the stored last folder follow) and lists it afresh.
void TestSelection::removeShowsTheRemovedFolder() {
    FakeWindow win;
    testsupport::RecordingDesktop desktop;
    Selection selection;
    QStringList changes;
    win.onFolderChanged = [&](const QString& folder) { changes.append(folder); };

    testsupport::ScriptedDialogs dialogs;
    win.setBrowserPath(at("A"));
    selection.select(win, dialogs);
    win.setBrowserPath(at("B"));
    selection.select(win, dialogs);
    // The browser is put on a third folder so that remove has to move it, and the changes so far
    // are dropped so that only those made by remove are recorded.
    win.setBrowserPath(at("C"));
    changes.clear();

    win.selectedRow = 1;
    selection.remove(win, desktop);

    const QString a = at("A");
    // Exactly one change: a second notification for the same folder would fail here.
    QCOMPARE(changes, QStringList{a});
    QCOMPARE(win.browserPath(), a);
    QCOMPARE(win.pathText(), a);
    QCOMPARE(win.files().path(), a);
    QCOMPARE(win.files().entries(), (QStringList{"a0000.bmp", "a0001.bmp", "a0002.jpg"}));
    // 3 for A and 4 for B, less the 3 of A.
    QCOMPARE(selection.ShotCount, 4);
}

void TestSelection::reset() {
    FakeWindow win;
    testsupport::ScriptedDialogs dialogs;
    Selection selection;
    win.setBrowserPath(at("A"));
    selection.select(win, dialogs);
    win.setBrowserPath(at("B"));
    selection.select(win, dialogs);
    win.setBrowserPath(at("C"));
    selection.select(win, dialogs);
    // The answer has to be queued before the prompt opens, since a prompt with none queued counts
    // as a Cancel.
    dialogs.queueAnswer(QStringLiteral("/out/shots"));
    selection.setOutputPath(win, dialogs);
    // Any value but zero, so that the check after reset shows the progress was cleared.
    win.setProgressValue(42);

    selection.reset(win);

    QCOMPARE(win.dirRows, QStringList{"Selected directories:"});
    QVERIFY(selection.DirList.isEmpty());
    QCOMPARE(selection.ShotCount, 0);
    QCOMPARE(win.shotsLabel, QStringLiteral("# of screenshots:"));
    QCOMPARE(win.progressValue(), 0.0f);
    QCOMPARE(win.outPathText, QString());
    // Reset clears the path shown in the window but not the one stored in the selection.
    QCOMPARE(selection.OutputPath, QStringLiteral("/out/shots"));
    QVERIFY(win.mapsEnabled);
}

void TestSelection::setOutputPath_data() {
    QTest::addColumn<QString>("pathBox");
    QTest::addColumn<QStringList>("answers");  // none queued is a Cancel
    QTest::addColumn<QString>("defaultAnswer");
    QTest::addColumn<QString>("stored");

    // The suggested path is the path box's text with this added and nothing tidied, so "/"
    // suggests a path with two separators and an empty box suggests the tail alone.
    const QString tail = QDir::toNativeSeparators(QStringLiteral("/screenshots"));
    QTest::newRow("accepted") << "/games/shots" << QStringList{"/games/shots/screenshots"}
                              << "/games/shots" + tail << "/games/shots/screenshots";
    // The answer is stored character for character, with its spaces and its relative path.
    QTest::newRow("typed, kept as typed")
        << "/games/shots" << QStringList{"  ../out/ "} << "/games/shots" + tail << "  ../out/ ";
    QTest::newRow("at the root") << "/" << QStringList{"//screenshots"} << "/" + tail
                                 << "//screenshots";
    QTest::newRow("empty path box") << "" << QStringList{"x"} << tail << "x";
    // A Cancel stores an empty path; the earlier one is not kept.
    QTest::newRow("cancelled") << "/games/shots" << QStringList{} << "/games/shots" + tail << "";
}

void TestSelection::setOutputPath() {
    QFETCH(QString, pathBox);
    QFETCH(QStringList, answers);
    QFETCH(QString, defaultAnswer);
    QFETCH(QString, stored);

    FakeWindow win;
    testsupport::ScriptedDialogs dialogs;
    Selection selection;
    // A value already in place, so that the cancelled row proves it is overwritten.
    selection.OutputPath = QStringLiteral("/previous");
    win.pathBox = pathBox;
    for (const QString& answer : answers) {
        dialogs.queueAnswer(answer);
    }

    selection.setOutputPath(win, dialogs);

    QCOMPARE(dialogs.boxes().size(), 1);
    const auto& box = dialogs.boxes().first();
    QCOMPARE(box.kind, testsupport::ScriptedDialogs::Box::Input);
    QCOMPARE(box.text,
             QStringLiteral("Enter the directory where the renamed screenshots will be placed"));
    QCOMPARE(box.title, QStringLiteral("Enter output directory"));
    QCOMPARE(box.defaultAnswer, defaultAnswer);
    QCOMPARE(selection.OutputPath, stored);
    QCOMPARE(win.outPathText, stored);
}

// The counts are 32-bit: neither the total nor the number of folders wraps at
// 32,767.
void TestSelection::countsPastSixteenBits() {
    FakeWindow win;
    testsupport::RecordingDesktop desktop;
    testsupport::ScriptedDialogs dialogs;
    Selection selection;
    win.setBrowserPath(at("C"));  // one file
    // Just past 32,767, the largest signed 16-bit number.
    const int times = 33000;
    // A folder is selected once: the others are paths typed to no folder,
    // each counted with the file the file list still shows.
    for (int i = 0; i < times - 1; ++i) {
        // Each path is different, so none is refused as a repeat.
        win.pathBox = at("C") + QStringLiteral("/none%1").arg(i);
        selection.select(win, dialogs);
    }
    // The real folder goes in last and so takes row 33,000, the header being row 0. Removing it
    // can then count its one file, which a path to no folder could not offer.
    win.pathBox = at("C");
    selection.select(win, dialogs);
    // No box at all means that none of the 33,000 selects was refused.
    QCOMPARE(dialogs.boxes().size(), 0);
    QCOMPARE(selection.DirCount(), times);
    QCOMPARE(win.dirRowCount(), times + 1);
    QCOMPARE(selection.ShotCount, times);
    QCOMPARE(win.shotsLabel, label(times));

    win.selectedRow = times;
    selection.remove(win, desktop);
    QCOMPARE(selection.DirCount(), times - 1);
    QCOMPARE(selection.ShotCount, times - 1);

    // Set just below the limit so that one select crosses it: 32,766 + 4 for B = 32,770.
    selection.ShotCount = 32766;
    win.setBrowserPath(at("B"));
    selection.select(win, dialogs);
    QCOMPARE(selection.ShotCount, 32770);
    QCOMPARE(win.shotsLabel, label(32770));
}

SORVIND_TEST_GUILESS_MAIN(TestSelection)
#include "test_selection.moc"
