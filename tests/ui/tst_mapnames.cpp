// The map-name window and its help window, driven through the main window as
// the user reaches them: folders selected, Set mapnames, the window's buttons.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "core/HandOffFile.h"
#include "core/HandOffFolder.h"
#include "core/HandOffNames.h"
#include "core/MainWindowView.h"
#include "platform/PlatformError.h"
#include "platform/Twips.h"
#include "tests/support/Files.h"
#include "tests/support/Mount.h"
#include "tests/support/RecordingDesktop.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"
#include "tests/support/TreeSnapshot.h"
#include "tests/support/UserFolders.h"
#include "tests/support/Widgets.h"
#include "ui/FrmMapNames.h"
#include "ui/FrmVorn.h"
#include "ui/HelpWindow.h"

using platform::MessageStyle;
using testsupport::child;
using testsupport::ScriptedDialogs;
using ui::FrmMapNames;
using ui::HelpWindow;

namespace {

// The map-name window's controls, each found by its object name.
struct MapControls {
    // Looks each control up once, when the object is built. The pointers are borrowed: the window
    // owns the controls, so a MapControls must not be used after its window is deleted. A test
    // that opens the window twice therefore builds a second one.
    explicit MapControls(const QWidget* window)
        : lstMaps(child<QListWidget>(window, "lstMaps")),
          cmdAdd(child<QPushButton>(window, "cmdAdd")),
          cmdDel(child<QPushButton>(window, "cmdDel")),
          cmdFin(child<QPushButton>(window, "cmdFin")),
          lblCurrent(child<QLabel>(window, "lblCurrent")),
          cmdHelp(child<QPushButton>(window, "cmdHelp")) {}

    QListWidget* lstMaps;
    QPushButton* cmdAdd;
    QPushButton* cmdDel;
    QPushButton* cmdFin;
    QLabel* lblCurrent;
    QPushButton* cmdHelp;
};

// Copies the row texts from top to bottom. The header in row 0 is included, so every expected list
// begins with "Maps found:" and the names start at row 1.
QStringList rows(const QListWidget* list) {
    QStringList result;
    for (int i = 0; i < list->count(); ++i) {
        result.append(list->item(i)->text());
    }
    return result;
}

// The map-name window's help window, when it is open.
HelpWindow* openHelpWindow() {
    // The search goes over the application's top-level widgets because this help window has no
    // parent to look under. The visibility test passes over a closed window that still waits for
    // its deletion, and the object name tells it from the main window's help, which is the same
    // class.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* help = qobject_cast<HelpWindow*>(w);
            help && w->isVisible() && w->objectName() == QStringLiteral("frmMapHelp")) {
            return help;
        }
    }
    return nullptr;
}

}  // namespace

// Qt Test runs init before and cleanup after each test slot, and again for each row of a slot's
// _data table. No window, file or queued answer therefore carries over from one row to the next.
class TestMapNames : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scan_data();
    void scan();
    void scanNamesUnreadableFolders();
    void scanRefusesNamesThatCannotTravel();
    void scanAndAddPast16Bits();

    void add_data();
    void add();
    void deleteRows_data();
    void deleteRows();

    void finishedWritesList_data();
    void finishedWritesList();
    void secondFinishedReplacesList();
    void finishedThatCannotWrite_data();
    void finishedThatCannotWrite();
    void closeThroughFrame_data();
    void closeThroughFrame();
    void startUpFolderIsLeftAlone_data();
    void startUpFolderIsLeftAlone();

    void helpDisablesUntilClosed_data();
    void helpDisablesUntilClosed();
    void mapHelpText();
    void windowProperties();
    void keysAndFocusOfEachWindow();
    void controls_data();
    void controls();

private:
    // Selects each folder (relative to the fixture root) as the user does:
    // types it into the path box and clicks Select.
    void select(const QStringList& folders);
    // Clicks Set mapnames and returns the window it opened.
    FrmMapNames* openMapNames();

    std::unique_ptr<testsupport::TempTree> root_;             // fixture folders
    std::unique_ptr<QTemporaryDir> cwd_;                      // the start-up folder
    std::unique_ptr<QTemporaryDir> runtime_;                  // the user's runtime folder
    std::unique_ptr<testsupport::UserFoldersIn> ownFolders_;  // in runtime_
    // Read again from main_ in each init, because the folder it lies in belongs to one main
    // window.
    QString handOff_;                                         // the hand-off file in it
    QString oldCwd_;
    // Both are handed to main_ when it is built and report what it did with them. They are
    // declared before it so that, as members are destroyed in reverse order, they outlive it.
    ScriptedDialogs dialogs_;
    testsupport::RecordingDesktop desktop_;
    std::unique_ptr<ui::FrmVorn> main_;
};

void TestMapNames::init() {
    root_ = std::make_unique<testsupport::TempTree>();
    cwd_ = std::make_unique<QTemporaryDir>();
    runtime_ = std::make_unique<QTemporaryDir>();
    QVERIFY(cwd_->isValid() && runtime_->isValid());
    // Kept so that cleanup can leave cwd_ before that folder is removed.
    oldCwd_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd_->path()));
    // This has to stand before main_ is built: the hand-off folder is checked below to lie inside
    // runtime_, and the main window already has it once constructed.
    ownFolders_ = std::make_unique<testsupport::UserFoldersIn>(runtime_->path());

    // Fresh objects drop the boxes, unused answers and counts of the previous row. They are
    // assigned before main_ exists, so no window is using them meanwhile.
    dialogs_ = ScriptedDialogs();
    desktop_ = testsupport::RecordingDesktop();
    main_ = std::make_unique<ui::FrmVorn>(dialogs_, desktop_);
    // The main window's own folder in the runtime folder.
    handOff_ = main_->handOff().path();
    // Together these checks pin the path to the form <runtime>/sorvind/window-.../temp.dat. The
    // tests below read, block and delete exactly this file, so a changed layout should show up
    // here first.
    QCOMPARE(QFileInfo(handOff_).fileName(), QStringLiteral("temp.dat"));
    QCOMPARE(QFileInfo(handOff_).dir().dirName(), QFileInfo(main_->handOff().folder()).fileName());
    QVERIFY2(QFileInfo(handOff_).dir().dirName().startsWith(QStringLiteral("window-")),
             qPrintable(handOff_));
    QCOMPARE(QFileInfo(main_->handOff().folder()).path(),
             runtime_->path() + QStringLiteral("/sorvind"));
    main_->load();
    main_->show();
    dialogs_.clear();  // the first-run greeting
}

