// The main window and its help window: layout, what the browsing controls'
// change signals set off, start-up, the type filter, the buttons, and a rename run
// that takes no input while it works.
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cerrno>
#include <csignal>
#include <memory>
#include <optional>
#include <utility>

#include <unistd.h>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "core/HandOffFile.h"
#include "core/HandOffFolder.h"
#include "core/Journal.h"
#include "platform/Drives.h"
#include "platform/FaultArming.h"
#include "platform/Twips.h"
#include "settings/SettingsStore.h"
#include "tests/settings/StoreFaults.h"
#include "tests/support/CollectionCases.h"
#include "tests/support/Files.h"
#include "tests/support/RecordingDesktop.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"
#include "tests/support/TreeSnapshot.h"
#include "tests/support/UserFolders.h"
#include "tests/support/Widgets.h"
#include "ui/DriveList.h"
#include "ui/FileListBox.h"
#include "ui/FolderBrowser.h"
#include "ui/FrmMapNames.h"
#include "ui/FrmVorn.h"
#include "ui/HelpWindow.h"
#include "ui/ProgressBar.h"
#include "version.h"

using platform::MessageStyle;
using testsupport::child;
using testsupport::ScriptedDialogs;
using ui::FrmVorn;
using ui::HelpWindow;

namespace {

// The object name of the help window that cmdInstr opens. The tests look it up by name, because
// the type alone would match another HelpWindow as well.
const QString kMainHelp = QStringLiteral("frmVornMainHelp");

// Reads the last folder from the settings store and not from the window, so a test sees what was
// really saved. After deleteSettings it reads as empty, which lets a test tell "saved again" from
// "still there from before".
QString storedLastPath() {
    return settings::getSetting(settings::kApplication, settings::kSection, settings::kLastPathKey);
}

void storeLastPath(const QString& value) {
    settings::saveSetting(settings::kApplication, settings::kSection, settings::kLastPathKey,
                          value);
}

#ifdef Q_OS_WIN
// The last folder as another program may store it, in a registry value of
// any type: "type:data", the type's number (REG_SZ 1, REG_BINARY 3,
// REG_DWORD 4, REG_MULTI_SZ 7) and its data: bytes for a binary value, a
// number, a text, or texts parted by '|'.
void storeRawLastPath(const QByteArray& raw) {
    const qsizetype colon = raw.indexOf(':');
    const DWORD type = raw.left(colon).toULong();
    const QByteArray given = raw.mid(colon + 1);
    QByteArray data;
    if (type == REG_BINARY) {
        data = given;
    } else if (type == REG_DWORD) {
        const quint32 number = given.toUInt();
        data = QByteArray(reinterpret_cast<const char*>(&number), sizeof number);
    } else {
        // Each text ends in a NUL, and a list ends in one more.
        QString texts;
        for (const QByteArray& text : given.split('|')) {
            texts += QString::fromUtf8(text) + QChar(0);
        }
        if (type == REG_MULTI_SZ) {
            texts += QChar(0);
        }
        data = QByteArray(reinterpret_cast<const char*>(texts.utf16()), texts.size() * 2);
    }
    const QString keyName =
        QStringLiteral("Software\\%1\\%2").arg(settings::kApplication, settings::kSection);
    HKEY key = nullptr;
    QCOMPARE(RegCreateKeyExW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(keyName.utf16()),
                             0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
             ERROR_SUCCESS);
    const LSTATUS written =
        RegSetValueExW(key, reinterpret_cast<const wchar_t*>(settings::kLastPathKey.utf16()), 0,
                       type, reinterpret_cast<const BYTE*>(data.constData()), DWORD(data.size()));
    RegCloseKey(key);
    QCOMPARE(written, ERROR_SUCCESS);
}
#endif

// The main window's controls that the tests drive, each found by its object
// name.
struct Controls {
    // Looks the controls up once. The pointers belong to the window, so a Controls must not be
    // used after its window has gone. A temporary one is enough where a test needs a single
    // control.
    explicit Controls(const QWidget* w)
        : cmdRename(child<QPushButton>(w, "cmdRename")),
          cmdExit(child<QPushButton>(w, "cmdExit")),
          Drive1(child<ui::DriveList>(w, "Drive1")),
          Dir1(child<ui::FolderBrowser>(w, "Dir1")),
          File1(child<ui::FileListBox>(w, "File1")),
          cmdInstr(child<QPushButton>(w, "cmdInstr")),
          cmdSelect(child<QPushButton>(w, "cmdSelect")),
          lstDirs(child<QListWidget>(w, "lstDirs")),
          txtPath(child<QLineEdit>(w, "txtPath")),
          lblPath(child<QLabel>(w, "lblPath")),
          cmdRemove(child<QPushButton>(w, "cmdRemove")),
          prbRename(child<ui::ProgressBar>(w, "prbRename")),
          cmdSetPath(child<QPushButton>(w, "cmdSetPath")),
          txtOutPath(child<QLineEdit>(w, "txtOutPath")),
          cmdMaps(child<QPushButton>(w, "cmdMaps")),
          cmdReset(child<QPushButton>(w, "cmdReset")),
          optType{child<QRadioButton>(w, "optType0"), child<QRadioButton>(w, "optType1"),
                  child<QRadioButton>(w, "optType2")} {}

    QPushButton* cmdRename;
    QPushButton* cmdExit;
    ui::DriveList* Drive1;
    ui::FolderBrowser* Dir1;
    ui::FileListBox* File1;
    QPushButton* cmdInstr;
    QPushButton* cmdSelect;
    QListWidget* lstDirs;
    QLineEdit* txtPath;
    QLabel* lblPath;
    QPushButton* cmdRemove;
    ui::ProgressBar* prbRename;
    QPushButton* cmdSetPath;
    QLineEdit* txtOutPath;
    QPushButton* cmdMaps;
    QPushButton* cmdReset;
    // The index is the number in the object name: 0 for both types, 1 for .bmp only, 2 for .jpg
    // only.
    std::array<QRadioButton*, 3> optType;
};

// A path as the window shows it, and as a user types it: cleaned, in the
// system's separators.
QString shown(const QString& path) {
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

// A folder of screenshots and other files, made for one test. Its paths are
// in the form the window shows.
struct Fixture {
    // Deleted with the fixture. The tests declare the fixture before the window, so the window is
    // destroyed first and its folders are still there while it ends.
    QTemporaryDir dir;
    QString shots;  // harbor0001.jpg harbor0002.bmp mill0003.jpg harborxjpg notes.txt
    QString other;  // empty
    QString out;    // not made yet

    Fixture() {
        shots = path(QStringLiteral("shots"));
        other = path(QStringLiteral("other"));
        out = path(QStringLiteral("out"));
        QDir().mkpath(shots);
        QDir().mkpath(other);
        for (const char* name :
             {"harbor0001.jpg", "harbor0002.bmp", "mill0003.jpg", "harborxjpg", "notes.txt"}) {
            testsupport::writeFile(shots + u'/' + QLatin1String(name), name);
        }
    }
    QString base() const { return shown(dir.path()); }
    QString path(const QString& name) const { return shown(dir.path() + u'/' + name); }
};

// A drive of the drive list that the working folder is not on, so that
// choosing it moves the browser; "" when there is none. On Linux a folder
// stands for a mounted volume's root, and joins the list; Windows names its
// drives by letter alone, so there it is another drive the system has.
QString anotherDrive(ui::DriveList* list, const QString& folder) {
#ifdef Q_OS_WIN
    Q_UNUSED(folder)
    const QString here = platform::driveOf(QDir::currentPath());
    for (const platform::Drive& drive : list->drives()) {
        if (drive.root.compare(here, Qt::CaseInsensitive) != 0) {
            return drive.root;
        }
    }
    return QString();
#else
    list->setDrives(platform::drives() << platform::Drive{folder, QString()});
    return folder;
#endif
}

// The root of a drive that cannot be opened (a stick pulled out): on Linux a
// mount point that has gone, on Windows a letter no drive has.
QString goneDrive(const Fixture& fx) {
#ifdef Q_OS_WIN
    Q_UNUSED(fx)
    for (char letter = 'Y'; letter > 'D'; --letter) {
        const QString root = QStringLiteral("%1:/").arg(QLatin1Char(letter));
        if (!QFileInfo::exists(root)) {
            return root;
        }
    }
    return QString();
#else
    return fx.path(QStringLiteral("unplugged"));
#endif
}

}  // namespace

class TestFrmVorn : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void windowProperties();
    void tabOrder();
    void accessKeys();
    void accessKeyPressesItsButton_data();
    void accessKeyPressesItsButton();
    void focusStartsInTheBrowser();
    void stateBeforeLoad();

    void firstRun();
    void restoresLastFolder();
    void restoreThatFailsFallsBackToDefaultDrive_data();
    void restoreThatFailsFallsBackToDefaultDrive();

    void browserChainRunsOncePerRealChange();
    void pathBoxMovesBrowser();
    void pathBoxIgnoresNoFolder();
    void driveChangeMovesBrowserNotTheOtherWay();
    void unavailableDriveGoesBack_data();
    void unavailableDriveGoesBack();
    void browserRowThatCannotBeOpenedIsReported();
    void highlightedFolderIsWhatSelectAdds_data();
    void highlightedFolderIsWhatSelectAdds();
    void browserMovedToItsOwnFolderDropsTheHighlight();
    void deleteKeyInSelectedFoldersRemoves();
    void selectRefusesAFolderItCannotOpen_data();
    void selectRefusesAFolderItCannotOpen();

    void typeFilter_data();
    void typeFilter();

    void exitStoresFolderAndDeletesHandOff_data();
    void exitStoresFolderAndDeletesHandOff();
    void twoWindowsKeepTheirOwnLists_data();
    void twoWindowsKeepTheirOwnLists();
    void exitKeepsLinkedStoreALink();
    void storeThatCannotBeUsedIsToldOnce_data();
    void storeThatCannotBeUsedIsToldOnce();
    void disabledWindowKeepsItsCloseBox();

    void instructionsDisableUntilBack();
    void helpClosedWithoutBackEnablesMainWindow_data();
    void helpClosedWithoutBackEnablesMainWindow();
    void helpTextFrame();

    void setMapnamesHidesMainWindow();
    void renameAsksForOutputPathWhenEmpty();
    void inputDuringRenameRunIsDropped();
    void secondGatheringAsksToNumberOn_data();
    void secondGatheringAsksToNumberOn();
    void gatheringIntoACollection_data();
    void gatheringIntoACollection();
    void flushFailureOffTheWindowsThread();
    void logoutDuringRunTakesCopiesBackAndEnds();
    void stopAskedDuringRun_data();
    void stopAskedDuringRun();
    void ctrlZTakesBackTheLastGathering_data();
    void ctrlZTakesBackTheLastGathering();
    void ctrlZInATextBox_data();
    void ctrlZInATextBox();
    void ctrlZWithNothingToTakeBack();
    void ctrlGGathersAgain_data();
    void ctrlGGathersAgain();

private:
    std::unique_ptr<FrmVorn> makeWindow();

    QTemporaryDir work_;  // the working folder of every test
    QString cwd_;
    QString startCwd_;                        // the working folder before
    std::unique_ptr<QTemporaryDir> runtime_;  // the user's runtime folder, one per test
    // The digests and the journals of each test's gatherings apart from the
    // others', in runtime_ too.
    std::unique_ptr<testsupport::UserFoldersIn> ownFolders_;
    // The window works on this very object: the tests read boxes that were recorded after the
    // window was built. It therefore has to outlive the window, which is a local of the test;
    // init() replaces it only after that local has gone.
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<testsupport::RecordingDesktop> desktop_;
};

void TestFrmVorn::initTestCase() {
    QVERIFY(work_.isValid());
    cwd_ = shown(work_.path());
    startCwd_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd_));
}

// Windows removes no folder that is a process's working folder.
void TestFrmVorn::cleanupTestCase() {
    QDir::setCurrent(startCwd_);
}

void TestFrmVorn::init() {
    settings::deleteSettings(settings::kApplication);
    QVERIFY(QDir::setCurrent(cwd_));
    runtime_ = std::make_unique<QTemporaryDir>();
    QVERIFY(runtime_->isValid());
    ownFolders_ = std::make_unique<testsupport::UserFoldersIn>(runtime_->path());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    desktop_ = std::make_unique<testsupport::RecordingDesktop>();
}

