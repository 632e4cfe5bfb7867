#include "ui/FrmVorn.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <utility>

#include "core/FilePatterns.h"
#include "core/FreshListing.h"
#include "core/GatherAgain.h"
#include "core/HandOffFile.h"
#include "core/HandOffFolder.h"
#include "core/Journal.h"
#include "core/UndoPipeline.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Drives.h"
#include "platform/FileList.h"
#include "platform/FileOps.h"
#include "platform/Folders.h"
#include "platform/Interrupt.h"
#include "platform/PlatformError.h"
#include "platform/ProgramIcon.h"
#include "platform/RunAside.h"
#include "platform/Twips.h"
#include "settings/SettingsStore.h"
#include "ui/Buttons.h"
#include "ui/DriveList.h"
#include "ui/FileListBox.h"
#include "ui/FolderBrowser.h"
#include "ui/Fonts.h"
#include "ui/FrmMapNames.h"
#include "ui/HeaderList.h"
#include "ui/HelpWindow.h"
#include "ui/ProgressBar.h"

namespace ui {

namespace {

// How often a gathering lets the window repaint. Often enough for a smooth
// bar, seldom enough to cost nothing next to the copies.
constexpr qint64 kPaintIntervalMs = 50;

// A settings store that cannot be used is told once a window. After that the
// folder browser's moves save nothing (each would wait for a lock that stays,
// or fail again); Exit still tries.
void showStoreFailure(platform::Dialogs& dialogs, bool& shown, const QString& what,
                      const settings::StoreError& e) {
    if (!shown) {
        shown = true;
        dialogs.error(what + QStringLiteral("\r\n") + e.describe(),
                      platform::MessageStyle::Critical);
    }
}

void saveLastPath(platform::Dialogs& dialogs, bool& failureShown, const QString& path) {
    try {
        settings::saveSetting(settings::kApplication, settings::kSection, settings::kLastPathKey,
                              path);
    } catch (const settings::StoreError& e) {
        showStoreFailure(dialogs, failureShown, FrmVorn::tr("The last folder could not be saved."),
                         e);
    }
}

// A store that cannot be read counts as one without a last folder.
QString lastPath(platform::Dialogs& dialogs, bool& failureShown) {
    try {
        return settings::getSetting(settings::kApplication, settings::kSection,
                                    settings::kLastPathKey);
    } catch (const settings::StoreError& e) {
        showStoreFailure(dialogs, failureShown, FrmVorn::tr("The last folder could not be read."),
                         e);
        return {};
    }
}

}  // namespace

// The window as the screenshot logic sees it, over the real controls.
class MainWindowAdapter : public core::MainWindowView {
public:
    explicit MainWindowAdapter(FrmVorn& window) : w_(window) {}

    // Only a move made here counts for the second-read rule: the user's own
    // moves are long past when the screenshot logic next reads the list.
    void setBrowserPath(const QString& path) override {
        fresh_.forget();
        w_.listedByMove_ = false;
        w_.Dir1->setPath(path);
        if (w_.listedByMove_) {
            fresh_.listedByMove(w_.File1->path());
        }
    }
    QString browserPath() const override { return w_.Dir1->path(); }

    void setFileListPath(const QString& path) override {
        if (!fresh_.reuse(path)) {
            w_.File1->setPath(path);
        }
    }
    int fileCount() const override { return w_.File1->count(); }
    QString fileEntry(int index) const override { return w_.File1->entry(index); }
    QByteArray fileEntryBytes(int index) const override { return w_.File1->entryBytes(index); }
    void refreshFileList() override {
        fresh_.forget();
        w_.File1->refresh();
    }

    void setProgressMax(float max) override { w_.prbRename->setMax(max); }
    float progressValue() const override { return w_.prbRename->Value(); }
    void setProgressValue(float value) override {
        w_.prbRename->setValue(value);
        w_.keepPainting();
    }

    void setCaption(const QString& caption) override {
        w_.setWindowTitle(caption);
        w_.keepPainting();
    }

    void setStoppable(bool stoppable) override { w_.gatheringStoppable_ = stoppable; }
    // The gathering waits here a short while at a time: every wait ends in a paint.
    void waitingForDisk() override { w_.paintNow(); }