// Takes things down in the reverse of their dependence. The main window goes first, while its
// dialogs and runtime folder still exist. The process then leaves cwd_ before it is removed, since
// some systems refuse to delete a current folder, and ownFolders_ goes before the runtime_ folder
// it was given.
void TestMapNames::cleanup() {
    main_.reset();
    QDir::setCurrent(oldCwd_);
    cwd_.reset();
    ownFolders_.reset();
    runtime_.reset();
    root_.reset();
}

// A failed QCOMPARE normally returns from this helper only. The test is then marked as failed, but
// the calling slot goes on.
void TestMapNames::select(const QStringList& folders) {
    for (const QString& folder : folders) {
        const QString path = QDir(root_->path()).filePath(folder);
        child<QLineEdit>(main_.get(), "txtPath")->setText(path);
        // The browser has to follow the typed text before Select is clicked. Without this check a
        // path that was not taken over would show only later, as a wrong list of maps.
        QCOMPARE(main_->view().browserPath(), QDir::toNativeSeparators(path));
        child<QPushButton>(main_.get(), "cmdSelect")->click();
    }
}

FrmMapNames* TestMapNames::openMapNames() {
    if (!child<QPushButton>(main_.get(), "cmdMaps")->isEnabled()) {
        return nullptr;
    }
    child<QPushButton>(main_.get(), "cmdMaps")->click();
    // An earlier window closed by Finished may still wait for its deletion.
    FrmMapNames* shown = nullptr;
    // All windows of that name are looked at, not just the first, since a dying one can come
    // before the new one in the child list. Only a visible one counts.
    for (FrmMapNames* window : main_->findChildren<FrmMapNames*>(QStringLiteral("frmMapNames"))) {
        if (window->isVisible()) {
            shown = window;
        }
    }
    // The main window must be hidden while the map names are being edited, so one that is still
    // visible counts as a failed opening.
    return main_->isVisible() ? nullptr : shown;
}

void TestMapNames::scan_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<int>("filter");  // optType index clicked before selecting, -1 for none
    QTest::addColumn<QStringList>("names");

    // Select then Reset: Set mapnames stays enabled with no folder selected.
    QTest::newRow("no folder selected")
        << QStringList{"a/harbor0001.jpg"} << QStringList() << -1 << QStringList();
    // The expected name is the file name without its last 8 characters, which is four digits and a
    // dot with a three-letter extension. "harbor0001.jpg" has 14 characters and leaves the 6 of
    // "harbor"; both harbor files give the same name, so it is listed once.
    QTest::newRow("one map twice, another once")
        << QStringList{"a/harbor0001.jpg", "a/harbor0002.jpg", "a/mill0001.bmp"} << QStringList{"a"}
        << -1 << QStringList{"harbor", "mill"};
    // Folder a gives harbor. Folder b gives harbor again, which is dropped, and then mill, which
    // goes to the end.
    QTest::newRow("same map in two folders, listed where first met")
        << QStringList{"a/harbor0001.jpg", "b/harbor0001.jpg", "b/mill0001.jpg"}
        << QStringList{"a", "b"} << -1 << QStringList{"harbor", "mill"};
    QTest::newRow("names differing in case")
        << QStringList{"a/Harbor0001.jpg", "a/harbor0002.jpg"} << QStringList{"a"} << -1
        << QStringList{"Harbor", "harbor"};
    QTest::newRow("8 characters give nothing, 9 give one")
        << QStringList{"a/0001.jpg", "a/x0001.jpg"} << QStringList{"a"} << -1 << QStringList{"x"};
    // The cut goes by length and does not look for digits: "summer.jpg" has 10 characters, so the
    // first 2 remain.
    QTest::newRow("a name off the pattern")
        << QStringList{"a/summer.jpg"} << QStringList{"a"} << -1 << QStringList{"su"};
    // Type button 2 lets the .jpg through and hides the .bmp, so mill never reaches the list.
    QTest::newRow("type filter hides a map") << QStringList{"a/harbor0001.jpg", "a/mill0001.bmp"}
                                             << QStringList{"a"} << 2 << QStringList{"harbor"};
}

void TestMapNames::scan() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, selected);
    QFETCH(int, filter);
    QFETCH(QStringList, names);

    root_->makeFiles(files);
    if (filter >= 0) {
        child<QRadioButton>(main_.get(), QStringLiteral("optType%1").arg(filter))->click();
    }
    // With nothing selected from the start the button could not be reached, so a folder is
    // selected and then reset. The select call after this block gets an empty list for this row
    // and does nothing.
    if (selected.isEmpty()) {
        select({"a"});
        child<QPushButton>(main_.get(), "cmdReset")->click();
    }
    select(selected);
    FrmMapNames* window = openMapNames();
    QVERIFY(window);
    const MapControls m(window);

    QCOMPARE(rows(m.lstMaps), QStringList{"Maps found:"} + names);
    // rowCount counts the header as well, while the label counts only the names. One name thus
    // means 2 rows and "1 map".
    QCOMPARE(window->rowCount(), names.size() + 1);
    // The wording has three forms. After a scan that found nothing the text has no full stop,
    // whereas a list emptied with Delete reads "Currently 0 maps listed." with one, as deleteRows
    // expects.
    QCOMPARE(m.lblCurrent->text(),
             names.isEmpty()     ? QStringLiteral("Currently 0 maps listed")
             : names.size() == 1 ? QStringLiteral("Currently 1 map listed.")
                                 : QStringLiteral("Currently %1 maps listed.").arg(names.size()));
    QVERIFY(dialogs_.messages().isEmpty());
    if (!selected.isEmpty()) {
        // The scan walked the main window's own browser and left it there.
        const QString last =
            QDir::toNativeSeparators(QDir(root_->path()).filePath(selected.last()));
        QCOMPARE(main_->view().browserPath(), last);
        QCOMPARE(child<QLineEdit>(main_.get(), "txtPath")->text(), last);
    }
}