void TestFrmVorn::cleanup() {
    ownFolders_.reset();
    runtime_.reset();
}

// The window comes back neither loaded nor shown, so a test can look at the state before load() or
// prepare the store first.
std::unique_ptr<FrmVorn> TestFrmVorn::makeWindow() {
    return std::make_unique<FrmVorn>(*dialogs_, *desktop_);
}

// One row per control, with its rectangle as left, top, width and height in twips. controls()
// converts it at the window's own resolution, so the table holds at other resolutions too.
void TestFrmVorn::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("tip");
    const QString browse = "Browse to the directories where your screenshots are stored";
    // The name is used twice: as the row's label in the test output and as the object name by
    // which the control is found.
    auto row = [](const char* name, const char* kind, const char* caption, QRect r, bool enabled,
                  const QString& tip) {
        QTest::newRow(name) << name << kind << caption << r << enabled << tip;
    };
    // Rename and Set mapnames are the two controls that start disabled. Select enables Set
    // mapnames once a folder with shots is on the list, and Finished in the map-name window
    // enables Rename.
    row("cmdRename", "QPushButton", "&Rename", {4680, 2880, 1215, 375}, false,
        "Start the renaming and copying of files");
    row("cmdExit", "QPushButton", "E&xit", {8520, 2880, 1335, 375}, true, "");
    row("Drive1", "ui::DriveList", "", {0, 120, 1935, 315}, true, browse);
    row("Dir1", "ui::FolderBrowser", "", {2040, 120, 2535, 1890}, true, browse);
    row("File1", "ui::FileListBox", "", {0, 600, 1935, 2175}, true, browse);
    row("cmdInstr", "QPushButton", "&Instructions", {7200, 2880, 1215, 375}, true,
        "Display instructions");
    row("cmdSelect", "QPushButton", "&Select", {5880, 2880, 1215, 375}, true,
        "When you have browsed to a directory with screenshots in it, click this button to add "
        "it to the list");
    row("lstDirs", "QListWidget", "", {4680, 120, 5175, 1455}, true,
        "The list of directories that contain your screenshots");
    row("txtPath", "QLineEdit", "", {600, 2880, 3975, 375}, true, "Current path");
    // The label starts left of the client area and ends at -120 + 615 = 495 twips, before the path
    // box at 600. Its text is aligned to the right, so the part cut off is blank.
    row("lblPath", "QLabel", "Path:", {-120, 2880, 615, 255}, true, "");
    row("lblNumberShots", "QLabel", "# of screenshots:", {4680, 1560, 2055, 255}, true, "");
    row("cmdRemove", "QPushButton", "R&emove", {5880, 1920, 1215, 375}, true,
        "Remove selected directory in list");
    row("prbRename", "ui::ProgressBar", "", {120, 3360, 9735, 255}, true, "");
    row("cmdSetPath", "QPushButton", "Set &output path", {8400, 2400, 1575, 375}, true,
        "Specify the path where the output files will be placed");
    row("lblOutPath", "QLabel", "Output directory:", {4560, 2400, 1575, 255}, true, "");
    row("txtOutPath", "QLineEdit", "", {6120, 2400, 2175, 285}, true,
        "The directory where the renamed files will be placed");
    row("cmdMaps", "QPushButton", "Set &mapnames", {8520, 1920, 1455, 375}, false,
        "Select the names of the maps you want renamed");
    row("optType0", "QRadioButton", ".bmp and .jpg files", {2040, 2040, 1935, 255}, true, "");
    row("optType1", "QRadioButton", ".bmp files only", {2040, 2280, 1575, 255}, true, "");
    row("optType2", "QRadioButton", ".jpg files only", {2040, 2520, 1455, 255}, true, "");
    row("cmdReset", "QPushButton", "Rese&t", {7200, 1920, 1215, 375}, true,
        "Clear selected directories and output path");
}

void TestFrmVorn::controls() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);
    QFETCH(bool, enabled);
    QFETCH(QString, tip);
    const auto w = makeWindow();
    auto* control = w->findChild<QWidget*>(name);
    QVERIFY(control);
    // inherits() compares class names as text, so the rows have to give the namespace as well. A
    // subclass of the named type would pass too.
    QVERIFY(control->inherits(kind.toLatin1()));
    // The control must be a direct child, since geometry() is relative to the parent: a frame in
    // between would shift the rectangle checked next.
    QCOMPARE(control->parentWidget(), w.get());
    QCOMPARE(control->geometry(),
             platform::twipsRect(w.get(), twips.x(), twips.y(), twips.width(), twips.height()));
    QCOMPARE(control->isEnabled(), enabled);
    QCOMPARE(control->toolTip(), tip);
    // Only buttons and labels have a caption to compare. For the other controls the caption column
    // stays empty and is not looked at.
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QCOMPARE(button->text(), caption);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), caption);
    }
    // The progress bar is the one control in the table that does not carry the window's font.
    if (name == "prbRename") {
        QVERIFY(control->font().family() != "Verdana");
    } else {
        QCOMPARE(control->font().family(), QStringLiteral("Verdana"));
        // 8.25 points are 11 pixels at 96 dpi (8.25 * 96 / 72), a size that a whole number of
        // points would miss.
        QCOMPARE(control->font().pointSizeF(), 8.25);
        QCOMPARE(control->font().weight(), QFont::Normal);
        QVERIFY(!control->font().italic());
    }
}

