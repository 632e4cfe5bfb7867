#include "ui/FrmMapNames.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

#include "core/HandOffFile.h"
#include "core/HandOffFolder.h"
#include "core/HandOffNames.h"
#include "core/MapScan.h"
#include "platform/Dialogs.h"
#include "platform/FileOps.h"
#include "platform/PlatformError.h"
#include "platform/ProgramIcon.h"
#include "platform/Twips.h"
#include "ui/Buttons.h"
#include "ui/Fonts.h"
#include "ui/HeaderList.h"
#include "ui/HelpWindow.h"

namespace ui {

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                    const QString& toolTip, int left, int top, int width, int height) {
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(QString::fromLatin1(name));
    result->setToolTip(toolTip);
    platform::placeTwips(result, left, top, width, height);
    return result;
}

// Where the hand-off file is, for a message.
QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

}  // namespace

// A dialog owned by the main window: no taskbar button of its own, and it goes
// with the main window. The main window is hidden, not disabled, while this one
// is open, so its enabled state never reaches this window.
FrmMapNames::FrmMapNames(core::MainWindowView& view, platform::Dialogs& dialogs,
                         core::HandOffFolder& handOff, QWidget* main)
    : QWidget(main, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                        Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      view_(view),
      dialogs_(dialogs),
      handOff_(handOff) {
    setObjectName(QStringLiteral("frmMapNames"));
    setWindowTitle(tr("Select map names"));
    setWindowIcon(platform::programIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(platform::twipsToPixels(4680, this), platform::twipsToPixels(4065, this));

    // Created in tab order, so focus moves through them in that order.
    lstMaps = new HeaderList(this);
    lstMaps->setObjectName(QStringLiteral("lstMaps"));
    lstMaps->setSelectionMode(QAbstractItemView::SingleSelection);
    lstMaps->setSortingEnabled(false);
    lstMaps->setFont(verdana());
    lstMaps->setToolTip(tr("Listing of all mapnames in the selected directories"));
    platform::placeTwips(lstMaps, 0, 120, 4695, 2820);

    cmdAdd = button(this, "cmdAdd", tr("&Add"), tr("Add a map to the list"), 0, 3120, 975, 375);
    cmdDel = button(this, "cmdDel", tr("&Delete"), tr("Remove a map from the list"), 1080, 3120,
                    1095, 375);
    cmdFin =
        button(this, "cmdFin", tr("&Finished"),
               tr("When you have the list the way you want it, click here"), 3480, 3120, 1095, 375);

    lblCurrent = new QLabel(tr("Currently 0 maps listed"), this);
    lblCurrent->setObjectName(QStringLiteral("lblCurrent"));
    lblCurrent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCurrent->setAutoFillBackground(true);
    lblCurrent->setFont(verdana());
    platform::placeTwips(lblCurrent, 1920, 3720, 2655, 255);

    cmdHelp = button(this, "cmdHelp", tr("&Help"), QString(), 2280, 3120, 1095, 375);

    setTabOrder(lstMaps, cmdAdd);
    setTabOrder(cmdAdd, cmdDel);
    setTabOrder(cmdDel, cmdFin);
    setTabOrder(cmdFin, cmdHelp);
    enterPressesButtons(this);

    connect(cmdAdd, &QPushButton::clicked, this, &FrmMapNames::add);
    connect(cmdDel, &QPushButton::clicked, this, &FrmMapNames::del);
    connect(cmdFin, &QPushButton::clicked, this, &FrmMapNames::finish);
    connect(cmdHelp, &QPushButton::clicked, this, &FrmMapNames::help);
    // The keys a user tries first: Escape leaves as the close box does, Delete
    // deletes the highlighted map as the Delete button does.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
    connect(new QShortcut(Qt::Key_Delete, this), &QShortcut::activated, this, &FrmMapNames::del);

    findMaps();
}

FrmMapNames::~FrmMapNames() {
    // The help window is a top-level window of its own; it must not outlive
    // the window it returns to.
    delete help_;
}

QStringList FrmMapNames::mapNames() const {
    QStringList names;
    names.reserve(RowCount > 0 ? RowCount - 1 : 0);
    for (qint32 row = 1; row < RowCount; ++row) {
        names.append(lstMaps->item(row)->text());
    }
    return names;
}

void FrmMapNames::findMaps() {
    lstMaps->addItem(tr("Maps found:"));
    RowCount = 1;

    const core::MapScanResult result =
        core::findMaps(view_, [&](const QString& name) { appendMap(name); });

    if (!result.unreadable.isEmpty()) {
        QString text =
            tr("These selected directories could not be read, so their maps are not listed:");
        for (const QString& path : result.unreadable) {
            text += QStringLiteral("\r\n") + QDir::toNativeSeparators(path);
        }
        dialogs_.error(text);
    }
    if (!result.refused.isEmpty()) {
        dialogs_.error(tr("These map names are not listed:") + QStringLiteral("\r\n") +
                       result.refused.join(QStringLiteral("\r\n")));
    }
}

void FrmMapNames::appendMap(const QString& name) {
    lstMaps->addItem(name);
    ++RowCount;
    showCount();
}

void FrmMapNames::showCount() {
    lblCurrent->setText(tr("Currently %n maps listed.", nullptr, RowCount - 1));
}

void FrmMapNames::add() {
    const QString answer = dialogs_.inputBox(tr("Enter the name of the map:"), tr("Add a map"));
    // Cancel, Escape or OK on an empty box: the user added nothing, and
    // nothing is said (a name is never empty).
    if (answer.isEmpty()) {
        return;
    }

    bool onList = false;
    for (qint32 row = 1; row < RowCount && !onList; ++row) {
        onList = lstMaps->item(row)->text() == answer;
    }
    if (onList) {
        dialogs_.messageBox(platform::BoxKind::Error, tr("%1 is already on the list.").arg(answer),
                            platform::MessageStyle::Information, tr("Error"));
        return;
    }
    if (const std::optional<QString> problem = core::mapNameProblem(answer)) {
        dialogs_.error(*problem);
        return;
    }
    appendMap(answer);
}

void FrmMapNames::del() {
    const QList<QListWidgetItem*> selected = lstMaps->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    const int row = lstMaps->row(selected.first());
    if (row <= 0 || selected.first()->text().isEmpty()) {
        return;
    }
    lstMaps->removeRowKeepingPlace(row);
    --RowCount;
    showCount();
}

void FrmMapNames::finish() {
    const QStringList names = mapNames();
    emit finished(names);

    QString path;
    QString text;
    try {
        path = handOff_.path();
        core::writeMapList(path, names);
    } catch (const platform::PlatformError& e) {
        text =
            path.isEmpty()
                ? tr("The map list could not be saved: %1.").arg(e.reason())
                : tr("The map list could not be saved to %1: %2.").arg(shownPath(path), e.reason());
    } catch (const core::HandOffError& e) {
        text =
            (path.isEmpty() ? tr("The map list could not be saved.")
                            : tr("The map list could not be saved to %1.").arg(shownPath(path))) +
            QStringLiteral("\r\n") + e.describe();
    }
    if (!text.isEmpty()) {
        // Rename is enabled all the same, so no older or half-written list may
        // stay behind for it: without the file it reports that the list is missing.
        // A link in its place goes, never what it points to.
        if (!path.isEmpty() && (QFileInfo::exists(path) || QFileInfo(path).isSymLink())) {
            try {
                platform::deleteFile(path);
            } catch (const platform::PlatformError& stale) {
                text += QStringLiteral("\r\n") + tr("It could not be deleted either (%1), so "
                                                    "Rename may still find an older list "
                                                    "there.")
                                                     .arg(stale.reason());
            }
        }
        text += QStringLiteral("\r\n") + tr("Use Set mapnames to choose the maps again.");
        dialogs_.error(text, platform::MessageStyle::Critical);
    }

    finishing_ = true;
    close();
}

void FrmMapNames::help() {
    help_ = HelpWindow::forMapNames(this);
    help_->show();
    setEnabled(false);
}

void FrmMapNames::closeEvent(QCloseEvent* event) {
    // While the help window is open this window takes no input, its close box
    // included.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    // Closed through the title bar: the main window comes back as it was when
    // Set mapnames was clicked; no list is handed over.
    if (!finishing_) {
        emit cancelled();
    }
    event->accept();
}

}  // namespace ui