// The folders are removed after they were selected, so it is the scan that finds them missing. It
// must go on with the folder between them and report both losses in one message instead of one box
// per folder.
void TestMapNames::scanNamesUnreadableFolders() {
    root_->makeFiles({"gone/lost0001.jpg", "here/harbor0001.jpg", "gone2/lost0002.jpg"});
    select({"gone", "here", "gone2"});
    QVERIFY(QDir(root_->path("gone")).removeRecursively());
    QVERIFY(QDir(root_->path("gone2")).removeRecursively());

    FrmMapNames* window = openMapNames();
    QVERIFY(window);
    const MapControls m(window);
    QCOMPARE(rows(m.lstMaps), (QStringList{"Maps found:", "harbor"}));

    const QList<ScriptedDialogs::Box> messages = dialogs_.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QStringLiteral("Error!"));
    QCOMPARE(messages[0].style, MessageStyle::Exclamation);
    QVERIFY(messages[0].text.contains(QDir::toNativeSeparators(root_->path("gone"))));
    QVERIFY(messages[0].text.contains(QDir::toNativeSeparators(root_->path("gone2"))));
    // This looks for the bare letters "here" anywhere in the message. Rewording it with "there" or
    // "where" would fail the test even if the readable folder is not named.
    QVERIFY(!messages[0].text.contains(QStringLiteral("here")));
}

// File names may hold what a map list cannot: the scan lists the others and
// names the refused ones at once, before anything is handed over.
void TestMapNames::scanRefusesNamesThatCannotTravel() {
#ifdef Q_OS_WIN
    QSKIP("file names cannot hold control characters here");
#endif
    // Cutting 8 characters gives "ha\nrbor", "mi\tll" and " mill " with its blanks. The tab name
    // turns up in both folders, to show that a refused name is reported once and not once per
    // file.
    root_->makeFiles({"a/harbor0001.jpg", "a/ha\nrbor0001.jpg", "a/mi\tll0002.jpg",
                      "a/ mill 0003.jpg", "b/mi\tll0004.jpg", "b/dock0001.jpg"});
    // Compared at the end, to show that scanning and handing over the list change nothing in the
    // picture folders.
    const testsupport::TreeSnapshot sources(root_->path());
    select({"a", "b"});

    FrmMapNames* window = openMapNames();
    QVERIFY(window);
    const MapControls m(window);
    // " mill " comes before harbor because a blank sorts before letters within folder a. The
    // blanks are part of the name and are not trimmed. dock is last because folder b is scanned
    // second.
    QCOMPARE(rows(m.lstMaps), (QStringList{"Maps found:", " mill ", "harbor", "dock"}));
    QCOMPARE(m.lblCurrent->text(), QStringLiteral("Currently 3 maps listed."));

    const QList<ScriptedDialogs::Box> messages = dialogs_.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QStringLiteral("Error!"));
    QCOMPARE(messages[0].style, MessageStyle::Exclamation);
    // Each refused name once, escaped, with the reason.
    QCOMPARE(messages[0].text, QStringLiteral("These map names are not listed:\r\n") +
                                   *core::mapNameProblem(QStringLiteral("ha\nrbor")) +
                                   QStringLiteral("\r\n") +
                                   *core::mapNameProblem(QStringLiteral("mi\tll")));
    QVERIFY(messages[0].text.contains(QStringLiteral("\"ha\\nrbor\"")));

    m.cmdFin->click();
    // The file starts with the number of names, with a blank on either side of it, and then has
    // one name per line. Each line, the count's included, ends in CR LF. The header row is neither
    // counted nor written.
    QCOMPARE(testsupport::readFile(handOff_), QByteArray(" 3 \r\n mill \r\nharbor\r\ndock\r\n"));
    QCOMPARE(sources.changes(), QString());
}

// The list counted past the old 16-bit limit of 32767 rows would overflow.
void TestMapNames::scanAndAddPast16Bits() {
    // One more than 32767, the largest signed 16-bit value. With the header the list then has
    // 32769 rows.
    const int count = 32768;
#ifdef Q_OS_WIN
    // Under Wine each new file costs a reading of its whole folder (a name is
    // looked up ignoring case): the maps come from many small folders.
    const int perFolder = 512;
#else
    const int perFolder = count;
#endif
    QDir dir(root_->path());
    QStringList folders;
    for (int i = 0; i < count; ++i) {
        // Starts a new folder at each multiple of perFolder. With 512 files each that makes 64
        // folders, and with perFolder equal to count it makes a single one, at i = 0.
        if (i % perFolder == 0) {
            folders.append(QStringLiteral("many%1").arg(i / perFolder));
            QVERIFY(dir.mkdir(folders.last()));
        }
        // For i = 7 this gives "m000070001.jpg", whose map name is "m00007"; the five-digit number
        // keeps all the names different. The "0001" goes in as an argument of its own because
        // digits written straight after a place marker would be read as part of its number.
        QFile file(dir.filePath(QStringLiteral("%1/m%2%3.jpg")
                                    .arg(folders.last())
                                    .arg(i, 5, 10, QLatin1Char('0'))
                                    .arg(QStringLiteral("0001"))));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    select(folders);
    FrmMapNames* window = openMapNames();
    QVERIFY(window);
    const MapControls m(window);
    QCOMPARE(window->rowCount(), count + 1);
    QCOMPARE(m.lstMaps->count(), count + 1);
    QCOMPARE(m.lblCurrent->text(), QStringLiteral("Currently 32768 maps listed."));

    dialogs_.queueAnswer(QStringLiteral("harbor"));
    m.cmdAdd->click();
    QCOMPARE(window->rowCount(), count + 2);
    // Before the Add the rows ran from 0 to count, so the new name must be at count + 1, at the
    // end of the list.
    QCOMPARE(m.lstMaps->item(count + 1)->text(), QStringLiteral("harbor"));
    QCOMPARE(m.lblCurrent->text(), QStringLiteral("Currently 32769 maps listed."));
    QVERIFY(dialogs_.messages().isEmpty());
}

void TestMapNames::add_data() {
    QTest::addColumn<QString>("answer");
    // empty: added; "listed": already on the list; "nothing": no box, no row
    QTest::addColumn<QString>("refusal");

    // Cancel, Escape or OK on an empty box: nothing added, nothing said.
    QTest::newRow("cancel or empty") << QString() << "nothing";
    QTest::newRow("exact duplicate") << QStringLiteral("harbor") << "listed";
    // Names are compared with regard to case, as in the scan, so "Harbor" may stand beside
    // "harbor".
    QTest::newRow("other letter case") << QStringLiteral("Harbor") << "";
    // The header is not a map name, so the same text typed by the user is no duplicate of it.
    QTest::newRow("the header's text") << QStringLiteral("Maps found:") << "";
    // Blanks count as characters: three of them are a name of their own, and " harbor " differs
    // from "harbor".
    QTest::newRow("blanks only") << QStringLiteral("   ") << "";
    QTest::newRow("blanks around") << QStringLiteral(" harbor ") << "";
    // Names the hand-off file could not give back are refused at once.
    QTest::newRow("line break")
        << QStringLiteral("mi\nll")
        << "The map name \"mi\\nll\" cannot be used: it holds a line break.";
    QTest::newRow("CR LF at the end")
        << QStringLiteral("mill\r\n") << "\"mill\\r\\n\" cannot be used: it holds a line break.";
    QTest::newRow("tab") << QStringLiteral("\tmill") << "it holds a tab.";
    // 0xDC00 is the second half of a surrogate pair. Without its first half it is no character, so
    // it cannot be encoded.
    QTest::newRow("outside the encoding")
        << QStringLiteral("mill") + QChar(0xDC00) << "the system's text encoding cannot store";
}

void TestMapNames::add() {
    QFETCH(QString, answer);
    QFETCH(QString, refusal);
    const bool added = refusal.isEmpty();

    root_->makeFiles({"a/harbor0001.jpg"});
    select({"a"});
    FrmMapNames* window = openMapNames();
    QVERIFY(window);
    const MapControls m(window);

    // The answer must be queued before the click, because the input box is opened and answered
    // while the click is being handled.
    dialogs_.queueAnswer(answer);
    QTest::mouseClick(m.cmdAdd, Qt::LeftButton);

    // boxes() holds input boxes and messages together, in the order shown. The question is
    // therefore box 0, and a refusal, if there is one, is box 1.
    const QList<ScriptedDialogs::Box> boxes = dialogs_.boxes();
    QVERIFY(!boxes.isEmpty());
    QCOMPARE(boxes[0].kind, ScriptedDialogs::Box::Input);
    QCOMPARE(boxes[0].text, QStringLiteral("Enter the name of the map:"));
    QCOMPARE(boxes[0].title, QStringLiteral("Add a map"));
    QCOMPARE(boxes[0].defaultAnswer, QString());

    // The three outcomes differ in the number of boxes as well as in the rows. An empty answer and
    // an accepted name both leave just the question, and only the list tells them apart.
    if (refusal == QStringLiteral("nothing")) {
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(rows(m.lstMaps), (QStringList{"Maps found:", "harbor"}));
        QCOMPARE(window->rowCount(), 2);
    } else if (added) {
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(rows(m.lstMaps), (QStringList{"Maps found:", "harbor", answer}));
        QCOMPARE(window->rowCount(), 3);
        QCOMPARE(m.lblCurrent->text(), QStringLiteral("Currently 2 maps listed."));
    } else {
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[1].kind, ScriptedDialogs::Box::Message);
        // A duplicate is a mere notice, with title "Error" and the information style. A name that
        // cannot be stored gets "Error!" and the exclamation style. The two titles differ only in
        // the exclamation mark.
        if (refusal == QStringLiteral("listed")) {
            QCOMPARE(boxes[1].text, answer + QStringLiteral(" is already on the list."));
            QCOMPARE(boxes[1].title, QStringLiteral("Error"));
            QCOMPARE(boxes[1].style, MessageStyle::Information);
        } else {
            QVERIFY2(boxes[1].text.contains(refusal), qPrintable(boxes[1].text));
            QCOMPARE(boxes[1].title, QStringLiteral("Error!"));
            QCOMPARE(boxes[1].style, MessageStyle::Exclamation);
        }
        QCOMPARE(rows(m.lstMaps), (QStringList{"Maps found:", "harbor"}));
        QCOMPARE(window->rowCount(), 2);
        QCOMPARE(m.lblCurrent->text(), QStringLiteral("Currently 1 map listed."));
    }
}