void TestFrmVorn::windowProperties() {
    const auto w = makeWindow();
    const Controls c(w.get());
    QCOMPARE(w->windowTitle(), QStringLiteral("Sorvind"));
    // 9990 by 3720 twips are 666 by 248 pixels at 96 dpi.
    QCOMPARE(w->size(),
             QSize(platform::twipsToPixels(9990, w.get()), platform::twipsToPixels(3720, w.get())));
    // Equal limits are what keep the user from resizing the window; its controls have fixed places
    // and would not follow.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!w->windowIcon().isNull());
    // alignment() also carries a vertical flag, so the mask leaves just the horizontal part for
    // the comparison.
    QCOMPARE(c.lblPath->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QVERIFY(!c.lblPath->autoFillBackground());
    QVERIFY(c.txtOutPath->isReadOnly());
    QCOMPARE(c.optType[0]->objectName(), QStringLiteral("optType0"));
}

void TestFrmVorn::tabOrder() {
    const auto w = makeWindow();
    const Controls c(w.get());
    // The chain starts at cmdRename and has the order of the table in controls_data, without the
    // labels and the progress bar, which take no focus.
    const QStringList expected = {"cmdRename",  "cmdExit",    "Drive1",  "Dir1",     "File1",
                                  "cmdInstr",   "cmdSelect",  "lstDirs", "txtPath",  "cmdRemove",
                                  "cmdSetPath", "txtOutPath", "cmdMaps", "optType0", "optType1",
                                  "optType2",   "cmdReset"};
    QCOMPARE(testsupport::objectNames(testsupport::tabChain(c.cmdRename)), expected);
}

void TestFrmVorn::accessKeys() {
    const auto w = makeWindow();
    const QMap<QString, QString> expected{
        {"cmdRename", "Alt+R"}, {"cmdExit", "Alt+X"},   {"cmdInstr", "Alt+I"},
        {"cmdSelect", "Alt+S"}, {"cmdRemove", "Alt+E"}, {"cmdSetPath", "Alt+O"},
        {"cmdMaps", "Alt+M"},   {"cmdReset", "Alt+T"},
    };
    QCOMPARE(testsupport::accessKeys(w.get()), expected);
    // Two buttons with the same access key would make it ambiguous, and Qt then only moves the
    // focus to one of them instead of clicking it.
    QCOMPARE(testsupport::accessKeyClashes(w.get()), QStringList());
    // The main help window is a window of its own, with keys of its own.
    w->show();
    Controls(w.get()).cmdInstr->click();
    auto* help = w->findChild<HelpWindow*>(kMainHelp);
    QVERIFY(help);
    QCOMPARE(testsupport::accessKeys(help), (QMap<QString, QString>{{"cmdBack", "Alt+B"}}));
    help->close();
}

// The keys that used to be shared act on the one button each names.
void TestFrmVorn::accessKeyPressesItsButton_data() {
    QTest::addColumn<int>("key");
    // Names the expected outcome. The test branches on it, both to prepare the window and to
    // decide what to wait for.
    QTest::addColumn<QString>("done");
    QTest::newRow("Alt+M: Set mapnames") << int(Qt::Key_M) << "map names";
    QTest::newRow("Alt+E: Remove") << int(Qt::Key_E) << "removed";
    QTest::newRow("Alt+T: Reset") << int(Qt::Key_T) << "reset";
    QTest::newRow("Alt+S: Select") << int(Qt::Key_S) << "selected";
}

void TestFrmVorn::accessKeyPressesItsButton() {
    QFETCH(int, key);
    QFETCH(QString, done);
    Fixture fx;
    const auto w = makeWindow();
    const Controls c(w.get());
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    c.Dir1->setPath(fx.shots);
    c.cmdSelect->click();
    // Row 0 is the heading "Selected directories:", so row 1 is the folder just selected. Remove
    // acts on the chosen row, so one has to be chosen first.
    c.lstDirs->setCurrentRow(1);
    // Taken before the key press. Adding the empty folder must put a row on the list and leave
    // this count as it is.
    const int shots = w->selection().ShotCount;
    if (done == "selected") {
        c.Dir1->setPath(fx.other);  // a folder selected once is refused a second time
    }

    // A button pressed by its access key clicks once its press has been shown.
    QTest::keyClick(w.get(), Qt::Key(key), Qt::AltModifier);

    if (done == "map names") {
        // The delayed click needs the event loop, so the outcome is waited for with the QTRY
        // forms; a plain check would look too early.
        QTRY_VERIFY(!w->isVisible());
        auto* maps = w->findChild<ui::FrmMapNames*>();
        QVERIFY(maps && maps->isVisible());
        // The map window is a child of the main window. A QObject that is deleted takes itself off
        // its parent's list, so it is not deleted a second time when the main window goes.
        delete maps;
    } else if (done == "removed" || done == "reset") {
        // Remove and Reset both leave just the heading row and no shots. What tells them apart is
        // Set mapnames, which Remove disables when the last folder goes.
        QTRY_COMPARE(c.lstDirs->count(), 1);
        QCOMPARE(w->selection().ShotCount, 0);
        QCOMPARE(w->selection().DirCount(), 0);
        QCOMPARE(c.cmdMaps->isEnabled(), done == "reset");  // Reset leaves it as it is
    } else {
        QTRY_COMPARE(c.lstDirs->count(), 3);
        QCOMPARE(c.lstDirs->item(2)->text(), fx.other);
        QCOMPARE(w->selection().ShotCount, shots);  // the other folder holds none
    }
    QVERIFY(dialogs_->boxes().isEmpty());
}

void TestFrmVorn::focusStartsInTheBrowser() {
    const auto w = makeWindow();
    w->load();
    w->show();
    // focusWidget() names a widget only while its window is active, so the test has to wait for
    // the activation.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QCOMPARE(QApplication::focusWidget(), Controls(w.get()).Dir1);
}

void TestFrmVorn::stateBeforeLoad() {
    const auto w = makeWindow();
    const Controls c(w.get());
    // The constructor's pattern is "*.jpg"; load() widens it to "*.bmp;*.jpg". Tests that skip
    // load() therefore count fewer files in the same folder.
    QCOMPARE(c.File1->pattern(), QStringLiteral("*.jpg"));
    QCOMPARE(c.Dir1->path(), cwd_);
    QCOMPARE(c.File1->path(), cwd_);
    // The path box is filled when the browser moves. The browser already shows its first folder
    // here, but has not moved yet.
    QVERIFY(c.txtPath->text().isEmpty());
    QCOMPARE(c.lstDirs->count(), 1);
    QCOMPARE(c.lstDirs->item(0)->text(), QStringLiteral("Selected directories:"));
    QVERIFY(c.optType[0]->isChecked());
    QCOMPARE(c.prbRename->Value(), 0.0f);
    QCOMPARE(c.prbRename->Max(), 100.0f);
    QVERIFY(storedLastPath().isEmpty());  // building the window stores nothing
}

void TestFrmVorn::firstRun() {
    Fixture fx;
    const auto w = makeWindow();
    const Controls c(w.get());
    // The drive list shows another drive, so that the start-up must change it.
    c.Drive1->setDrives(platform::drives() << platform::Drive{fx.shots, "Shots"});
    // This also moves the browser, and its change stores a last folder. The store is emptied on
    // the next line, or load() would not take this for a first run.
    c.Drive1->setDrive(fx.shots);
    settings::deleteSettings(settings::kApplication);
    dialogs_->clear();

    QString driveDuringBox;
    bool visibleDuringBox = true;
    // The handler runs while the box is open. Once load() has returned, nobody could tell whether
    // the drive was set before or after the box.
    dialogs_->onShow = [&](const ScriptedDialogs::Box&) {
        driveDuringBox = c.Drive1->drive();
        visibleDuringBox = w->isVisible();
    };
    w->load();

    QCOMPARE(dialogs_->boxes().size(), 1);
    const ScriptedDialogs::Box box = dialogs_->boxes().first();
    QCOMPARE(box.kind, ScriptedDialogs::Box::Message);
    QCOMPARE(box.text, QStringLiteral("This is the first time this program has been run. Before "
                                      "you try to\rrename any files, it is recommended to read "
                                      "the instructions provided."));
    QCOMPARE(box.title, QStringLiteral("First Run"));
    QCOMPARE(box.style, MessageStyle::Information);
    QCOMPARE(driveDuringBox, platform::defaultDrive());
    QVERIFY(!visibleDuringBox);  // shown from load(), before the window
    QCOMPARE(c.Drive1->drive(), platform::defaultDrive());
    QCOMPARE(c.File1->pattern(), QStringLiteral("*.bmp;*.jpg"));
    QCOMPARE(c.prbRename->Value(), 0.0f);
}

void TestFrmVorn::restoresLastFolder() {
    Fixture fx;
    const auto w = makeWindow();
    const Controls c(w.get());
    const QString other = anotherDrive(c.Drive1, fx.other);
    if (other.isEmpty()) {
        QSKIP("no drive here but the working folder's");
    }
    c.Drive1->setDrive(other);
    dialogs_->clear();
    // Stored as typed once; the browser's form is stored back.
    storeLastPath(fx.shots + QDir::separator());
    QSignalSpy moves(c.Dir1, &ui::FolderBrowser::pathChanged);

    w->load();

    QVERIFY(dialogs_->boxes().isEmpty());
    QCOMPARE(c.Drive1->drive(), platform::driveOf(fx.shots));
    // The drive change first shows the drive's current folder, then the
    // folder itself is restored.
    QCOMPARE(moves.count(), 2);
    QCOMPARE(moves.at(0).at(0).toString(),
             shown(platform::currentFolderOfDrive(c.Drive1->drive())));
    QCOMPARE(moves.at(1).at(0).toString(), fx.shots);
    QCOMPARE(c.Dir1->path(), fx.shots);
    QCOMPARE(c.txtPath->text(), fx.shots);
    QCOMPARE(c.File1->path(), fx.shots);
    QCOMPARE(storedLastPath(), fx.shots);
    // The start-up pattern: no name without a dot before jpg.
    QCOMPARE(c.File1->entries(), (QStringList{"harbor0001.jpg", "harbor0002.bmp", "mill0003.jpg"}));
}

// Whatever the store holds that is no usable folder, the start-up falls back
// to the default drive without a box; a value that reads as empty is a first run.
void TestFrmVorn::restoreThatFailsFallsBackToDefaultDrive_data() {
    QTest::addColumn<QString>("stored");   // "fixture/" is the fixture's folder
    QTest::addColumn<QByteArray>("file");  // else the settings file's bytes as written by hand
    QTest::addColumn<bool>("greeting");

    QTest::newRow("folder gone") << "fixture/gone/deeper" << QByteArray() << false;
    QTest::newRow("a file") << "fixture/shots/notes.txt" << QByteArray() << false;
    QTest::newRow("a file, with a separator after it")
        << "fixture/shots/notes.txt/" << QByteArray() << false;
    QTest::newRow("relative") << "shots" << QByteArray() << false;
    QTest::newRow("blanks only") << "   " << QByteArray() << false;
    QTest::newRow("control characters and NUL")
        << QString("/tmp/\x01\x1b[2J") + QChar(0) + "\n\r\t" << QByteArray() << false;
    QTest::newRow("lone surrogates")
        << QString("/") + QChar(0xD800) + QChar(0xDFFF) << QByteArray() << false;
    QTest::newRow("very long") << "/" + QString(1 << 20, u'x') << QByteArray() << false;
    QTest::newRow("very deep") << QString("/d").repeated(100000) << QByteArray() << false;
#ifdef Q_OS_WIN
    // The value as another program may leave it in the registry, "type:data"
    // (see storeRawLastPath).
    QTest::newRow("a binary value") << QString() << QByteArray("3:\x01\0\xff\xd8", 6) << false;
    QTest::newRow("a number") << QString() << QByteArray("4:7") << false;
    QTest::newRow("a list") << QString() << QByteArray("7:C:\\a|C:\\b") << false;
    QTest::newRow("a byte array") << QString() << QByteArray("1:@ByteArray(\\xff/x)") << false;
    QTest::newRow("a rectangle, read as no text")
        << QString() << QByteArray("1:@Rect(1 2 3 4)") << true;
#else
    QTest::newRow("invalid UTF-8 in the file")
        << QString() << QByteArray("[Data]\nLastPath=/tmp/\xff\xfe\xc3\n") << false;
    QTest::newRow("binary garbage in the file")
        << QString() << QByteArrayLiteral("[Data]\nLastPath=\x00\x01\xff\x80\x7f") << false;
    QTest::newRow("a byte array") << QString()
                                  << QByteArray("[Data]\nLastPath=@ByteArray(\\xff\\0/x)\n")
                                  << false;
    QTest::newRow("a list") << QString() << QByteArray("[Data]\nLastPath=/a, /b\n") << false;
    QTest::newRow("a rectangle, read as no text")
        << QString() << QByteArray("[Data]\nLastPath=@Rect(1 2 3 4)\n") << true;
#endif
}

void TestFrmVorn::restoreThatFailsFallsBackToDefaultDrive() {
    QFETCH(QString, stored);
    QFETCH(QByteArray, file);
    QFETCH(bool, greeting);
    Fixture fx;
    stored.replace(QStringLiteral("fixture/"), fx.base() + u'/');
    const auto w = makeWindow();
    const Controls c(w.get());
    const QString other = anotherDrive(c.Drive1, fx.other);
    if (other.isEmpty()) {
        QSKIP("no drive here but the working folder's");
    }
    c.Drive1->setDrive(other);
    c.prbRename->setValue(5);
    dialogs_->clear();
    if (file.isNull()) {
        storeLastPath(stored);
    } else {
#ifdef Q_OS_WIN
        storeRawLastPath(file);
#else
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Vantrel.conf";
        QFile out(config);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(file), file.size());
#endif
    }
    const testsupport::TreeSnapshot before(fx.base());

    w->load();

    QCOMPARE(dialogs_->boxes().size(), greeting ? 1 : 0);
    if (greeting) {
        QCOMPARE(dialogs_->boxes().first().title, QStringLiteral("First Run"));
    }
    QCOMPARE(c.Drive1->drive(), platform::defaultDrive());
    QVERIFY(!stored.isEmpty() || c.Dir1->path() != stored);
    QCOMPARE(before.changes(), QString());
    QCOMPARE(c.prbRename->Value(), 0.0f);
    QCOMPARE(c.File1->pattern(), QStringLiteral("*.bmp;*.jpg"));
    // The folder that failed is no longer stored once the browser has moved.
    QCOMPARE(storedLastPath(), c.Dir1->path());
}

// The controls form a loop: a move of the browser sets the file list, the path box and the stored
// folder, and a new text in the path box moves the browser. The loop ends because the browser
// raises nothing for the folder it already shows. The counts below pin that down.
void TestFrmVorn::browserChainRunsOncePerRealChange() {
    Fixture fx;
    const auto w = makeWindow();
    const Controls c(w.get());
    QSignalSpy dirChanges(c.Dir1, &ui::FolderBrowser::pathChanged);
    QSignalSpy textChanges(c.txtPath, &QLineEdit::textChanged);
    QSignalSpy driveChanges(c.Drive1, &ui::DriveList::driveChanged);
    const QString drive = c.Drive1->drive();

    c.Dir1->setPath(fx.shots);
    QCOMPARE(dirChanges.count(), 1);
    // The browser wrote its folder into the path box once, and the path box's write back to the
    // browser found the folder in place.
    QCOMPARE(textChanges.count(), 1);
    QCOMPARE(c.File1->path(), fx.shots);
    // harbor0001.jpg and mill0003.jpg match; the .bmp file does not, and harborxjpg has no dot.
    QCOMPARE(c.File1->count(), 2);  // *.jpg before load()
    QCOMPARE(c.txtPath->text(), fx.shots);
    QCOMPARE(storedLastPath(), fx.shots);

    // The same folder again: nothing runs.
    settings::deleteSettings(settings::kApplication);
    c.Dir1->setPath(fx.shots);
    QCOMPARE(dirChanges.count(), 1);
    QCOMPARE(textChanges.count(), 1);
    // The store was emptied before the repeated write, so a needless save would show here.
    QVERIFY(storedLastPath().isEmpty());

    // Written through the path box: the browser's write back finds the text in place.
    c.txtPath->setText(fx.other);
    QCOMPARE(dirChanges.count(), 2);
    QCOMPARE(textChanges.count(), 2);
    QCOMPARE(c.Dir1->path(), fx.other);
    QCOMPARE(c.File1->count(), 0);
    QCOMPARE(storedLastPath(), fx.other);

    // A text that is not the browser's form is replaced by it.
    c.txtPath->setText(fx.shots + QStringLiteral("/"));
    QCOMPARE(dirChanges.count(), 3);
    // Two more changes of text: the typed form with its trailing slash, and then the browser's
    // form without it.
    QCOMPARE(textChanges.count(), 4);
    QCOMPARE(c.txtPath->text(), fx.shots);

    QCOMPARE(driveChanges.count(), 0);  // nothing moves the drive list to follow
    QCOMPARE(c.Drive1->drive(), drive);
    QVERIFY(dialogs_->boxes().isEmpty());
}

void TestFrmVorn::pathBoxMovesBrowser() {
    Fixture fx;
    const auto w = makeWindow();
    const Controls c(w.get());
    w->load();
    dialogs_->clear();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    c.txtPath->selectAll();
    QTest::keyClick(c.txtPath, Qt::Key_Delete);
    // The path goes in one character at a time, so the box holds each of its beginnings in turn.
    // One that names a folder, such as "/", may move the browser; the others have to be passed
    // over without a box, or the user could not type a path at all.
    QTest::keyClicks(c.txtPath, fx.shots);
    QCOMPARE(c.Dir1->path(), fx.shots);
    QCOMPARE(c.txtPath->text(), fx.shots);
    QCOMPARE(c.File1->path(), fx.shots);
    // Three, because load() has widened the pattern to both types: two .jpg files and one .bmp
    // file. The name without a dot is still left out.
    QCOMPARE(c.File1->count(), 3);
    QCOMPARE(storedLastPath(), fx.shots);
    QVERIFY(dialogs_->boxes().isEmpty());
}

void TestFrmVorn::pathBoxIgnoresNoFolder() {
    Fixture fx;
    const auto w = makeWindow();
    const Controls c(w.get());
    c.Dir1->setPath(fx.shots);
    QSignalSpy dirChanges(c.Dir1, &ui::FolderBrowser::pathChanged);
    // A missing folder, a file and an empty text. The text stays as entered, so that the user can
    // go on typing, while the browser and the file list keep the last folder that worked.
    for (const QString& text : {fx.path("missing"), fx.shots + "/notes.txt", QString()}) {
        c.txtPath->setText(text);
        QCOMPARE(c.txtPath->text(), text);
        QCOMPARE(c.Dir1->path(), fx.shots);
    }
    QCOMPARE(dirChanges.count(), 0);
    QCOMPARE(c.File1->path(), fx.shots);
    QVERIFY(dialogs_->boxes().isEmpty());
}