    // The work goes to a thread of its own while this one goes on painting
    // the window (a flush to a slow stick can take many seconds).
    void waitFor(const std::function<void()>& work) override {
        platform::runAside(work, [](const std::atomic<bool>& done) {
            QEventLoop loop;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
                if (done) {
                    loop.quit();
                }
            });
            poll.start(5);
            loop.exec();
        });
    }

    QString pathText() const override { return w_.txtPath->text(); }

    int dirRowCount() const override { return w_.lstDirs->count(); }
    QString dirRow(int row) const override { return w_.lstDirs->item(row)->text(); }
    void appendDirRow(const QString& text) override { w_.lstDirs->addItem(text); }
    void removeDirRow(int row) override { w_.lstDirs->removeRowKeepingPlace(row); }
    int selectedDirRow() const override {
        const QList<QListWidgetItem*> selected = w_.lstDirs->selectedItems();
        return selected.isEmpty() ? -1 : w_.lstDirs->row(selected.first());
    }

    void setShotsLabel(const QString& text) override { w_.lblNumberShots->setText(text); }
    void setMapsEnabled(bool enabled) override { w_.cmdMaps->setEnabled(enabled); }
    void setOutPathText(const QString& text) override { w_.txtOutPath->setText(text); }

private:
    FrmVorn& w_;
    core::FreshListing fresh_;
};

// While a gathering holds the window, input aimed at it is dropped rather
// than left queued, so nothing clicked or typed during the gathering (or an
// undo) acts after it.
// Only Escape and the close box get through, to askToStop (and are dropped
// then too). Boxes the gathering shows, and the question askToStop asks, are
// windows of their own and keep their input.
class BusyInputBlocker : public QObject {
public:
    BusyInputBlocker(QWidget* window, std::function<void()> askToStop)
        : window_(window), askToStop_(std::move(askToStop)) {
        qApp->installEventFilter(this);
    }
    ~BusyInputBlocker() override {
        // Whatever arrived since the window last repainted is dropped too.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!isInput(event) || !aimsAtWindow(watched)) {
            return false;
        }
        if (asksToStop(event)) {
            // A close event left accepted would close the window all the same;
            // a key event left accepted goes no further up to the window.
            if (event->type() == QEvent::Close) {
                event->ignore();
            }
            askToStop_();
        }
        return true;
    }

private:
    // The window itself (the system's events reach its native window first)
    // or one of its controls.
    bool aimsAtWindow(QObject* watched) const {
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            return widget->window() == window_;
        }
        if (auto* window = qobject_cast<QWindow*>(watched)) {
            return window == window_->windowHandle();
        }
        return false;
    }

    // Escape, or the title bar's close box (only a spontaneous close is input).
    static bool asksToStop(const QEvent* event) {
        return event->type() == QEvent::Close ||
               (event->type() == QEvent::KeyPress &&
                static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape);
    }

    static bool isInput(const QEvent* event) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::InputMethod:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletPress:
            case QEvent::TabletMove:
            case QEvent::TabletRelease:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
                return true;
            case QEvent::Close:  // the title bar's close box
                return event->spontaneous();
            default:
                return false;
        }
    }

    QWidget* window_;
    std::function<void()> askToStop_;
};