void TestMapNames::deleteRows_data() {
    QTest::addColumn<bool>("byKey");  // the Delete key in the list, else the Delete button
    QTest::newRow("the Delete button") << false;
    QTest::newRow("the Delete key") << true;
}

void TestMapNames::deleteRows() {
    QFETCH(bool, byKey);
    root_->makeFiles({"a/harbor0001.jpg", "a/mill0001.jpg", "a/tower0001.jpg"});
    select({"a"});
    FrmMapNames* window = openMapNames();
    QVERIFY(window);
    // The Delete, Up and Down keys below are meant for a window that has the keyboard, so the test
    // waits until it is active.
    QVERIFY(QTest::qWaitForWindowActive(window));
    const MapControls m(window);
    const QStringList all{"Maps found:", "harbor", "mill", "tower"};
    // Both ways of deleting run through the same steps below, so button and key must behave alike
    // at each of them.
    const auto del = [&] {
        if (byKey) {
            QTest::keyClick(m.lstMaps, Qt::Key_Delete);
        } else {
            m.cmdDel->click();
        }
    };
    const auto selectedRow = [&] { return testsupport::selectedRow(m.lstMaps); };

    // No row selected, then the header selected: nothing changes.
    m.lstMaps->clearSelection();
    del();
    QCOMPARE(rows(m.lstMaps), all);
    // The header can be selected like any other row, so it is the deletion itself that has to
    // leave row 0 alone.
    m.lstMaps->setCurrentRow(0);
    del();
    QCOMPARE(rows(m.lstMaps), all);
    QCOMPARE(window->rowCount(), 4);
    QCOMPARE(m.lblCurrent->text(), QStringLiteral("Currently 3 maps listed."));

    m.lstMaps->setCurrentRow(1);
    del();
    QCOMPARE(rows(m.lstMaps), (QStringList{"Maps found:", "mill", "tower"}));
    QCOMPARE(window->rowCount(), 3);
    QCOMPARE(m.lblCurrent->text(), QStringLiteral("Currently 2 maps listed."));
    // Nothing is selected, so a second Delete takes nothing unasked; Down
    // goes on at the name that moved up, not back to the header.
    QCOMPARE(selectedRow(), -1);
    del();
    QCOMPARE(window->rowCount(), 3);
    QTest::keyClick(m.lstMaps, Qt::Key_Down);
    QCOMPARE(selectedRow(), 1);
    QCOMPARE(m.lstMaps->item(1)->text(), QStringLiteral("mill"));

    // The last row: Up goes to the name above it.
    m.lstMaps->setCurrentRow(2);
    del();
    QCOMPARE(rows(m.lstMaps), (QStringList{"Maps found:", "mill"}));
    QTest::keyClick(m.lstMaps, Qt::Key_Up);
    QCOMPARE(selectedRow(), 1);

    del();
    QCOMPARE(rows(m.lstMaps), QStringList{"Maps found:"});
    QCOMPARE(m.lblCurrent->text(), QStringLiteral("Currently 0 maps listed."));
    // Deleting asks for no confirmation and gives no message, not even where it has nothing to
    // delete.
    QVERIFY(dialogs_.boxes().isEmpty());

    m.cmdFin->click();
    // An empty list is still handed over, as a count line with no names after it.
    QCOMPARE(testsupport::readFile(handOff_), QByteArray(" 0 \r\n"));
}