void TestFrmVorn::driveChangeMovesBrowserNotTheOtherWay() {
    Fixture fx;
    const auto w = makeWindow();
    const Controls c(w.get());
    const QString drive = anotherDrive(c.Drive1, fx.shots);
    if (drive.isEmpty()) {
        QSKIP("no drive here but the working folder's");
    }
    QSignalSpy dirChanges(c.Dir1, &ui::FolderBrowser::pathChanged);
    QSignalSpy driveChanges(c.Drive1, &ui::DriveList::driveChanged);

    c.Drive1->setDrive(drive);
    QCOMPARE(driveChanges.count(), 1);
    QCOMPARE(dirChanges.count(), 1);
    QCOMPARE(c.Dir1->path(), shown(platform::currentFolderOfDrive(drive)));
    QCOMPARE(c.txtPath->text(), c.Dir1->path());
    QCOMPARE(storedLastPath(), c.Dir1->path());

    c.Drive1->setDrive(drive);  // unchanged
    QCOMPARE(driveChanges.count(), 1);
    QCOMPARE(dirChanges.count(), 1);

    c.Dir1->setPath(fx.other);
    QCOMPARE(c.Drive1->drive(), drive);
    QCOMPARE(driveChanges.count(), 1);
    QVERIFY(dialogs_->boxes().isEmpty());
}

void TestFrmVorn::unavailableDriveGoesBack_data() {
    QTest::addColumn<bool>("lastPathStored");
    QTest::newRow("to the drive of the last folder") << true;
    QTest::newRow("no last folder: to the default drive") << false;
}

void TestFrmVorn::unavailableDriveGoesBack() {
    QFETCH(bool, lastPathStored);
    Fixture fx;
    const QString gone = goneDrive(fx);
    if (gone.isEmpty()) {
        QSKIP("every drive letter is taken here");
    }
    const auto w = makeWindow();
    const Controls c(w.get());
    const QString other = anotherDrive(c.Drive1, fx.other);
    if (other.isEmpty()) {
        QSKIP("no drive here but the working folder's");
    }
    c.Drive1->setDrives(QList(c.Drive1->drives()) << platform::Drive{gone, "Stick"});
    c.Drive1->setDrive(other);
    c.Dir1->setPath(fx.shots);
    if (!lastPathStored) {
        settings::deleteSettings(settings::kApplication);
    }
    dialogs_->clear();
    const QString back = lastPathStored ? platform::driveOf(fx.shots) : platform::defaultDrive();

    c.Drive1->setDrive(gone);

    QCOMPARE(dialogs_->boxes().size(), 1);
    const ScriptedDialogs::Box box = dialogs_->boxes().first();
    QCOMPARE(box.text, QStringLiteral("Drive unavailable or no disc inserted."));
    QCOMPARE(box.title, QStringLiteral("Error!"));
    QCOMPARE(box.style, MessageStyle::Critical);
    QCOMPARE(c.Drive1->drive(), back);
    // Going back is a change of drive like any other: the browser shows its
    // current folder.
    QCOMPARE(c.Dir1->path(), shown(platform::currentFolderOfDrive(back)));
    QCOMPARE(storedLastPath(), c.Dir1->path());
}

void TestFrmVorn::browserRowThatCannotBeOpenedIsReported() {
    Fixture fx;
    const auto w = makeWindow();
    const Controls c(w.get());
    c.Dir1->setPath(fx.base());
    // Removed after the browser has listed it, so the row is still there to be opened.
    QVERIFY(QDir(fx.other).removeRecursively());
    // findItems looks at top-level rows only unless MatchRecursive is given, and the folder lies
    // deeper in the tree.
    const QList<QTreeWidgetItem*> rows =
        c.Dir1->findItems("other", Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(rows.size(), 1);
    c.Dir1->setCurrentItem(rows.first());
    QTest::keyClick(c.Dir1, Qt::Key_Return);

    QCOMPARE(dialogs_->boxes().size(), 1);
    QCOMPARE(dialogs_->boxes().first().title, QStringLiteral("Error!"));
    QCOMPARE(dialogs_->boxes().first().style, MessageStyle::Critical);
    QVERIFY(dialogs_->boxes().first().text.contains(fx.other));
    QCOMPARE(c.Dir1->path(), fx.base());
}

// A single click on a folder, or the arrow keys, highlights it: the path box
// and the file list show it, so that Select adds it with its own count; only a
// double click or Enter opens it (and then stores it as the last folder).
void TestFrmVorn::highlightedFolderIsWhatSelectAdds_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("a single click") << false;
    QTest::newRow("the arrow keys") << true;
}

void TestFrmVorn::highlightedFolderIsWhatSelectAdds() {
    QFETCH(bool, byKey);
    Fixture fx;
    const auto w = makeWindow();
    const Controls c(w.get());
    w->load();
    dialogs_->clear();
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    c.Dir1->setPath(fx.base());
    QSignalSpy moves(c.Dir1, &ui::FolderBrowser::pathChanged);
    const QList<QTreeWidgetItem*> rows =
        c.Dir1->findItems("shots", Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(rows.size(), 1);
    QTreeWidgetItem* shots = rows.first();
    c.Dir1->scrollToItem(shots);  // below the folders above it, a deep temporary folder's
    const QPoint at = c.Dir1->visualItemRect(shots).center();

    if (byKey) {
        // "other" and "shots" follow the open folder's row, in that order.
        c.Dir1->setFocus();
        QTest::keyClick(c.Dir1, Qt::Key_Down);
        QTest::keyClick(c.Dir1, Qt::Key_Down);
    } else {
        QTest::mouseClick(c.Dir1->viewport(), Qt::LeftButton, {}, at);
    }
    QCOMPARE(c.Dir1->currentItem(), shots);
    QCOMPARE(c.txtPath->text(), fx.shots);
    QCOMPARE(c.File1->path(), fx.shots);
    QCOMPARE(c.File1->count(), 3);
    QCOMPARE(c.Dir1->path(), fx.base());  // highlighted, not opened
    QCOMPARE(moves.count(), 0);
    QCOMPARE(storedLastPath(), fx.base());

    c.cmdSelect->click();
    QCOMPARE(c.lstDirs->item(1)->text(), fx.shots);
    QCOMPARE(w->selection().ShotCount, 3);

    // A double click (its first click has highlighted the row), or Enter, opens it.
    if (byKey) {
        QTest::keyClick(c.Dir1, Qt::Key_Return);
    } else {
        QTest::mouseDClick(c.Dir1->viewport(), Qt::LeftButton, {}, at);
    }
    QCOMPARE(c.Dir1->path(), fx.shots);
    QCOMPARE(moves.count(), 1);
    QCOMPARE(c.txtPath->text(), fx.shots);
    QCOMPARE(storedLastPath(), fx.shots);
    QVERIFY2(dialogs_->boxes().isEmpty(), qPrintable(dialogs_->boxes().value(0).text));
}

// Moved from code to the folder it shows while another row is highlighted
// (Remove, the map scan), the browser highlights its own row again, and the
// path box and the file list follow it as for a move.
void TestFrmVorn::browserMovedToItsOwnFolderDropsTheHighlight() {
    Fixture fx;
    const auto w = makeWindow();
    const Controls c(w.get());
    w->load();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    c.Dir1->setPath(fx.base());
    // Goes to the folder through the path box, so that row 1 of the list is filled for the Remove
    // at the end of the test.
    c.txtPath->setText(fx.shots);
    c.cmdSelect->click();
    c.Dir1->setPath(fx.base());
    QTreeWidgetItem* other = c.Dir1->findItems("other", Qt::MatchExactly | Qt::MatchRecursive)[0];
    QTest::mouseClick(c.Dir1->viewport(), Qt::LeftButton, {},
                      c.Dir1->visualItemRect(other).center());
    QCOMPARE(c.txtPath->text(), fx.other);
    QVERIFY(c.Dir1->highlightsOther());

    // The browser already shows this folder, so the write is no change of path and a handler of
    // pathChanged alone would not run. The path box and the file list have to be brought back all
    // the same.
    w->view().setBrowserPath(fx.base());
    QVERIFY(!c.Dir1->highlightsOther());
    QCOMPARE(c.txtPath->text(), fx.base());
    QCOMPARE(c.File1->path(), fx.base());

    // Remove of the folder the browser shows, with its parent highlighted:
    // the removed folder's count comes off, and the path box shows it again.
    c.Dir1->setPath(fx.shots);
    // An ancestor's row shows just the last part of its path, so the parent is searched for by its
    // file name.
    QTreeWidgetItem* parent = c.Dir1->findItems(QFileInfo(fx.base()).fileName(),
                                                Qt::MatchExactly | Qt::MatchRecursive)[0];
    QTest::mouseClick(c.Dir1->viewport(), Qt::LeftButton, {},
                      c.Dir1->visualItemRect(parent).center());
    QCOMPARE(c.txtPath->text(), fx.base());
    c.lstDirs->setCurrentRow(1);
    c.cmdRemove->click();
    // The count was 3. Had Remove taken off the count of the highlighted parent, which holds no
    // shots, 3 would still be left.
    QCOMPARE(w->selection().ShotCount, 0);
    QCOMPARE(c.txtPath->text(), fx.shots);
    QCOMPARE(c.File1->path(), fx.shots);
    QVERIFY(!c.Dir1->highlightsOther());
}

// The Delete key in the list of selected folders does what Remove does; in
// the path box it deletes text.
void TestFrmVorn::deleteKeyInSelectedFoldersRemoves() {
    Fixture fx;
    const auto w = makeWindow();
    const Controls c(w.get());
    w->load();
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    for (const QString& folder : {fx.shots, fx.other, fx.base()}) {
        c.txtPath->setText(folder);
        c.cmdSelect->click();
    }
    QCOMPARE(w->selection().ShotCount, 3);
    const auto selectedRow = [&] { return testsupport::selectedRow(c.lstDirs); };

    c.lstDirs->setFocus();
    c.lstDirs->setCurrentRow(1);
    QTest::keyClick(c.lstDirs, Qt::Key_Delete);
    QCOMPARE(w->selection().DirList, (QStringList{fx.other, fx.base()}));
    QCOMPARE(w->selection().ShotCount, 0);
    QCOMPARE(c.lstDirs->count(), 3);
    // Nothing is left selected: Delete again only beeps, as Remove does, and
    // Down goes on at the folder that moved up, not to the header.
    QCOMPARE(selectedRow(), -1);
    QTest::keyClick(c.lstDirs, Qt::Key_Delete);
    QCOMPARE(desktop_->beeps, 1);
    QCOMPARE(c.lstDirs->count(), 3);
    QTest::keyClick(c.lstDirs, Qt::Key_Down);
    QCOMPARE(selectedRow(), 1);
    QCOMPARE(c.lstDirs->item(1)->text(), fx.other);

    // In the path box Delete edits the text; the highlighted folder stays.
    c.txtPath->setFocus();
    c.txtPath->setText(fx.shots + u'x');
    c.txtPath->setCursorPosition(static_cast<int>(fx.shots.size()));
    QTest::keyClick(c.txtPath, Qt::Key_Delete);
    QCOMPARE(c.txtPath->text(), fx.shots);
    QCOMPARE(w->selection().DirList, (QStringList{fx.other, fx.base()}));
    QCOMPARE(desktop_->beeps, 1);
}

// Select takes what the path box names only when the browser could open it:
// a path typed to no folder is refused with the browser's message, and the
// selection stays as it was.
void TestFrmVorn::selectRefusesAFolderItCannotOpen_data() {
    QTest::addColumn<QString>("typed");  // "fixture/" is the fixture's folder
    QTest::newRow("a missing folder") << "fixture/missing";
    QTest::newRow("a file") << "fixture/shots/notes.txt";
    QTest::newRow("a folder deleted since it was shown") << "fixture/other";
    QTest::newRow("relative, to no folder") << "shots";
}

void TestFrmVorn::selectRefusesAFolderItCannotOpen() {
    QFETCH(QString, typed);
    Fixture fx;
    const QString path = typed.startsWith("fixture/") ? fx.path(typed.mid(8)) : typed;
    const auto w = makeWindow();
    const Controls c(w.get());
    w->load();
    c.Dir1->setPath(fx.shots);
    c.cmdSelect->click();
    c.txtPath->setText(path);
    if (path == fx.other) {
        QVERIFY(QDir(fx.other).removeRecursively());
    }
    QCOMPARE(c.txtPath->text(), path);
    dialogs_->clear();

    c.cmdSelect->click();

    QCOMPARE(dialogs_->boxes().size(), 1);
    const ScriptedDialogs::Box box = dialogs_->boxes().first();
    QCOMPARE(box.title, QStringLiteral("Error!"));
    QCOMPARE(box.style, MessageStyle::Critical);
    QCOMPARE(box.text, "This folder cannot be opened.\r\nOpen folder failed: " +
                           QDir::toNativeSeparators(path) + ": No such folder");
    QCOMPARE(w->selection().DirList, QStringList{fx.shots});
    QCOMPARE(w->selection().ShotCount, 3);
    QCOMPARE(c.lstDirs->count(), 2);
    QCOMPARE(child<QLabel>(w.get(), "lblNumberShots")->text(),
             QStringLiteral("# of screenshots: 3"));
}

void TestFrmVorn::typeFilter_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("listed");
    // The first option asks for "*jpg" without the dot, so harborxjpg is listed too. The start-up
    // pattern "*.bmp;*.jpg" leaves that name out, although the same option is checked then.
    QTest::newRow("bmp and jpg, no dot")
        << 0 << "*.bmp;*jpg"
        << QStringList{"harbor0001.jpg", "harbor0002.bmp", "harborxjpg", "mill0003.jpg"};
    QTest::newRow("bmp only") << 1 << "*.bmp" << QStringList{"harbor0002.bmp"};
    QTest::newRow("jpg only") << 2 << "*.jpg" << QStringList{"harbor0001.jpg", "mill0003.jpg"};
}