FrmVorn::FrmVorn(platform::Dialogs& dialogs, platform::Desktop& desktop, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      dialogs_(dialogs),
      desktop_(desktop),
      handOff_(std::make_unique<core::HandOffFolder>()),
      adapter_(std::make_unique<MainWindowAdapter>(*this)) {
    setObjectName(QStringLiteral("frmVorn"));
    setWindowTitle(platform::kProgramCaption);
    setWindowIcon(platform::programIcon());
    setFixedSize(platform::twipsToPixels(9990, this), platform::twipsToPixels(3720, this));
    createControls();
    connectSignals();
    enterPressesButtons(this);
}

FrmVorn::~FrmVorn() = default;

core::MainWindowView& FrmVorn::view() {
    return *adapter_;
}

void FrmVorn::createControls() {
    auto place = [this](QWidget* control, const char* name, int left, int top, int width,
                        int height, const QString& tip = QString()) {
        control->setParent(this);
        control->setObjectName(QLatin1String(name));
        platform::placeTwips(control, left, top, width, height);
        control->setFont(verdana());
        control->setToolTip(tip);
    };

    const QString browseTip = tr("Browse to the directories where your screenshots are stored");

    cmdRename = new QPushButton(tr("&Rename"));
    place(cmdRename, "cmdRename", 4680, 2880, 1215, 375,
          tr("Start the renaming and copying of files"));
    cmdRename->setEnabled(false);

    cmdExit = new QPushButton(tr("E&xit"));
    place(cmdExit, "cmdExit", 8520, 2880, 1335, 375);

    Drive1 = new DriveList;
    place(Drive1, "Drive1", 0, 120, 1935, 315, browseTip);

    Dir1 = new FolderBrowser;
    place(Dir1, "Dir1", 2040, 120, 2535, 1890, browseTip);

    File1 = new FileListBox;
    place(File1, "File1", 0, 600, 1935, 2175, browseTip);

    cmdInstr = new QPushButton(tr("&Instructions"));
    place(cmdInstr, "cmdInstr", 7200, 2880, 1215, 375, tr("Display instructions"));

    cmdSelect = new QPushButton(tr("&Select"));
    place(cmdSelect, "cmdSelect", 5880, 2880, 1215, 375,
          tr("When you have browsed to a directory with screenshots in it, click "
             "this button to add it to the list"));

    lstDirs = new HeaderList;
    place(lstDirs, "lstDirs", 4680, 120, 5175, 1455,
          tr("The list of directories that contain your screenshots"));
    lstDirs->setSortingEnabled(false);
    lstDirs->setSelectionMode(QAbstractItemView::SingleSelection);
    lstDirs->addItem(tr("Selected directories:"));

    txtPath = new QLineEdit;
    place(txtPath, "txtPath", 600, 2880, 3975, 375, tr("Current path"));

    lblPath = new QLabel(tr("Path:"));
    place(lblPath, "lblPath", -120, 2880, 615, 255);
    lblPath->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    lblNumberShots = new QLabel(tr("# of screenshots:"));
    place(lblNumberShots, "lblNumberShots", 4680, 1560, 2055, 255);

    cmdRemove = new QPushButton(tr("R&emove"));
    place(cmdRemove, "cmdRemove", 5880, 1920, 1215, 375, tr("Remove selected directory in list"));

    prbRename = new ProgressBar(this);
    prbRename->setObjectName(QStringLiteral("prbRename"));
    platform::placeTwips(prbRename, 120, 3360, 9735, 255);

    cmdSetPath = new QPushButton(tr("Set &output path"));
    place(cmdSetPath, "cmdSetPath", 8400, 2400, 1575, 375,
          tr("Specify the path where the output files will be placed"));

    lblOutPath = new QLabel(tr("Output directory:"));
    place(lblOutPath, "lblOutPath", 4560, 2400, 1575, 255);

    txtOutPath = new QLineEdit;
    place(txtOutPath, "txtOutPath", 6120, 2400, 2175, 285,
          tr("The directory where the renamed files will be placed"));
    txtOutPath->setReadOnly(true);

    cmdMaps = new QPushButton(tr("Set &mapnames"));
    place(cmdMaps, "cmdMaps", 8520, 1920, 1455, 375,
          tr("Select the names of the maps you want renamed"));
    cmdMaps->setEnabled(false);

    struct Option {
        const char* caption;
        int top;
        int width;
    };
    constexpr Option options[] = {{QT_TR_NOOP(".bmp and .jpg files"), 2040, 1935},
                                  {QT_TR_NOOP(".bmp files only"), 2280, 1575},
                                  {QT_TR_NOOP(".jpg files only"), 2520, 1455}};
    auto* types = new QButtonGroup(this);
    types->setExclusive(true);
    for (size_t i = 0; i < optType.size(); ++i) {
        optType[i] = new QRadioButton(tr(options[i].caption));
        place(optType[i], "optType", 2040, options[i].top, options[i].width, 255);
        optType[i]->setObjectName(QStringLiteral("optType%1").arg(i));
        types->addButton(optType[i], static_cast<int>(i));
    }
    optType[0]->setChecked(true);
    connect(types, &QButtonGroup::idClicked, this, &FrmVorn::optType_Click);

    cmdReset = new QPushButton(tr("Rese&t"));
    place(cmdReset, "cmdReset", 7200, 1920, 1215, 375,
          tr("Clear selected directories and output path"));

    // Names for screen readers, where no caption names the control.
    Drive1->setAccessibleName(tr("Drive"));
    Dir1->setAccessibleName(tr("Folders"));
    File1->setAccessibleName(tr("Files"));
    lstDirs->setAccessibleName(tr("Selected directories"));
    txtPath->setAccessibleName(tr("Path"));
    txtOutPath->setAccessibleName(tr("Output directory"));
    prbRename->setAccessibleName(tr("Progress"));
    lblPath->setBuddy(txtPath);

    // The order in which Tab moves the focus; labels and the progress bar take none.
    const QList<QWidget*> order = {cmdRename,  cmdExit,    Drive1,  Dir1,       File1,
                                   cmdInstr,   cmdSelect,  lstDirs, txtPath,    cmdRemove,
                                   cmdSetPath, txtOutPath, cmdMaps, optType[0], optType[1],
                                   optType[2], cmdReset};
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    // The focus starts where a user starts, browsing to a folder of shots,
    // not at the first control of the tab order (Rename, disabled until
    // Finished, so Exit would have it).
    Dir1->setFocus();

    // What the controls show before load(): the working folder on
    // its drive, its .jpg files, and an empty path box.
    const QString here = QDir::currentPath();
    try {
        Drive1->setDrive(platform::driveOf(here));
    } catch (const platform::PlatformError&) {
        // Not a listed drive: the list shows its first drive.
    }
    try {
        Dir1->setPath(here);
    } catch (const platform::PlatformError&) {
        try {
            Dir1->setPath(Drive1->drive());
        } catch (const platform::PlatformError&) {
        }
    }
    File1->setPattern(core::kJpgPattern);
    try {
        File1->setPath(Dir1->path());
    } catch (const platform::PlatformError&) {
    }
}

void FrmVorn::connectSignals() {
    connect(Drive1, &DriveList::driveChanged, this, &FrmVorn::Drive1_Change);
    connect(Dir1, &FolderBrowser::pathChanged, this, &FrmVorn::Dir1_Change);
    connect(Dir1, &FolderBrowser::highlighted, this, &FrmVorn::Dir1_Click);
    connect(Dir1, &FolderBrowser::openFailed, this,
            [this](const QString& why) { showFailure(tr("This folder cannot be opened."), why); });
    connect(txtPath, &QLineEdit::textChanged, this, &FrmVorn::txtPath_Change);
    connect(cmdSelect, &QPushButton::clicked, this, &FrmVorn::cmdSelect_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &FrmVorn::cmdRemove_Click);
    // The Delete key in the list of selected folders removes the highlighted
    // one as Remove does; elsewhere (the path box) it keeps its own meaning.
    auto* removeKey = new QShortcut(Qt::Key_Delete, lstDirs);
    removeKey->setContext(Qt::WidgetShortcut);
    connect(removeKey, &QShortcut::activated, this, &FrmVorn::cmdRemove_Click);
    connect(cmdReset, &QPushButton::clicked, this, &FrmVorn::cmdReset_Click);
    connect(cmdSetPath, &QPushButton::clicked, this, &FrmVorn::cmdSetPath_Click);
    connect(cmdInstr, &QPushButton::clicked, this, &FrmVorn::cmdInstr_Click);
    connect(cmdMaps, &QPushButton::clicked, this, &FrmVorn::cmdMaps_Click);
    connect(cmdRename, &QPushButton::clicked, this, &FrmVorn::cmdRename_Click);
    connect(cmdExit, &QPushButton::clicked, this, &FrmVorn::cmdExit_Click);
    // No control of its own: Ctrl+Z anywhere in the window but in the path
    // box, which keeps its own undo of typing.
    auto* undo = new QShortcut(QKeySequence::Undo, this);
    connect(undo, &QShortcut::activated, this, &FrmVorn::undoLastGathering);
    auto* again = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this);
    connect(again, &QShortcut::activated, this, &FrmVorn::gatherAgain);
}