void TestMapNames::finishedWritesList_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("one map") << QStringList{"a/harbor0001.jpg"} << QStringList()
                             << QByteArray(" 1 \r\nharbor\r\n");
    // Scanned names come first and added ones follow in the order they were typed. The count
    // covers both: 2 found and 2 added give 4.
    QTest::newRow("scan then added, blanks kept")
        << QStringList{"a/harbor0001.jpg", "a/mill0001.jpg"} << QStringList{" a b ", "Harbor"}
        << QByteArray(" 4 \r\nharbor\r\nmill\r\n a b \r\nHarbor\r\n");
    QTest::newRow("nothing found") << QStringList() << QStringList() << QByteArray(" 0 \r\n");
}

void TestMapNames::finishedWritesList() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, added);
    QFETCH(QByteArray, bytes);

    root_->makeFiles(files);
    // The "nothing found" row makes no files, so folder a would not exist and could not be
    // selected.
    QVERIFY(QDir(root_->path()).mkpath(QStringLiteral("a")));
    select({"a"});
    // Finished gets rid of the window. The QPointer turns null when that happens, where a plain
    // pointer would be left dangling.
    QPointer<FrmMapNames> window = openMapNames();
    QVERIFY(window);
    const MapControls m(window);
    for (const QString& name : added) {
        dialogs_.queueAnswer(name);
        m.cmdAdd->click();
    }
    // Rename has to wait for a map list. It is checked here as well as after the click, so that
    // the test shows Finished enabling it.
    QVERIFY(!child<QPushButton>(main_.get(), "cmdRename")->isEnabled());
    QSignalSpy finished(window.data(), &FrmMapNames::finished);
    QSignalSpy cancelled(window.data(), &FrmMapNames::cancelled);
    // Taken before the click, because the window may be gone by the time the signal's argument is
    // compared with it.
    const QStringList names = window->mapNames();

    QTest::mouseClick(m.cmdFin, Qt::LeftButton);
    // The file is read straight after the click, so it must be written while the click is handled
    // and not at some later turn of the event loop.
    QCOMPARE(testsupport::readFile(handOff_), bytes);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toStringList(), names);
    QCOMPARE(cancelled.count(), 0);
    QVERIFY(main_->isVisible());
    QVERIFY(child<QPushButton>(main_.get(), "cmdRename")->isEnabled());
    // Right after the click the window may be either hidden or already deleted. The QTRY_VERIFY
    // that follows runs the event loop until the deletion is done.
    QVERIFY(window.isNull() || !window->isVisible());
    QTRY_VERIFY(window.isNull());
    QVERIFY(dialogs_.messages().isEmpty());
}

void TestMapNames::secondFinishedReplacesList() {
    root_->makeFiles({"a/harbor0001.jpg", "a/mill0001.jpg"});
    select({"a"});
    FrmMapNames* window = openMapNames();
    QVERIFY(window);
    const MapControls m(window);
    dialogs_.queueAnswer(QStringLiteral("fort"));
    m.cmdAdd->click();
    m.cmdFin->click();
    QCOMPARE(testsupport::readFile(handOff_), QByteArray(" 3 \r\nharbor\r\nmill\r\nfort\r\n"));

    // A new opening scans afresh: the name added by hand is gone.
    window = openMapNames();
    QVERIFY(window);
    const MapControls m2(window);
    QCOMPARE(rows(m2.lstMaps), (QStringList{"Maps found:", "harbor", "mill"}));
    m2.lstMaps->setCurrentRow(2);
    m2.cmdDel->click();
    m2.cmdFin->click();
    // The new list is shorter than the old one. Its exact bytes show that nothing of the three
    // earlier names is left behind it.
    QCOMPARE(testsupport::readFile(handOff_), QByteArray(" 1 \r\nharbor\r\n"));
    QVERIFY(child<QPushButton>(main_.get(), "cmdRename")->isEnabled());
}

// Tests run as root here, so a read-only folder would not stop the write: the
// window's folder is made a full filesystem, or something that is no file of
// the list's stands in the hand-off file's place. A link is never written
// through, and goes itself; what it points to stays as it was.
void TestMapNames::finishedThatCannotWrite_data() {
    QTest::addColumn<QString>("obstacle");
    // Tells whether the hand-off path must be empty afterwards. Only the folder is expected to
    // stay; links, the pipe and an older list have to go.
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QString>("why");  // in the message; "" for the system's own words
    const QString link =
        QStringLiteral("it is a link, and the map list is never written through a link");
#ifdef Q_OS_LINUX
    QTest::newRow("disk full") << QStringLiteral("full") << true << platform::systemReason(ENOSPC);
#endif
    QTest::newRow("a folder of that name") << QStringLiteral("folder") << false << QString();
#ifdef Q_OS_UNIX
    QTest::newRow("a link to a file") << QStringLiteral("link") << true << link;
    QTest::newRow("a link to nowhere") << QStringLiteral("dangling") << true << link;
    // Following the link would fail too, with the system's message for a full disk. Expecting the
    // link's own reason shows that it is refused before anything is written through it.
    QTest::newRow("a link to a full device") << QStringLiteral("device") << true << link;
    QTest::newRow("a pipe nobody reads")
        << QStringLiteral("fifo") << true << QStringLiteral("it is not a regular file");
#endif
    // A name that reached the list without Add or the scan: the older list goes.
    QTest::newRow("a name that cannot travel") << QStringLiteral("name") << true << QString();
}