void TestFrmVorn::typeFilter() {
    QFETCH(int, index);
    QFETCH(QString, pattern);
    QFETCH(QStringList, listed);
    Fixture fx;
    const auto w = makeWindow();
    const Controls c(w.get());
    storeLastPath(fx.shots);
    w->load();
    c.cmdSelect->click();
    QCOMPARE(w->selection().ShotCount, 3);

    // Click another option first, so that the one under test is a real click.
    c.optType[static_cast<size_t>((index + 1) % 3)]->click();
    // Option 0 is checked from the start, so clicking it alone would change nothing. The detour
    // goes over option 1 for index 0, and over (2 + 1) % 3 = 0 for index 2.
    c.optType[static_cast<size_t>(index)]->click();
    QVERIFY(c.optType[static_cast<size_t>(index)]->isChecked());
    QCOMPARE(c.File1->pattern(), pattern);
    QCOMPARE(c.File1->entries(), listed);
    // Only the list changes; the count taken by Select stays.
    QCOMPARE(w->selection().ShotCount, 3);
}

void TestFrmVorn::exitStoresFolderAndDeletesHandOff_data() {
    QTest::addColumn<bool>("handOffExists");
    QTest::newRow("with hand-off file") << true;
    QTest::newRow("without hand-off file") << false;
}