void FrmVorn::load() {
    // A copy: the store changes below while this value is still used.
    const QString last = lastPath(dialogs_, storeFailed_);
    if (last.isEmpty()) {
        showDefaultDrive();
        dialogs_.messageBox(platform::BoxKind::Information,
                            tr("This is the first time this program has been run. Before you try "
                               "to\rrename any files, it is recommended to read the instructions "
                               "provided."),
                            platform::MessageStyle::Information, tr("First Run"));
    } else if (last.contains(QChar::Null) || !QDir::isAbsolutePath(last)) {
        // A value edited by hand or by another program may name no folder at
        // all; it is not handed to the system.
        showDefaultDrive();
    } else {
        try {
            Drive1->setDrive(platform::driveOf(last));
            Dir1->setPath(last);
        } catch (const platform::PlatformError&) {
            showDefaultDrive();
        }
    }
    prbRename->setValue(0);
    File1->setPattern(core::kBothTypesPattern);
}

void FrmVorn::showDefaultDrive() {
    try {
        Drive1->setDrive(platform::defaultDrive());
    } catch (const platform::PlatformError&) {
        // No such drive in the list: it keeps the drive it shows.
    }
}

void FrmVorn::Drive1_Change() {
    try {
        Dir1->setPath(platform::currentFolderOfDrive(Drive1->drive()));
        driveFailed_ = false;
        return;
    } catch (const platform::PlatformError&) {
    }
    dialogs_.error(tr("Drive unavailable or no disc inserted."), platform::MessageStyle::Critical);
    driveFailed_ = true;
    if (returningToDrive_) {
        return;  // the drive gone back to failed too; the outer call tries the next one
    }
    // Back to the drive of the last folder shown; when there is none, or it
    // fails as well, to the default drive. Each drive is tried once, so a
    // system where every drive fails cannot loop.
    const QScopedValueRollback<bool> returning(returningToDrive_, true);
    const QString candidates[] = {platform::driveOf(lastPath(dialogs_, storeFailed_)),
                                  platform::defaultDrive()};
    for (const QString& drive : candidates) {
        if (drive.isEmpty() || drive == Drive1->drive()) {
            continue;
        }
        driveFailed_ = false;
        try {
            Drive1->setDrive(drive);
        } catch (const platform::PlatformError&) {
            continue;  // not listed
        }
        if (!driveFailed_) {
            return;
        }
    }
}