void TestMapNames::finishedThatCannotWrite() {
    QFETCH(QString, obstacle);
    QFETCH(bool, removed);
    QFETCH(QString, why);

    root_->makeFiles({"a/harbor0001.jpg"});
    select({"a"});
    QCOMPARE(main_->handOff().path(), handOff_);
    const QString target = root_->path() + QStringLiteral("/elsewhere.txt");
    // Declared outside the branch so that the mount lasts for the whole test, through the failed
    // write and the rename attempt.
    std::optional<testsupport::Mount> disk;
    if (obstacle == QStringLiteral("full")) {
        if (!testsupport::runsAsRoot()) {
            QSKIP("only root can mount a small filesystem");
        }
        const QString folder = main_->handOff().folder();
        disk.emplace(folder, QStringList{"mount", "-t", "tmpfs", "-o", "size=4k,mode=0700", "tmpfs",
                                         folder});
        QVERIFY2(disk->mounted(), qPrintable(disk->whyNot()));
        // The filesystem holds 4 KiB and the filler takes 4096 bytes, so not even the short list
        // fits.
        testsupport::writeFile(folder + QStringLiteral("/filler"), QByteArray(4096, 'x'));
    } else if (obstacle == QStringLiteral("folder")) {
        // The inner folder makes the one at the hand-off path non-empty, so it cannot be removed
        // by a plain folder removal.
        QVERIFY(QDir().mkpath(handOff_ + QStringLiteral("/keep")));
    } else if (obstacle == QStringLiteral("link")) {
        testsupport::writeFile(target, "my own notes\n");
        QVERIFY(QFile::link(target, handOff_));
    } else if (obstacle == QStringLiteral("dangling")) {
        // Nothing is written to target here, so the link points nowhere. A write through it would
        // create the file, which is checked for at the end.
        QVERIFY(QFile::link(target, handOff_));
    } else if (obstacle == QStringLiteral("device")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), handOff_));
    } else if (obstacle == QStringLiteral("fifo")) {
        if (!testsupport::kPosix) {
            QSKIP("a FIFO is POSIX's");
        }
        // Opening a pipe for writing normally blocks until someone reads it. The file's kind has
        // to be found out first, or the click on Finished would hang.
        testsupport::makeFifo(handOff_);
    } else {
        // This is the "name" case. A valid older list is put in place, so the test can show that a
        // failed hand-over does not leave it behind for the rename.
        core::writeMapList(handOff_, {"harbor"});
    }
    QPointer<FrmMapNames> window = openMapNames();
    QVERIFY(window);
    const MapControls m(window);
    if (obstacle == QStringLiteral("name")) {
        // Setting the text of the row directly goes round the checks in the scan and in Add, so
        // the name is caught only when the file is written. Row 1 is the first name; row 0 is the
        // header.
        m.lstMaps->item(1)->setText(QStringLiteral("mi\nll"));
    }
    m.cmdFin->click();

    const QList<ScriptedDialogs::Box> messages = dialogs_.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QStringLiteral("Error!"));
    if (obstacle == QStringLiteral("name")) {
        QVERIFY2(messages[0].text.contains(*core::mapNameProblem(QStringLiteral("mi\nll"))),
                 qPrintable(messages[0].text));
    }
    QVERIFY2(
        messages[0].text.contains(QDir::toNativeSeparators(QFileInfo(handOff_).absoluteFilePath())),
        qPrintable(messages[0].text));
    // A failed write ends the window just as a good one does: the main window returns and Rename
    // is enabled. The failure meets the user a second time when Rename finds no list to read.
    QVERIFY(main_->isVisible());
    QVERIFY(child<QPushButton>(main_.get(), "cmdRename")->isEnabled());
    QTRY_VERIFY(window.isNull());
    if (!why.isEmpty()) {
        QVERIFY2(messages[0].text.contains(why), qPrintable(messages[0].text));
    }
    // exists() follows links and is false for one that points nowhere, so the link itself is asked
    // for separately. Otherwise a dangling link left in place would pass as removed.
    QCOMPARE(QFileInfo::exists(handOff_) || QFileInfo(handOff_).isSymLink(), !removed);
    if (obstacle == QStringLiteral("link")) {
        QCOMPARE(testsupport::readFile(target), QByteArray("my own notes\n"));
    } else if (obstacle == QStringLiteral("dangling")) {
        QVERIFY(!QFileInfo::exists(target));
    }

    // Whatever is left, a rename run cannot take a list from it.
    dialogs_.clear();
    child<QPushButton>(main_.get(), "cmdRename")->click();
    QVERIFY(!dialogs_.messages().isEmpty());
    QVERIFY2(dialogs_.messages()[0].text.contains(QStringLiteral("could not be read")),
             qPrintable(dialogs_.messages()[0].text));
}

void TestMapNames::closeThroughFrame_data() {
    QTest::addColumn<bool>("byEscape");  // else the title bar's close box
    QTest::newRow("title bar") << false;
    QTest::newRow("Escape") << true;
}

void TestMapNames::closeThroughFrame() {
    QFETCH(bool, byEscape);
    root_->makeFiles({"a/harbor0001.jpg"});
    select({"a"});
    // The main window is hidden while this one is open, so closing it could count as closing the
    // last window, on which Qt quits an application by default. The spy is set up before the
    // opening to catch the signal at any point.
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    QPointer<FrmMapNames> window = openMapNames();
    QVERIFY(window);
    const MapControls m(window);
    QSignalSpy finished(window.data(), &FrmMapNames::finished);
    QSignalSpy cancelled(window.data(), &FrmMapNames::cancelled);

    if (byEscape) {
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(m.lstMaps, Qt::Key_Escape);
    } else {
        QVERIFY(window->close());
    }
    // Closing by the frame is a cancel: one cancelled signal, no finished, no file written, and
    // Rename stays disabled because there is no new list.
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(finished.count(), 0);
    QVERIFY(main_->isVisible());
    QVERIFY(!child<QPushButton>(main_.get(), "cmdRename")->isEnabled());
    QVERIFY(!QFileInfo::exists(handOff_));
    QTRY_VERIFY(window.isNull());
    QCOMPARE(lastClosed.count(), 0);
}

// The hand-off file lives in the runtime folder: the folder Sorvind was started
// from is never written, even when it holds a temp.dat of the user's own or
// cannot be written at all, and a whole job still runs from it.
void TestMapNames::startUpFolderIsLeftAlone_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("the user's own temp.dat there") << false;
    QTest::newRow("a read-only start-up folder") << true;
}