void TestFrmVorn::exitStoresFolderAndDeletesHandOff() {
    QFETCH(bool, handOffExists);
    Fixture fx;
    QFile notes(cwd_ + "/temp.dat");  // the user's own, in the start-up folder
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("my notes\n");
    notes.close();
    // Runs also when a check fails and returns early; otherwise the file would stay in the working
    // folder that the other tests share.
    const auto removeNotes = qScopeGuard([&] { notes.remove(); });
    const auto w = makeWindow();
    const Controls c(w.get());
    const QString handOff = w->handOff().path();
    if (handOffExists) {
        // Stands in for the map-name window, which writes this file when the user presses
        // Finished.
        core::writeMapList(handOff, {"harbor"});
    }
    c.Dir1->setPath(fx.shots);
    // Emptied after the browser's move has saved the folder, so what is stored after Exit was
    // written by Exit itself.
    settings::deleteSettings(settings::kApplication);

    c.cmdExit->click();

    // The recording desktop counts the request to end the program, so the test process goes on.
    QCOMPARE(desktop_->ends, 1);
    QCOMPARE(storedLastPath(), fx.shots);
    QVERIFY(!QFileInfo::exists(handOff));
    QVERIFY(!QFileInfo::exists(w->handOff().folder()));
    // Covers files and folders alike, so neither the window's hand-off folder nor a lock file
    // beside it may be left.
    QCOMPARE(QDir(runtime_->path() + "/sorvind").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
    // A file of the same name as the user's own must come through unchanged: Exit deletes the
    // hand-off file by its full path and not by its name in the working folder.
    QVERIFY(notes.open(QIODevice::ReadOnly));
    QCOMPARE(notes.readAll(), QByteArray("my notes\n"));
    QVERIFY(dialogs_->boxes().isEmpty());
}

// Set mapnames, then Finished with only the names in keep left on the list.
static void finishMaps(FrmVorn& w, const QStringList& keep) {
    child<QPushButton>(&w, "cmdMaps")->click();
    ui::FrmMapNames* maps = nullptr;
    // A map window from an earlier opening may still be among the children, so the visible one is
    // taken.
    for (ui::FrmMapNames* shown : w.findChildren<ui::FrmMapNames*>()) {
        maps = shown->isVisible() ? shown : maps;
    }
    // A failed check returns from this helper alone. The test is marked as failed, but its caller
    // runs on.
    QVERIFY(maps);
    auto* lstMaps = child<QListWidget>(maps, "lstMaps");
    // Goes from the last row up, so that deleting a row does not shift those still to be looked
    // at. Row 0 is left alone.
    for (int row = lstMaps->count() - 1; row >= 1; --row) {
        if (!keep.contains(lstMaps->item(row)->text())) {
            lstMaps->setCurrentRow(row);
            child<QPushButton>(maps, "cmdDel")->click();
        }
    }
    child<QPushButton>(maps, "cmdFin")->click();
}

// Two windows started side by side, each with its own list: what one window's
// Finished writes is what its own Rename gathers, and however the first
// window ends, it takes its folder with it and leaves the second one's list.
void TestFrmVorn::twoWindowsKeepTheirOwnLists_data() {
    QTest::addColumn<QString>("ending");
    QTest::newRow("Exit") << "exit";
    QTest::newRow("the close box") << "close box";
    QTest::newRow("the window's end") << "deleted";
}

void TestFrmVorn::twoWindowsKeepTheirOwnLists() {
    QFETCH(QString, ending);
    const Fixture fxA;
    const Fixture fxB;
    // Not const, unlike the second window, because one of the endings resets the pointer.
    auto a = makeWindow();
    const auto b = makeWindow();
    for (auto [w, fx] : {std::pair{a.get(), &fxA}, std::pair{b.get(), &fxB}}) {
        const Controls c(w);
        w->load();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        c.Dir1->setPath(fx->shots);
        c.cmdSelect->click();
        // Set output path asks for the folder within its click, so the answer has to be waiting
        // already.
        dialogs_->queueAnswer(fx->out);
        c.cmdSetPath->click();
    }
    QVERIFY(a->handOff().folder() != b->handOff().folder());
    finishMaps(*a, {"harbor"});
    finishMaps(*b, {"mill"});
    // The first line holds the number of names between two blanks, then comes one name per line,
    // each line ended by CR LF.
    QCOMPARE(testsupport::readFile(a->handOff().path()), QByteArray(" 1 \r\nharbor\r\n"));
    QCOMPARE(testsupport::readFile(b->handOff().path()), QByteArray(" 1 \r\nmill\r\n"));

    dialogs_->clear();
    Controls(a.get()).cmdRename->click();
    // The copies are numbered from 0000 and keep their extension, so harbor0001.jpg becomes
    // harbor0000.jpg. The mill shot is left out because this window's list holds harbor alone.
    QCOMPARE(QDir(fxA.out).entryList(QDir::Files),
             (QStringList{"harbor0000.jpg", "harbor0001.bmp"}));

    // Read before the ending, since in the last case the window no longer exists afterwards.
    const QString folderA = a->handOff().folder();
    if (ending == "exit") {
        Controls(a.get()).cmdExit->click();
        QCOMPARE(desktop_->ends, 1);
    } else if (ending == "close box") {
        QCloseEvent fromTitleBar;
        // Sent to the native window, as a click on the title bar's close box would be.
        QApplication::sendEvent(a->windowHandle(), &fromTitleBar);
        QVERIFY(fromTitleBar.isAccepted());
    } else {
        // Destroys the window without Exit or a close event, so that the cleaning up cannot depend
        // on either.
        a.reset();
    }
    QVERIFY(!QFileInfo::exists(folderA));
    QVERIFY(!QFileInfo::exists(folderA + ".lock"));

    // Runs only after the first window has gone. It would fail if the two shared a list or if the
    // first one's ending had removed more than its own folder.
    Controls(b.get()).cmdRename->click();
    QCOMPARE(QDir(fxB.out).entryList(QDir::Files), QStringList{"mill0000.jpg"});
    // One report for each of the two runs; the boxes of the preparation were cleared before the
    // first.
    QCOMPARE(dialogs_->messages().size(), 2);
    for (const ScriptedDialogs::Box& box : dialogs_->messages()) {
        QCOMPARE(box.title, QStringLiteral("Operation completed!"));
    }
}

// A store linked from elsewhere (a dotfile in the user's repository) stays a
// link to the same file, and what else that file holds stays.
void TestFrmVorn::exitKeepsLinkedStoreALink() {
#ifdef Q_OS_WIN
    QSKIP("the store is a registry key here, no file that could be a link");
#endif
    Fixture fx;
    const QString store = settings::storeLocation(settings::kApplication);
    const QString target = fx.dir.path() + "/dotfiles/vantrel.ini";
    QVERIFY(QDir().mkpath(fx.dir.path() + "/dotfiles"));
    QVERIFY(storefaults::writeAll(target, storefaults::kValidStore));
    QVERIFY(QFile::link(target, store));
    const auto removeLink = qScopeGuard([&] { QFile::remove(store); });
    const auto w = makeWindow();
    const Controls c(w.get());
    c.Dir1->setPath(fx.shots);

    c.cmdExit->click();

    QCOMPARE(desktop_->ends, 1);
    QVERIFY(QFileInfo(store).isSymLink());
    QCOMPARE(QFileInfo(store).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    const QSettings kept(target, QSettings::IniFormat);
    QCOMPARE(kept.value("Data/LastPath").toString(), fx.shots);
    QCOMPARE(kept.value("Other/Key").toString(), QStringLiteral("kept"));
    QVERIFY(dialogs_->boxes().isEmpty());
}

void TestFrmVorn::storeThatCannotBeUsedIsToldOnce_data() {
    QTest::addColumn<storefaults::Fault>("fault");
    QTest::addColumn<QString>("what");  // the box's first line
    QTest::addColumn<QString>("says");  // and a part of the rest
    QTest::addColumn<bool>("greeting");
    QTest::newRow("garbled") << storefaults::Fault::Garbled << "The last folder could not be read."
                             << "is not in the settings format" << true;
    QTest::newRow("damaged") << storefaults::Fault::Damaged << "The last folder could not be read."
                             << "is not in the settings format" << true;
    QTest::newRow("huge") << storefaults::Fault::Huge << "The last folder could not be read."
                          << "too large to be a settings file" << true;
    QTest::newRow("lock folder") << storefaults::Fault::LockFolder
                                 << "The last folder could not be saved."
                                 << "Vantrel.conf.lock could not be taken" << false;
    QTest::newRow("immutable") << storefaults::Fault::Immutable
                               << "The last folder could not be saved."
                               << "Operation not permitted" << false;
}

// One error box that names the file and says why, at start-up or at the first
// save; a store it cannot read starts the window as a first run; browsing and
// Exit leave the store as it was, and nothing waits without end.
void TestFrmVorn::storeThatCannotBeUsedIsToldOnce() {
    QFETCH(storefaults::Fault, fault);
    QFETCH(QString, what);
    QFETCH(QString, says);
    QFETCH(bool, greeting);
    Fixture fx;
    const QString store = settings::storeLocation(settings::kApplication);
    const storefaults::StoreFault made(fault, store);
    // Not every machine lets every fault be made; setting the immutable flag on Linux, for one,
    // needs a special privilege. Such a row is skipped with its reason and not counted as passed.
    if (!made.ready()) {
        QSKIP(qPrintable(made.whyNot()));
    }
    const auto w = makeWindow();
    const Controls c(w.get());
    dialogs_->clear();

    w->load();
    // Two moves and Exit make three occasions to save. In the rows where saving fails, the count
    // of errors below shows that the user is told at the first and not at each.
    c.Dir1->setPath(fx.shots);
    c.Dir1->setPath(fx.other);
    c.cmdExit->click();

    QCOMPARE(desktop_->ends, 1);
    QStringList errors;
    bool greeted = false;
    for (const ScriptedDialogs::Box& box : dialogs_->boxes()) {
        if (box.title == QStringLiteral("Error!")) {
            QCOMPARE(box.style, MessageStyle::Critical);
            errors << box.text;
        }
        greeted = greeted || box.title == QStringLiteral("First Run");
    }
    QCOMPARE(errors.size(), 1);
    // The first line says what failed, and the text after it has to hold both the file's path and
    // the cause.
    QVERIFY2(errors.first().startsWith(what + "\r\n"), qPrintable(errors.first()));
    QVERIFY2(errors.first().contains(store), qPrintable(errors.first()));
    QVERIFY2(errors.first().contains(says), qPrintable(errors.first()));
    QCOMPARE(greeted, greeting);
    QVERIFY(made.untouched());
}

void TestFrmVorn::disabledWindowKeepsItsCloseBox() {
    const auto w = makeWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // A close event to the native window is what the title bar's close box sends.
    w->setEnabled(false);
    QCloseEvent fromTitleBar;
    QApplication::sendEvent(w->windowHandle(), &fromTitleBar);
    // The main window is disabled while its help window is open. Closing it then would take it
    // away from under the help window, so the close has to be refused.
    QVERIFY(!fromTitleBar.isAccepted());
    QVERIFY(w->isVisible());

    w->setEnabled(true);
    // A new event, because a close event carries its accepted flag with it and could not show a
    // second answer clearly.
    QCloseEvent again;
    QApplication::sendEvent(w->windowHandle(), &again);
    QVERIFY(again.isAccepted());
    QVERIFY(!w->isVisible());
}

void TestFrmVorn::instructionsDisableUntilBack() {
    const auto w = makeWindow();
    const Controls c(w.get());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    // Opened and closed by a click first, then by Enter on the focused button.
    const auto press = [](QPushButton* button, bool byKey) {
        if (byKey) {
            QTest::keyClick(button, Qt::Key_Return);
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
        }
    };
    // The second round shows that the window can be opened again after Back, and that the keyboard
    // works like the mouse.
    for (int opening = 0; opening < 2; ++opening) {
        press(c.cmdInstr, opening == 1);
        QVERIFY(!w->isEnabled());
        const QList<HelpWindow*> helps = w->findChildren<HelpWindow*>(kMainHelp);
        QCOMPARE(helps.size(), 1);
        // Becomes null when the window is deleted, so the end of the round can check for that
        // without touching a pointer that no longer holds.
        QPointer<HelpWindow> help = helps.first();
        auto* txtHelp = child<QPlainTextEdit>(help, "txtHelp");
        auto* cmdBack = child<QPushButton>(help, "cmdBack");
        QVERIFY(help->isVisible());
        QVERIFY(help->isWindow());
        // The help window takes input although its opener is disabled.
        QVERIFY(help->isEnabled());
        QVERIFY(cmdBack->isEnabled());
        QVERIFY(txtHelp->isEnabled());
        // The text is shown from its start at every opening.
        QCOMPARE(txtHelp->verticalScrollBar()->value(), 0);
        // QPlainTextEdit gives its text back with plain line feeds, so the CR LF pairs of the
        // source text are turned into these first.
        QCOMPARE(txtHelp->toPlainText(),
                 ui::mainHelpText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // The main window takes none.
        QTest::mouseClick(c.cmdInstr, Qt::LeftButton);
        QCOMPARE(w->findChildren<HelpWindow*>(kMainHelp).size(), 1);

        press(cmdBack, opening == 1);
        QVERIFY(w->isEnabled());
        // The help window is deleted some time after it has closed, hence the wait. A window left
        // over would also break the count of one in the next round.
        QTRY_VERIFY(help.isNull());
    }
}

void TestFrmVorn::helpClosedWithoutBackEnablesMainWindow_data() {
    QTest::addColumn<bool>("byEscape");  // else the title bar's close box
    QTest::newRow("title bar") << false;
    QTest::newRow("Escape") << true;
}

void TestFrmVorn::helpClosedWithoutBackEnablesMainWindow() {
    QFETCH(bool, byEscape);
    const auto w = makeWindow();
    const Controls c(w.get());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    c.cmdInstr->click();
    QPointer<HelpWindow> help = w->findChild<HelpWindow*>(kMainHelp);
    QVERIFY(help);
    QVERIFY(!w->isEnabled());
    if (byEscape) {
        help->activateWindow();
        // Until the help window is active, focusWidget() would not name a widget of it, and Escape
        // would go to the wrong place.
        QTRY_COMPARE(QApplication::activeWindow(), help.data());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
        QVERIFY(help->close());
    }
    // The main window has to be enabled again by the closing itself and not by the Back button
    // alone, or it would stay locked for good.
    QVERIFY(w->isEnabled());
    QTRY_VERIFY(help.isNull());
}

void TestFrmVorn::helpTextFrame() {
    const QString text = ui::mainHelpText();
    // Every line break is CR LF, and exactly one ends the text.
    QCOMPARE(text.count(u'\r'), text.count(QStringLiteral("\r\n")));
    QCOMPARE(text.count(u'\n'), text.count(QStringLiteral("\r\n")));
    QVERIFY(text.endsWith(QStringLiteral("\r\n")));
    QVERIFY(!text.endsWith(QStringLiteral("\r\n\r\n")));

    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const QStringList frame = {"Sorvind v" SORVIND_VERSION " Helpfile",
                               QString(27, u'='),
                               "",
                               "Part 1: General program information",
                               QString(43, u'-'),
                               "",
                               "*",
                               "",
                               "Part 2: Basic use of the program",
                               QString(37, u'-'),
                               "",
                               "*",
                               "",
                               "1. *",
                               "",
                               "2. *",
                               "",
                               "3. *",
                               "",
                               "Part 3: Other information",
                               QString(29, u'-'),
                               "",
                               "*",
                               "",
                               "Part 4: A collection month after month",
                               QString(38, u'-'),
                               "",
                               "To add new screenshots *",
                               "",
                               "To stop a long run*",
                               "",
                               "To take a gathering back*",
                               "",
                               "Where the output folder *",
                               ""};
    QCOMPARE(lines.size(), frame.size());
    for (qsizetype i = 0; i < frame.size(); ++i) {
        if (frame[i].endsWith(u'*')) {
            // A paragraph: one line of text that starts as given.
            QVERIFY2(lines[i].startsWith(frame[i].chopped(1)) && lines[i].size() > 40,
                     qPrintable(lines[i]));
        } else {
            QCOMPARE(lines[i], frame[i]);
        }
    }
    // The quoted button names, each in the paragraph that uses it.
    QVERIFY(lines[13].contains("'Select'"));
    for (const char* phrase : {"'Set mapnames'", "'Finished'", "'Set output path'"}) {
        QVERIFY2(lines[15].contains(QLatin1String(phrase)), phrase);
    }
    QVERIFY(lines[17].contains("'Rename'"));
    QVERIFY(lines[22].contains("'Set mapnames'"));
    QVERIFY(lines[22].contains("'Help'"));
    QVERIFY(lines[22].indexOf("'Set mapnames'") < lines[22].indexOf("'Help'"));
    for (const char* word : {"JPEG", ".jpg", ".bmp", "four-digit", "archive"}) {
        QVERIFY2(lines[6].contains(QLatin1String(word)), word);
    }
    // What came since: each in its own paragraph.
    for (const auto& [line, words] :
         QList<std::pair<int, QStringList>>{{27, {"left out", "number the new ones on", "Ctrl+G"}},
                                            {29, {"Escape", "taken back"}},
                                            {31, {"Ctrl+Z", "changed since", "the one before"}},
                                            {33, {"USB stick", "'Checking'", "names the copy"}}}) {
        for (const QString& word : words) {
            QVERIFY2(lines[line].contains(word), qPrintable(word));
        }
    }
}

void TestFrmVorn::setMapnamesHidesMainWindow() {
    Fixture fx;
    const auto w = makeWindow();
    const Controls c(w.get());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    c.Dir1->setPath(fx.shots);
    c.cmdSelect->click();
    QVERIFY(c.cmdMaps->isEnabled());

    c.cmdMaps->click();
    QVERIFY(!w->isVisible());
    QPointer<ui::FrmMapNames> maps;
    // Looks among the top-level windows, which shows that the map window stands on its own and is
    // visible although the main window is hidden.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* m = qobject_cast<ui::FrmMapNames*>(top); m && m->isVisible()) {
            maps = m;
        }
    }
    QVERIFY(maps);
    // Deleted while still open, without Finished; it takes itself off its parent's list before the
    // main window goes.
    delete maps.data();
}

void TestFrmVorn::renameAsksForOutputPathWhenEmpty() {
    Fixture fx;
    const auto w = makeWindow();
    const Controls c(w.get());
    core::writeMapList(w->handOff().path(), {"harbor"});
    w->load();
    c.Dir1->setPath(fx.shots);
    c.cmdSelect->click();
    c.cmdRename->setEnabled(true);  // as the map-name window's Finished does
    dialogs_->clear();
    dialogs_->queueAnswer(fx.out);

    c.cmdRename->click();
    QCOMPARE(dialogs_->boxes().size(), 2);
    QCOMPARE(dialogs_->boxes().at(0).text, QStringLiteral("Invalid output path!"));
    QCOMPARE(dialogs_->boxes().at(1).kind, ScriptedDialogs::Box::Input);
    QCOMPARE(dialogs_->boxes().at(1).title, QStringLiteral("Enter output directory"));
    QCOMPARE(w->selection().OutputPath, fx.out);
    QCOMPARE(c.txtOutPath->text(), fx.out);
    QVERIFY(!QDir(fx.out).exists());  // the run does not start again by itself

    // The next click runs: the copies and the end state of the real window.
    dialogs_->clear();
    c.cmdRename->click();
    QCOMPARE(QDir(fx.out).entryList(QDir::Files),
             (QStringList{"harbor0000.jpg", "harbor0001.bmp"}));
    QCOMPARE(dialogs_->messages().size(), 1);
    QCOMPARE(dialogs_->messages().first().title, QStringLiteral("Operation completed!"));
    QCOMPARE(desktop_->openedFolders, QStringList{fx.out + QDir::separator()});
    QCOMPARE(w->windowTitle(), QStringLiteral("Sorvind"));
    QCOMPARE(c.prbRename->Value(), 0.0f);
    QCOMPARE(c.prbRename->Max(), 3.0f);
    QCOMPARE(c.Dir1->path(), fx.out);
    QCOMPARE(c.txtPath->text(), fx.out);
    QCOMPARE(storedLastPath(), fx.out);
    QVERIFY(!w->isRenaming());
}

void TestFrmVorn::inputDuringRenameRunIsDropped() {
    Fixture fx;
    // Adds mill1000.jpg to mill1039.jpg, so that the run has work to do while the input arrives.
    for (int i = 0; i < 40; ++i) {
        testsupport::writeFile(fx.shots +
                               QStringLiteral("/mill1%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
    }
    const auto w = makeWindow();
    const Controls c(w.get());
    core::writeMapList(w->handOff().path(), {"harbor", "mill"});
    w->load();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    c.Dir1->setPath(fx.shots);
    c.cmdSelect->click();
    dialogs_->queueAnswer(fx.out);
    c.cmdSetPath->click();
    c.cmdRename->setEnabled(true);
    dialogs_->clear();
    // 3 shots of the fixture and 40 new ones make 43. Both names are on the list, so the run has
    // to copy as many as Select counted.
    const int shots = w->selection().ShotCount;

    // The user clicks Reset, types into the path box and presses Alt+X (Exit)
    // while the run works; some of it is still waiting in the queue when the
    // run ends.
    bool ranDuringRun = false;
    // Fires as soon as events are handled next. The run starts before that and lets events through
    // while it works, so the handler runs in the middle of it.
    QTimer::singleShot(0, w.get(), [&] {
        // Noted here and checked at the end: if the handler ran outside the run, the checks on
        // dropped input would prove nothing.
        ranDuringRun = w->isRenaming();
        QTest::mouseClick(c.cmdReset, Qt::LeftButton);
        c.txtPath->setFocus();
        QTest::keyClicks(c.txtPath, "zz");
        QTest::keyClick(w.get(), Qt::Key_X, Qt::AltModifier);
        const QPoint centre = c.cmdReset->rect().center();
        const QPoint global = c.cmdReset->mapToGlobal(centre);
        // The QTest calls above deliver their events at once; posted ones wait in the queue.
        // postEvent takes ownership, so the events have to come from new.
        QCoreApplication::postEvent(
            c.cmdReset, new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                                        Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(
            c.cmdReset, new QMouseEvent(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton,
                                        Qt::NoButton, Qt::NoModifier));
    });
    // The boxes the run shows still take their input.
    bool boxDuringRun = false;
    dialogs_->onShow = [&](const ScriptedDialogs::Box&) { boxDuringRun = w->isRenaming(); };

    QTest::mouseClick(c.cmdRename, Qt::LeftButton);
    // Delivers what was still waiting when the run ended. The checks below show that this input
    // was dropped as well and did not act on the window late.
    QCoreApplication::processEvents();

    QVERIFY(ranDuringRun);
    QVERIFY(boxDuringRun);
    QCOMPARE(QDir(fx.out).entryList(QDir::Files).size(), shots);
    QCOMPARE(c.lstDirs->count(), 2);  // no Reset
    QCOMPARE(w->selection().ShotCount, shots);
    QCOMPARE(c.txtOutPath->text(), fx.out);
    QVERIFY(!c.txtPath->text().contains("zz"));
    QCOMPARE(desktop_->ends, 0);  // no Exit
    QVERIFY(!w->isRenaming());

    // Afterwards the window takes input again.
    QTest::mouseClick(c.cmdReset, Qt::LeftButton);
    // Just the heading is left. This also proves that the click used during the run would have had
    // an effect if it had come through.
    QCOMPARE(c.lstDirs->count(), 1);
}

// The run as far as the user gets it from the window: folder selected, output
// path set, Rename enabled.
static void prepareRun(ui::FrmVorn& w, ScriptedDialogs& dialogs, const Fixture& fx) {
    const Controls c(&w);
    // Written directly instead of through the map-name window. With harbor alone on the list,
    // mill0003.jpg is counted by Select but not copied.
    core::writeMapList(w.handOff().path(), {"harbor"});
    w.load();
    // After load(), which moves the browser itself and sets the pattern that the count depends on.
    c.Dir1->setPath(fx.shots);
    c.cmdSelect->click();
    dialogs.queueAnswer(fx.out);
    c.cmdSetPath->click();
    // Enabled by hand, because this path does not go through Finished, which would do it.
    c.cmdRename->setEnabled(true);
    // Drops the First Run greeting and the question for the output path, so that a test sees the
    // boxes of its own run alone.
    dialogs.clear();
}

void TestFrmVorn::secondGatheringAsksToNumberOn_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestFrmVorn::secondGatheringAsksToNumberOn() {
    QFETCH(bool, yes);
    Fixture fx;
    const auto w = makeWindow();
    const Controls c(w.get());
    prepareRun(*w, *dialogs_, fx);
    c.cmdRename->click();
    QCOMPARE(QDir(fx.out).entryList(QDir::Files),
             (QStringList{"harbor0000.jpg", "harbor0001.bmp"}));
    // A new shot since: the two of the first gathering are left out.
    testsupport::writeFile(fx.shots + "/harbor0003.jpg", "harbor0003.jpg");
    dialogs_->clear();
    dialogs_->queueQuestionAnswer(yes);

    // Three harbor shots are chosen and two of them are known from the first run. Numbers 0000 and
    // 0001 are taken, so the remaining one would become 0002.
    c.cmdRename->click();

    QCOMPARE(dialogs_->boxes().first().kind, ScriptedDialogs::Box::Question);
    QCOMPARE(dialogs_->boxes().first().title, QStringLiteral("Sorvind"));
    QCOMPARE(dialogs_->boxes().first().text,
             QStringLiteral("2 of the 3 chosen shots are already in the collection and are left "
                            "out; number the other one on after the shots already there (harbor "
                            "from 0002)?"));
    if (yes) {
        QCOMPARE(QDir(fx.out).entryList(QDir::Files),
                 (QStringList{"harbor0000.jpg", "harbor0001.bmp", "harbor0002.jpg"}));
        // The content tells which shot this is: the copy numbered 0002 came from harbor0003.jpg,
        // not from one of the two gathered before.
        QCOMPARE(testsupport::readFile(fx.out + "/harbor0002.jpg"), "harbor0003.jpg");
        QCOMPARE(dialogs_->messages().size(), 1);
        QCOMPARE(dialogs_->messages().first().title, QStringLiteral("Operation completed!"));
    } else {
        QCOMPARE(QDir(fx.out).entryList(QDir::Files),
                 (QStringList{"harbor0000.jpg", "harbor0001.bmp"}));
        // After No there is the question and nothing else: no report and no error.
        QCOMPARE(dialogs_->boxes().size(), 1);
    }
    QCOMPARE(w->windowTitle(), QStringLiteral("Sorvind"));
    QCOMPARE(c.prbRename->Value(), 0.0f);
}

void TestFrmVorn::gatheringIntoACollection_data() {
    testsupport::collections::addColumns();
    testsupport::collections::addRows();
}

// Each case of the table through the window: the folders selected with
// Select, Rename clicked, the question answered Yes (and No first where a
// file is changed after a run read it).
void TestFrmVorn::gatheringIntoACollection() {
    namespace cases = testsupport::collections;
    const auto [collection, sources, changed, question, leftOut, added, told] = cases::fetch();

    QTemporaryDir dir;
    const QString root = QDir::cleanPath(dir.path());
    const QString out = shown(root + "/OUT");
    const QStringList folders = cases::make(root, collection, sources);
    const auto w = makeWindow();
    const Controls c(w.get());
    core::writeMapList(w->handOff().path(), cases::kMaps);
    w->load();
    for (const QString& folder : folders) {
        c.Dir1->setPath(shown(root + u'/' + folder));
        c.cmdSelect->click();
    }
    dialogs_->queueAnswer(out);
    c.cmdSetPath->click();
    c.cmdRename->setEnabled(true);
    if (!changed.isEmpty()) {
        dialogs_->clear();
        dialogs_->queueQuestionAnswer(false);
        c.cmdRename->click();
        QCOMPARE(dialogs_->boxes().size(), 1);
        QCOMPARE(dialogs_->boxes().first().kind, ScriptedDialogs::Box::Question);
        cases::change(root, changed);
    }
    dialogs_->clear();
    const testsupport::TreeSnapshot outBefore(out);
    QList<testsupport::TreeSnapshot> sourcesBefore;
    for (const QString& folder : folders) {
        sourcesBefore.append(testsupport::TreeSnapshot(root + u'/' + folder));
    }
    dialogs_->queueQuestionAnswer(true);

    c.cmdRename->click();

    const QList<ScriptedDialogs::Box> boxes = dialogs_->boxes();
    QCOMPARE(boxes.size(), question.isEmpty() ? 1 : 2);
    if (!question.isEmpty()) {
        QCOMPARE(boxes.first().kind, ScriptedDialogs::Box::Question);
        QCOMPARE(boxes.first().text, question);
    }
    const ScriptedDialogs::Box& last = boxes.last();
    QCOMPARE(last.kind, ScriptedDialogs::Box::Message);
    QCOMPARE(last.text, told.arg(out + QDir::separator()));
    QCOMPARE(last.style, MessageStyle::Information);
    if (added.isEmpty()) {
        // Nothing to copy: told, not an error, with each shot and its copy.
        QCOMPARE(last.what, platform::BoxKind::Information);
        QCOMPARE(last.title, QStringLiteral("Sorvind"));
        QStringList lines;
        for (const QString& shot : leftOut) {
            lines.append(cases::leftOutLine(root, shot));
        }
        QCOMPARE(last.details, lines.join("\r\n"));
        QCOMPARE(desktop_->openedFolders.size(), 0);
    }
    QCOMPARE(outBefore.changes(), cases::additions(added));
    for (const QString& copy : added) {
        QCOMPARE(testsupport::readFile(out + u'/' + cases::nameOf(copy)), cases::bytesOf(copy));
    }
    for (const testsupport::TreeSnapshot& before : sourcesBefore) {
        QCOMPARE(before.changes(), QString());
    }
}

// The flush runs off the window's thread; what it throws still reaches the
// run's handler, which takes the copies back.
void TestFrmVorn::flushFailureOffTheWindowsThread() {
    Fixture fx;
    const auto w = makeWindow();
    const Controls c(w.get());
    prepareRun(*w, *dialogs_, fx);
    // Makes a flush fail with an I/O error while this object lives. It is created after the
    // preparation, so nothing before the click is affected.
    const platform::fault::Armed armed(platform::fault::Point::Flush, 1, EIO);

    c.cmdRename->click();

    // The run had made the output folder itself, so the folder has to go together with the copies.
    QVERIFY(!QFileInfo::exists(fx.out));
    QCOMPARE(dialogs_->messages().size(), 1);
    const auto box = dialogs_->messages().first();
    QVERIFY(box.text.startsWith("An error has occurred while renaming files."));
    // The details give the cause and the number of copies taken back: the two harbor shots, which
    // had been made before the flush failed.
    QVERIFY2(box.details.contains("Flush to disk failed") &&
                 box.details.contains("The 2 copies this run had made were removed"),
             qPrintable(box.details));
    QCOMPARE(desktop_->openedFolders, QStringList{});
}

// A logout sends SIGTERM: the run stops, takes its copies back, and the
// program ends without a word.
void TestFrmVorn::logoutDuringRunTakesCopiesBackAndEnds() {
#ifndef Q_OS_UNIX
    QSKIP("the program sends itself SIGTERM with kill(), which is POSIX's");
#else
    Fixture fx;
    const auto w = makeWindow();
    const Controls c(w.get());
    prepareRun(*w, *dialogs_, fx);
    // Once the first copy is made, at the run's next repaint.
    QTimer logout;
    connect(&logout, &QTimer::timeout, w.get(), [&] {
        if (c.prbRename->Value() >= 1) {
            logout.stop();
            ::kill(::getpid(), SIGTERM);
        }
    });
    logout.start(0);

    c.cmdRename->click();

    QCOMPARE(w->lastGathering().signal, SIGTERM);
    QVERIFY(!QFileInfo::exists(fx.out));
    QCOMPARE(dialogs_->boxes().size(), 0);
    QCOMPARE(desktop_->ends, 1);
#endif
}

// Escape or the close box during a run asks whether to stop, once at a time.
// Yes takes every copy back (also when it comes after the last copy, before
// the report) and the window goes on, as before the run; No lets the run
// complete. Once the report is shown there is nothing left to stop.
void TestFrmVorn::stopAskedDuringRun_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("afterLastCopy");  // else after the second copy
    QTest::addColumn<bool>("folderThere");    // else the run makes it
    // Three rows for each way of asking, and one more below for the moment after the last copy,
    // which makes seven.
    for (const char* how : {"Escape", "close box"}) {
        QTest::addRow("%s, Yes, into a folder the run makes", how) << how << true << false << false;
        QTest::addRow("%s, Yes, into a folder of the user's", how) << how << true << false << true;
        QTest::addRow("%s, No", how) << how << false << false << false;
    }
    QTest::newRow("Escape, Yes after the last copy") << "Escape" << true << true << true;
}

void TestFrmVorn::stopAskedDuringRun() {
    QFETCH(QString, how);
    QFETCH(bool, yes);
    QFETCH(bool, afterLastCopy);
    QFETCH(bool, folderThere);
    Fixture fx;
    for (int i = 0; i < 20; ++i) {
        testsupport::writeFile(fx.shots +
                               QStringLiteral("/harbor1%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
    }
    std::optional<testsupport::TreeSnapshot> before;
    if (folderThere) {
        testsupport::writeFile(fx.out + QStringLiteral("/notes.txt"), "mine");
        before.emplace(fx.out);
    }
    const auto w = makeWindow();
    const Controls c(w.get());
    prepareRun(*w, *dialogs_, fx);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const int copies = 22;  // the shots of harbor; mill0003.jpg is counted but not copied

    bool closeAccepted = false;
    const auto ask = [&] {
        if (how == "Escape") {
            QTest::keyClick(c.File1, Qt::Key_Escape);
        } else {
            // What the title bar's close box sends the native window.
            QCloseEvent fromTitleBar;
            QApplication::sendEvent(w->windowHandle(), &fromTitleBar);
            closeAccepted = closeAccepted || fromTitleBar.isAccepted();
        }
    };
    // The user asks between two copies of the run.
    const float askAt = afterLastCopy ? float(copies) : 2.0f;
    bool asked = false;
    connect(c.prbRename->bar(), &QProgressBar::valueChanged, w.get(), [&] {
        if (!asked && w->isRenaming() && c.prbRename->Value() == askAt) {
            asked = true;
            ask();
        }
    });
    // While the question is open, asking again does nothing; while the
    // report is open, there is nothing to stop.
    bool questionDuringRun = false;
    dialogs_->onShow = [&](const ScriptedDialogs::Box& box) {
        if (box.kind == ScriptedDialogs::Box::Question) {
            questionDuringRun = w->isRenaming() && w->isVisible();
        }
        QTest::keyClick(c.File1, Qt::Key_Escape);
    };
    dialogs_->queueQuestionAnswer(yes);

    c.cmdRename->click();

    QVERIFY(asked);
    QVERIFY(questionDuringRun);
    QVERIFY(!closeAccepted);
    const auto boxes = dialogs_->boxes();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0].kind, ScriptedDialogs::Box::Question);
    QCOMPARE(boxes[0].text,
             QStringLiteral("Stop the gathering? The copies made so far are taken back."));
    QCOMPARE(boxes[0].title, QStringLiteral("Sorvind"));
    QCOMPARE(boxes[1].kind, ScriptedDialogs::Box::Message);
    QCOMPARE(w->lastGathering().signal, 0);
    if (yes) {
        QCOMPARE(w->lastGathering().outcome, core::GatheringReport::Outcome::Interrupted);
        QCOMPARE(boxes[1].what, platform::BoxKind::Information);
        QCOMPARE(boxes[1].title, QStringLiteral("Sorvind"));
        QCOMPARE(boxes[1].text, QStringLiteral("The gathering was stopped. The copies it had made "
                                               "were removed; the output folder is as it was."));
        if (before) {
            QCOMPARE(before->changes(), QString());
        } else {
            QVERIFY(!QFileInfo::exists(fx.out));
        }
        QCOMPARE(desktop_->openedFolders, QStringList{});
    } else {
        QCOMPARE(w->lastGathering().outcome, core::GatheringReport::Outcome::Completed);
        QCOMPARE(boxes[1].what, platform::BoxKind::Report);
        QCOMPARE(QDir(fx.out).entryList(QDir::Files).size(), copies);
        QCOMPARE(desktop_->openedFolders, QStringList{fx.out + QDir::separator()});
    }
    // The window goes on as before the run, and takes input again.
    QCOMPARE(desktop_->ends, 0);
    QVERIFY(w->isVisible());
    QVERIFY(w->isEnabled());
    QVERIFY(!w->isRenaming());
    QCOMPARE(w->windowTitle(), QStringLiteral("Sorvind"));
    QCOMPARE(c.prbRename->Value(), 0.0f);
    QCOMPARE(c.lstDirs->count(), 2);
    if (yes) {
        // The stop went with the run: the next run completes.
        dialogs_->clear();
        dialogs_->onShow = nullptr;
        asked = true;
        c.cmdRename->click();
        QCOMPARE(w->lastGathering().outcome, core::GatheringReport::Outcome::Completed);
        QCOMPARE(QDir(fx.out).entryList({"harbor*"}, QDir::Files).size(), copies);
    }
    QTest::mouseClick(c.cmdReset, Qt::LeftButton);
    QCOMPARE(c.lstDirs->count(), 1);
}

// The window shown and active (as Ctrl+Z needs it) after a gathering of
// harbor0001.jpg and harbor0002.bmp into the fixture's output folder.
static void showAfterAGathering(ui::FrmVorn& w, ScriptedDialogs& dialogs, const Fixture& fx) {
    prepareRun(w, dialogs, fx);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The run ends within this click, so its report is recorded by the time the helper returns.
    // The caller clears it when it wants to see later boxes alone.
    Controls(&w).cmdRename->click();
    QCOMPARE(QDir(fx.out).entryList(QDir::Files),
             (QStringList{"harbor0000.jpg", "harbor0001.bmp"}));
}

// Ctrl+Z asks whether to take the last gathering back, No the default; Yes
// removes its copies (and here the folder it made), and the browser shows
// what is left.
void TestFrmVorn::ctrlZTakesBackTheLastGathering_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestFrmVorn::ctrlZTakesBackTheLastGathering() {
    QFETCH(bool, yes);
    Fixture fx;
    const auto w = makeWindow();
    const Controls c(w.get());
    showAfterAGathering(*w, *dialogs_, fx);
    // Where the user learns of it: the report's details.
    QCOMPARE(dialogs_->messages().first().details, core::undoHint(fx.out + QDir::separator()));
    dialogs_->clear();
    dialogs_->queueQuestionAnswer(yes);
    // The browser shows what is left by the time the report is read.
    QString browsedAtReport;
    dialogs_->onShow = [&](const ScriptedDialogs::Box& box) {
        if (box.kind == ScriptedDialogs::Box::Message) {
            browsedAtReport = c.Dir1->path();
        }
    };

    QTest::keyClick(c.File1, Qt::Key_Z, Qt::ControlModifier);

    const auto boxes = dialogs_->boxes();
    QCOMPARE(boxes.size(), yes ? 2 : 1);
    QCOMPARE(boxes[0].kind, ScriptedDialogs::Box::Question);
    QCOMPARE(boxes[0].text,
             QStringLiteral("Take back the last gathering into %1 (2 copies)?").arg(fx.out));
    QCOMPARE(boxes[0].title, QStringLiteral("Sorvind"));
    if (yes) {
        QCOMPARE(boxes[1].what, platform::BoxKind::Report);
        QVERIFY(!QFileInfo::exists(fx.out));  // the gathering made it
        QCOMPARE(browsedAtReport, fx.base());
        QCOMPARE(c.Dir1->path(), fx.base());
        QVERIFY(!core::readJournal(fx.out));
    } else {
        QCOMPARE(QDir(fx.out).entryList(QDir::Files),
                 (QStringList{"harbor0000.jpg", "harbor0001.bmp"}));
        QVERIFY(core::readJournal(fx.out));
    }
    QCOMPARE(desktop_->ends, 0);
    QVERIFY(w->isEnabled());
    QCOMPARE(w->windowTitle(), QStringLiteral("Sorvind"));
}

// Ctrl+G gathers again what the newest collection was gathered from, with
// its maps and file types whatever the window shows now, numbering on: only
// the new shot is copied. A folder that is gone is named, and nothing done.
void TestFrmVorn::ctrlGGathersAgain_data() {
    QTest::addColumn<bool>("gone");
    QTest::newRow("the same folder") << false;
    QTest::newRow("its folder gone") << true;
}

void TestFrmVorn::ctrlGGathersAgain() {
    QFETCH(bool, gone);
    Fixture fx;
    const auto w = makeWindow();
    const Controls c(w.get());
    showAfterAGathering(*w, *dialogs_, fx);
    c.cmdReset->click();
    c.optType[2]->click();  // .jpg only: the gathering took .bmp too
    testsupport::writeFile(fx.shots + "/harbor0005.jpg", "new");
    if (gone) {
        QVERIFY(QDir().rename(fx.shots, fx.path("moved")));
    }
    dialogs_->clear();
    dialogs_->queueQuestionAnswer(true);

    QTest::keyClick(c.File1, Qt::Key_G, Qt::ControlModifier);

    const auto boxes = dialogs_->boxes();
    if (gone) {
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].what, platform::BoxKind::Error);
        QVERIFY2(boxes[0].text.contains("the folder " + fx.shots + " is gone"),
                 qPrintable(boxes[0].text));
        QCOMPARE(QDir(fx.out).entryList(QDir::Files),
                 (QStringList{"harbor0000.jpg", "harbor0001.bmp"}));
        return;
    }
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0].kind, ScriptedDialogs::Box::Question);
    QCOMPARE(boxes[0].text,
             QStringLiteral("Gather again into %1 from the same 1 folder (shots)?").arg(fx.out));
    QCOMPARE(boxes[1].text, "1 new shot copied to " + fx.out + QDir::separator() +
                                "; 2 already in the collection were left out.");
    QCOMPARE(QDir(fx.out).entryList(QDir::Files),
             (QStringList{"harbor0000.jpg", "harbor0001.bmp", "harbor0002.jpg"}));
    QCOMPARE(testsupport::readFile(fx.out + "/harbor0002.jpg"), QByteArray("new"));
    QCOMPARE(core::readHistory(fx.out).size(), 2);
}