void FrmVorn::Dir1_Change() {
    const QString path = Dir1->path();
    listedByMove_ = false;
    try {
        File1->setPath(path);
        listedByMove_ = true;
    } catch (const platform::PlatformError&) {
        // Listed but not readable: the file list stays empty.
    }
    // txtPath_Change then finds the browser already there. A text that already
    // reads so is left alone, so that the cursor of a user typing stays put.
    if (txtPath->text() != path) {
        txtPath->setText(path);
    }
    if (!storeFailed_) {
        saveLastPath(dialogs_, storeFailed_, path);
    }
}

// A folder highlighted in the browser but not opened: the file list and the
// path box show it, so that Select adds the folder the user sees highlighted
// and counts its files. Nothing is stored: the browser has not moved.
void FrmVorn::Dir1_Click(const QString& path) {
    try {
        File1->setPath(path);
    } catch (const platform::PlatformError&) {
        // Not readable: the file list stays empty, as for an opened folder.
    }
    const QScopedValueRollback<bool> showing(showingHighlight_, true);
    txtPath->setText(path);
}

void FrmVorn::txtPath_Change() {
    if (showingHighlight_) {
        return;  // the browser stays where it is, with the row highlighted
    }
    try {
        Dir1->setPath(txtPath->text());
    } catch (const platform::PlatformError&) {
        // Not (yet) a folder: the text stays and the browser stays where it is.
    }
}