void TestMapNames::startUpFolderIsLeftAlone() {
    QFETCH(bool, readOnly);
    const QString startUp = cwd_->path();
    {
        // The enclosing block closes the file, and so flushes the notes to disk, before the
        // snapshot of the folder is taken.
        QFile notes(startUp + QStringLiteral("/temp.dat"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("my notes\n");
    }
    const testsupport::TreeSnapshot startUpFiles(startUp);
    root_->makeFiles({"a/harbor0001.jpg", "a/mill0001.jpg", "b/harbor0001.jpg"});
    const testsupport::TreeSnapshot sources(root_->path());

    // Tests run as root, which permissions do not stop: a read-only bind mount
    // of the folder onto itself does. The process enters it after the mount,
    // and leaves it before the mount goes.
    std::optional<testsupport::Mount> readOnlyMount;
    // Declared after readOnlyMount, so it runs before the mount is destroyed. As a guard it also
    // covers the early returns of a failed check or a skip, which would otherwise leave the
    // process inside the mounted folder.
    const auto leave = qScopeGuard([&] {
        if (readOnlyMount) {
            QDir::setCurrent(oldCwd_);
        }
    });
    if (readOnly) {
#ifdef Q_OS_LINUX
        readOnlyMount.emplace(startUp,
                              QStringList{"mount", "--bind", "-o", "ro", startUp, startUp});
        if (!readOnlyMount->mounted()) {
            QSKIP(qPrintable("no read-only bind mount here (needs root on Linux): " +
                             readOnlyMount->whyNot()));
        }
#else
        QSKIP("no read-only bind mount here (needs root on Linux)");
#endif
        // init entered this folder before the mount, and a process stays in the folder it entered.
        // Only by entering it again by its path does it get the read-only view.
        QVERIFY(QDir::setCurrent(startUp));
        // The relative name goes through the current folder, so the failed open proves that the
        // process really stands in the read-only one. Without it this row could pass while testing
        // nothing.
        QFile probe(QStringLiteral("probe"));
        QVERIFY(!probe.open(QIODevice::WriteOnly));
    }

    select({"a", "b"});
    FrmMapNames* window = openMapNames();
    QVERIFY(window);
    const MapControls m(window);
    // The scan gives harbor and mill, the harbor of folder b being a duplicate. With mill deleted,
    // the rename run must leave a/mill0001.jpg out.
    m.lstMaps->setCurrentRow(2);  // mill
    m.cmdDel->click();
    m.cmdFin->click();
    QVERIFY(dialogs_.messages().isEmpty());
    QCOMPARE(testsupport::readFile(handOff_), QByteArray(" 1 \r\nharbor\r\n"));

    const QString out = root_->path(QStringLiteral("out"));
    dialogs_.queueAnswer(out);
    child<QPushButton>(main_.get(), "cmdSetPath")->click();
    child<QPushButton>(main_.get(), "cmdRename")->click();
    QCOMPARE(dialogs_.messages().size(), 1);
    QCOMPARE(dialogs_.messages()[0].title, QStringLiteral("Operation completed!"));
    // One list entry covers the harbor files of both folders, numbered from 0000 in the order of
    // selection: a's file becomes harbor0000.jpg and b's harbor0001.jpg. The fixture files contain
    // their own relative paths, so the content shows which source each came from.
    QCOMPARE(QDir(out).entryList(QDir::Files), (QStringList{"harbor0000.jpg", "harbor0001.jpg"}));
    QCOMPARE(testsupport::readFile(out + QStringLiteral("/harbor0001.jpg")),
             QByteArray("b/harbor0001.jpg"));

    child<QPushButton>(main_.get(), "cmdExit")->click();
    QCOMPARE(desktop_.ends, 1);
    // The hand-off file does not outlast the program: Exit removes it.
    QVERIFY(!QFileInfo::exists(handOff_));
    QCOMPARE(startUpFiles.changes(), QString());
    QCOMPARE(QDir(startUp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"temp.dat"});
    // The only changes are the new folder and its two files, so the run copied the pictures and
    // left the originals where they were.
    QCOMPARE(sources.changes(),
             QStringLiteral("added out/\nadded out/harbor0000.jpg\nadded out/harbor0001.jpg"));
}

void TestMapNames::helpDisablesUntilClosed_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Back") << "Back";
    QTest::newRow("title bar") << "title bar";
    QTest::newRow("Escape") << "Escape";
}

void TestMapNames::helpDisablesUntilClosed() {
    QFETCH(QString, how);

    root_->makeFiles({"a/harbor0001.jpg"});
    select({"a"});
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    FrmMapNames* window = openMapNames();
    QVERIFY(window);
    const MapControls m(window);

    m.cmdHelp->click();
    QPointer<HelpWindow> help = openHelpWindow();
    QVERIFY(help);
    auto* cmdBack = child<QPushButton>(help, "cmdBack");
    // The help window blocks the map-name window by disabling it, so every way of closing the help
    // has to enable it again. That is why the test runs once for each of them.
    QVERIFY(!window->isEnabled());
    // Not the map-name window's child, so its disabling does not reach it.
    QVERIFY(help->parentWidget() == nullptr);
    QVERIFY(help->isEnabled() && cmdBack->isEnabled());

    // Clicks, keys and the close box of the map-name window do nothing now.
    QTest::mouseClick(m.cmdAdd, Qt::LeftButton);
    // Alt+A is the access key of Add. If it still worked, an input box would appear in the list
    // checked next.
    QTest::keyClick(window, Qt::Key_A, Qt::AltModifier);
    QVERIFY(dialogs_.boxes().isEmpty());
    // close() returns false when the window refuses. If it went through, the help would be left
    // open over a window that no longer exists.
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());

    if (how == "Back") {
        QTest::mouseClick(cmdBack, Qt::LeftButton);
    } else if (how == "Escape") {
        help->activateWindow();
        // The key goes to the widget that has the focus, and before the help is active that could
        // belong to another window.
        QTRY_COMPARE(QApplication::activeWindow(), help.data());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
        QVERIFY(help->close());
    }
    QVERIFY(window->isEnabled());
    QTRY_VERIFY(help.isNull());
    QCOMPARE(lastClosed.count(), 0);

    // It takes input again, and the help opens again with the same text.
    dialogs_.queueAnswer(QStringLiteral("mill"));
    m.cmdAdd->click();
    // Three rows: the header, the scanned harbor and the mill just added.
    QCOMPARE(window->rowCount(), 3);
    m.cmdHelp->click();
    help = openHelpWindow();
    QVERIFY(help);
    // A plain text edit gives its line breaks back as a single LF, while the help text uses CR LF,
    // so the expected text is converted first.
    QCOMPARE(child<QPlainTextEdit>(help, "txtHelp")->toPlainText(),
             ui::mapHelpText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    child<QPushButton>(help, "cmdBack")->click();
    QVERIFY(window->isEnabled());
}

void TestMapNames::mapHelpText() {
    const QString text = ui::mapHelpText();
    // A blank line, written as two CR LF pairs, separates the paragraphs. Inside a paragraph no
    // break is allowed, so that the wrapping is left to the window.
    const QStringList paragraphs = text.split(QStringLiteral("\r\n\r\n"));
    QCOMPARE(paragraphs.size(), 4);
    for (const QString& paragraph : paragraphs) {
        QVERIFY(!paragraph.isEmpty());
        QVERIFY(!paragraph.contains(u'\r') && !paragraph.contains(u'\n'));
        QVERIFY(!paragraph.startsWith(u' ') && !paragraph.endsWith(u' '));
    }
    QVERIFY(paragraphs[0].contains(QStringLiteral("harbor0010.jpg")));
    QVERIFY(paragraphs[0].contains(QStringLiteral("map harbor")));
    QVERIFY(text.endsWith(u'.'));
}

void TestMapNames::windowProperties() {
    QVERIFY(QDir(root_->path()).mkdir(QStringLiteral("a")));
    select({"a"});
    FrmMapNames* window = openMapNames();
    QVERIFY(window);
    const MapControls m(window);

    QCOMPARE(window->windowTitle(), QStringLiteral("Select map names"));
    QVERIFY(window->isWindow());
    // A twip is 1/1440 inch. At 96 dots per inch, for example, 15 twips make a pixel and the size
    // would be 312 by 271.
    const QSize client(platform::twipsToPixels(4680, window),
                       platform::twipsToPixels(4065, window));
    QCOMPARE(window->size(), client);
    // Equal minimum and maximum sizes keep the user from resizing the window, which suits controls
    // that are checked at fixed places.
    QCOMPARE(window->minimumSize(), client);
    QCOMPARE(window->maximumSize(), client);
    const Qt::WindowFlags flags = window->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);  // no taskbar button of its own
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!window->windowIcon().isNull());

    QVERIFY(m.lblCurrent->alignment() & Qt::AlignRight);
    QVERIFY(m.lblCurrent->autoFillBackground());
    QCOMPARE(m.lstMaps->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(m.lstMaps->font().pointSizeF(), 8.25);
    QCOMPARE(m.lblCurrent->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(m.lstMaps->selectionMode(), QAbstractItemView::SingleSelection);
    // Sorting would move the header away from row 0 and lose the order of scan and Add, in which
    // the names are written to the file.
    QVERIFY(!m.lstMaps->isSortingEnabled());

    // Tab order: the list, Add, Delete, Finished, Help.
    QCOMPARE(testsupport::tabChain(m.lstMaps),
             (QList<QWidget*>{m.lstMaps, m.cmdAdd, m.cmdDel, m.cmdFin, m.cmdHelp}));
}

// Every window of the main program: each access key belongs to one control,
// and the focus starts on the control a user needs first.
void TestMapNames::keysAndFocusOfEachWindow() {
    // Gives the focused widget once the window is active, or null if it does not become active in
    // time. Null matches no expected control, so a timeout fails the comparison.
    const auto focusOnShow = [](QWidget* window) {
        window->activateWindow();
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == window; })
                   ? QApplication::focusWidget()
                   : nullptr;
    };
    QCOMPARE(testsupport::accessKeyClashes(main_.get()), QStringList());
    QCOMPARE(focusOnShow(main_.get()), child<QWidget>(main_.get(), "Dir1"));

    root_->makeFiles({"a/harbor0001.jpg"});
    select({"a"});
    FrmMapNames* window = openMapNames();
    QVERIFY(window);
    const MapControls m(window);
    // The whole map is compared, so a control that gains or loses an access key fails here even
    // where it clashes with no other.
    QCOMPARE(
        testsupport::accessKeys(window),
        (QMap<QString, QString>{
            {"cmdAdd", "Alt+A"}, {"cmdDel", "Alt+D"}, {"cmdFin", "Alt+F"}, {"cmdHelp", "Alt+H"}}));
    QCOMPARE(testsupport::accessKeyClashes(window), QStringList());
    QCOMPARE(focusOnShow(window), m.lstMaps);

    m.cmdHelp->click();
    QPointer<HelpWindow> help = openHelpWindow();
    QVERIFY(help);
    QCOMPARE(testsupport::accessKeys(help), (QMap<QString, QString>{{"cmdBack", "Alt+B"}}));
    QCOMPARE(focusOnShow(help), child<QWidget>(help, "txtHelp"));
    help->close();
    QTRY_VERIFY(help.isNull());

    window->close();
    main_->show();
    child<QPushButton>(main_.get(), "cmdInstr")->click();
    // This help window is found as a child of the main window, unlike the map-name help, which has
    // no parent and is searched for among the top-level widgets.
    help = main_->findChild<HelpWindow*>(QStringLiteral("frmVornMainHelp"));
    QVERIFY(help);
    QCOMPARE(testsupport::accessKeyClashes(help), QStringList());
    QCOMPARE(focusOnShow(help), child<QWidget>(help, "txtHelp"));
    help->close();
}