// In the path box Ctrl+Z undoes the typing, as in any text box; the output
// path box, where nothing is typed, leaves it to the window.
void TestFrmVorn::ctrlZInATextBox_data() {
    QTest::addColumn<QString>("box");
    // True where the window, and not the box, gets the key and asks its question.
    QTest::addColumn<bool>("asks");
    QTest::newRow("the path box") << "txtPath" << false;
    QTest::newRow("the output path box, read-only") << "txtOutPath" << true;
}

void TestFrmVorn::ctrlZInATextBox() {
    QFETCH(QString, box);
    QFETCH(bool, asks);
    Fixture fx;
    const auto w = makeWindow();
    showAfterAGathering(*w, *dialogs_, fx);
    dialogs_->clear();
    auto* edit = child<QLineEdit>(w.get(), box.toLatin1().constData());
    edit->setFocus();
    // In the path box this makes a path that names no folder, so the browser stays where it is.
    // The read-only box ignores the typing.
    QTest::keyClicks(edit, "zz");

    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);

    QCOMPARE(dialogs_->boxes().size(), asks ? 1 : 0);
    if (asks) {
        QCOMPARE(dialogs_->boxes().first().kind, ScriptedDialogs::Box::Question);
    }
    // In the path box the undo has taken the typing back; in the read-only box it never went in.
    QVERIFY(!edit->text().endsWith("zz"));
    QCOMPARE(QDir(fx.out).entryList(QDir::Files).size(), 2);  // No is the default
}

void TestFrmVorn::ctrlZWithNothingToTakeBack() {
    Fixture fx;
    const auto w = makeWindow();
    const Controls c(w.get());
    w->load();
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    dialogs_->clear();

    // Pressed once without an output path and once with one. The second message can name the
    // folder, the first cannot.
    QTest::keyClick(c.File1, Qt::Key_Z, Qt::ControlModifier);
    dialogs_->queueAnswer(fx.out);
    c.cmdSetPath->click();
    QTest::keyClick(c.File1, Qt::Key_Z, Qt::ControlModifier);

    // messages() leaves out the input box that Set output path opens in between, so two entries
    // remain.
    const auto boxes = dialogs_->messages();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0].text, QStringLiteral("There is no gathering to take back."));
    QCOMPARE(boxes[0].style, MessageStyle::Information);
    QCOMPARE(boxes[1].text,
             QStringLiteral("There is no gathering into %1 to take back.").arg(fx.out));
}

SORVIND_TEST_MAIN(TestFrmVorn)
#include "tst_frmvorn.moc"