void FrmVorn::optType_Click(int index) {
    static const QString patterns[] = {core::kBothTypesOptionPattern, core::kBmpPattern,
                                       core::kJpgPattern};
    if (index >= 0 && index < 3) {
        File1->setPattern(patterns[index]);
    }
}

void FrmVorn::cmdSelect_Click() {
    // The path box may hold a path typed to no folder, or to one that cannot
    // be read: it is refused as the browser refuses a row it cannot open,
    // instead of joining the list with the count of the folder shown.
    if (const QString typed = txtPath->text(); !typed.isEmpty()) {
        try {
            platform::requireOpenableFolder(
                typed, QStringLiteral(QT_TRANSLATE_NOOP("platform", "Open folder")));
        } catch (const platform::PlatformError& e) {
            showFailure(tr("This folder cannot be opened."), e.describe());
            return;
        }
    }
    selection_.select(view(), dialogs_);
}

void FrmVorn::cmdRemove_Click() {
    selection_.remove(view(), desktop_);
}

void FrmVorn::cmdReset_Click() {
    selection_.reset(view());
}

void FrmVorn::cmdSetPath_Click() {
    selection_.setOutputPath(view(), dialogs_);
}

void FrmVorn::cmdInstr_Click() {
    setEnabled(false);
    // Made after the disable, so the help window itself stays enabled.
    HelpWindow::forMainWindow(this)->show();
}

void FrmVorn::cmdMaps_Click() {
    // The scan reports the folders it cannot read itself; it throws nothing.
    auto* maps = new FrmMapNames(view(), dialogs_, *handOff_, this);
    connect(maps, &FrmMapNames::finished, this, [this] {
        show();
        cmdRename->setEnabled(true);
    });
    connect(maps, &FrmMapNames::cancelled, this, &FrmVorn::show);
    maps->show();
    hiddenAt_ = geometry().topLeft();
    hide();
}

void FrmVorn::cmdRename_Click() {
    QString handOff;
    try {
        handOff = handOff_->path();
    } catch (const platform::PlatformError& e) {
        showFailure(tr("The list of map names could not be read."), e.reason() + u'.');
        return;
    }
    core::GatheringRequest request = core::requestOf(selection_, handOff);
    request.pattern = File1->pattern();
    request.mapListFile = core::ListFile::Own;
    runGathering(std::move(request));
}

void FrmVorn::runGathering(core::GatheringRequest request) {
    {
        BusyInputBlocker blocker(this, [this] { askToStop(); });
        const QScopedValueRollback<BusyInputBlocker*> running(busyBlocker_, &blocker);
        paintTimer_.invalidate();
        // The gathering reports every failure itself; it throws nothing.
        lastGathering_ = core::gather(request, view(), dialogs_, desktop_);
    }
    if (lastGathering_.outcome == core::GatheringReport::Outcome::Refused &&
        lastGathering_.refusal == core::Refusal::Reason::NoOutputPath) {
        selection_.setOutputPath(view(), dialogs_);
    }
    // Asked to end during the gathering (a logout, a kill): the gathering has taken its
    // copies back, and the program ends as it was asked to. A stop is no
    // signal: the gathering has told it, and the window goes on.
    if (lastGathering_.signal != 0) {
        desktop_.endProgram();
    }
}