void TestMapNames::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tip");

    QTest::newRow("lstMaps") << "lstMaps" << QRect(0, 120, 4695, 2820) << QString()
                             << "Listing of all mapnames in the selected directories";
    QTest::newRow("cmdAdd") << "cmdAdd" << QRect(0, 3120, 975, 375) << "&Add"
                            << "Add a map to the list";
    QTest::newRow("cmdDel") << "cmdDel" << QRect(1080, 3120, 1095, 375) << "&Delete"
                            << "Remove a map from the list";
    QTest::newRow("cmdFin") << "cmdFin" << QRect(3480, 3120, 1095, 375) << "&Finished"
                            << "When you have the list the way you want it, click here";
    // The label ends at 1920 + 2655 = 4575 twips, the same right edge as Finished at 3480 + 1095.
    // As its text is right-aligned, the two line up.
    QTest::newRow("lblCurrent") << "lblCurrent" << QRect(1920, 3720, 2655, 255)
                                << "Currently 1 map listed." << QString();
    QTest::newRow("cmdHelp") << "cmdHelp" << QRect(2280, 3120, 1095, 375) << "&Help" << QString();
}

// Each control's place and texts, with one map added by hand.
void TestMapNames::controls() {
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);
    QFETCH(QString, tip);

    QVERIFY(QDir(root_->path()).mkdir(QStringLiteral("a")));
    select({"a"});
    FrmMapNames* window = openMapNames();
    QVERIFY(window);
    dialogs_.queueAnswer(QStringLiteral("harbor"));
    // The added name brings the label to "Currently 1 map listed.", the caption its row expects.
    // The empty folder itself gives no names.
    MapControls(window).cmdAdd->click();

    auto* control = child<QWidget>(window, name);
    QCOMPARE(control->geometry(),
             platform::twipsRect(window, twips.x(), twips.y(), twips.width(), twips.height()));
    QCOMPARE(control->toolTip(), tip);
    // Only buttons and labels have a caption to compare. The list matches neither cast, so its row
    // checks just the place and the tool tip.
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->font(), window->font());
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), caption);
    }
}

SORVIND_TEST_MAIN(TestMapNames)
#include "tst_mapnames.moc"