void FrmVorn::gatherAgain() {
    // The output folder entered, else the newest collection.
    QString folder = selection_.OutputPath;
    std::optional<core::GatheringAgain> again;
    try {
        if (folder.isEmpty()) {
            folder = core::lastGatheredFolder().value_or(QString());
        }
        if (!folder.isEmpty()) {
            again = core::gatheringAgain(folder);
        }
    } catch (const platform::Error& e) {
        dialogs_.error(tr("The last gathering cannot be run again. %1").arg(e.describe()));
        return;
    }
    if (!again) {
        dialogs_.error(folder.isEmpty()
                           ? tr("There is no gathering to run again.")
                           : tr("There is no gathering into %1 to run again.")
                                 .arg(QDir::toNativeSeparators(core::gatheredFolder(folder))),
                       platform::MessageStyle::Information);
        return;
    }
    if (again->folders.isEmpty()) {
        const platform::Failure refusal = core::againRefusal(*again, false);
        dialogs_.error(refusal.text);
        return;
    }
    const QString question = again->missing.isEmpty()
                                 ? core::againQuestion(*again)
                                 : core::againRefusal(*again, false).text +
                                       QStringLiteral("\r\n\r\n") +
                                       tr("Gather again into %1 from the other %n folders?",
                                          nullptr, static_cast<int>(again->folders.size()))
                                           .arg(QDir::toNativeSeparators(again->folder));
    if (!dialogs_.question(question, platform::kProgramCaption)) {
        return;
    }
    // Counted as Select counts, under the gathering's own file types.
    core::GatheringRequest request;
    request.dirs = again->folders;
    request.outputPath = again->folder;
    request.pattern = again->request.pattern;
    request.maps = again->request.maps;
    request.options.numberOn = true;
    platform::FileList files;
    files.setPattern(request.pattern);
    for (const QString& dir : request.dirs) {
        try {
            files.setPath(dir);
            request.shotCount += files.count();
        } catch (const platform::PlatformError&) {
            // The gathering's check pass names the folder.
        }
    }
    // The folders are listed under the gathering's file types, whatever the
    // type filter shows now, and the file list shows them again after.
    const QString shown = File1->pattern();
    File1->setPattern(request.pattern);
    runGathering(std::move(request));
    File1->setPattern(shown);
}

void FrmVorn::undoLastGathering() {
    core::UndoReport report;
    {
        // As during a gathering, input meanwhile is dropped; there is nothing to stop.
        BusyInputBlocker blocker(this, [] {});
        const QScopedValueRollback<BusyInputBlocker*> running(busyBlocker_, &blocker);
        // The output folder entered, else the folder of the newest gathering.
        report =
            core::undoGathering(core::UndoRequest{selection_.OutputPath, true}, view(), dialogs_);
    }
    if (report.signal != 0) {
        desktop_.endProgram();
    }
}

void FrmVorn::cmdExit_Click() {
    try {
        saveLastPath(dialogs_, storeFailed_, Dir1->path());
    } catch (...) {
        // The program ends all the same.
    }
    handOff_->remove();
    desktop_.endProgram();
}

void FrmVorn::askToStop() {
    // One question at a time; none once the gathering is past stopping, nor when a
    // stop or a signal is on its way already.
    if (!gatheringStoppable_ || askingToStop_ || platform::interruption() != 0) {
        return;
    }
    const QScopedValueRollback<bool> asking(askingToStop_, true);
    // The gathering waits at its repaint while the box is open (a flush under way
    // goes on), so it is still short of its last check when Yes comes: the
    // stop rolls every copy back, even when the flush finished meanwhile.
    if (dialogs_.question(tr("Stop the gathering? The copies made so far are taken back."),
                          platform::kProgramCaption) &&
        gatheringStoppable_) {
        platform::requestStop();
    }
}

void FrmVorn::keepPainting() {
    if (!busyBlocker_) {
        return;
    }
    if (paintTimer_.isValid() && paintTimer_.elapsed() < kPaintIntervalMs) {
        return;
    }
    paintNow();
}

void FrmVorn::paintNow() {
    if (!busyBlocker_) {
        return;
    }
    // All events, so that input waiting for the window reaches the blocker and
    // is dropped instead of piling up for after the gathering.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    paintTimer_.start();
}

void FrmVorn::showFailure(const QString& what, const QString& why) {
    dialogs_.error(what + QStringLiteral("\r\n") + why, platform::MessageStyle::Critical);
}

void FrmVorn::closeEvent(QCloseEvent* event) {
    // A disabled window takes no input, its close box included.
    if (!isEnabled() && event->spontaneous()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    // Closing the main window ends the program, whatever other window is open.
    handOff_->remove();
    QCoreApplication::quit();
}

void FrmVorn::showEvent(QShowEvent* event) {
    // A window manager places a window shown again anew unless it is given an
    // explicit position (of its client area).
    if (hiddenAt_) {
        if (QWindow* window = windowHandle()) {
            window->setPosition(*hiddenAt_);
        }
        hiddenAt_.reset();
    }
    QWidget::showEvent(event);
}

}  // namespace ui
