/*
 * Shows one folder as a tree with its ancestors above it and its subfolders below, and rebuilds
 * the tree when another folder is opened. A double click or Enter goes through openRow() to
 * setPath(), which reads the folder before it changes anything, then sets path_, rebuilds the rows
 * and emits pathChanged(). Each row carries its full path as data, since its text is only a name.
 * The row of the open folder is kept in current_, and comparing it with the current item tells
 * whether another row is highlighted.
 */
#include "ui/FolderBrowser.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>

#include "platform/Folders.h"
#include "platform/PlatformError.h"

namespace ui {

namespace {

constexpr int kPathRole = Qt::UserRole;

// Subfolders of an open folder, hidden ones included, ignoring case with ties
// by exact name, as the file list sorts its files.
QStringList readSubfolders(const QString& folder) {
    // QDir gives an empty list for a folder it cannot read, which would look like one without
    // subfolders; this call throws instead.
    platform::requireOpenableFolder(folder,
                                    QStringLiteral(QT_TRANSLATE_NOOP("platform", "Open folder")));
    QStringList names = QDir(folder).entryList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        // The names "b", "a" and "A" come out as "A", "a", "b".
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

QString joinPath(const QString& folder, const QString& name) {
    // Cleaning removes the double separator below the root: "/" and "srv" give "//srv", then
    // "/srv".
    return QDir::toNativeSeparators(
        QDir::cleanPath(QDir::fromNativeSeparators(folder) + QLatin1Char('/') + name));
}

}  // namespace

FolderBrowser::FolderBrowser(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setUniformRowHeights(true);
    setIndentation(10);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideRight);
    header()->setStretchLastSection(true);
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { openRow(item); });
    // Clicks are used rather than changes of the current item, because rebuild() sets the current
    // item too and that is no highlight by the user.
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        emit highlighted(item->data(0, kPathRole).toString());
    });
}

QString FolderBrowser::normalized(const QString& folder) {
    if (folder.isEmpty()) {
        return folder;
    }
    return QDir::toNativeSeparators(
        QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(folder)).absoluteFilePath()));
}

void FolderBrowser::setPath(const QString& folder) {
    if (folder.isEmpty()) {
        throw platform::PlatformError(
            QStringLiteral(QT_TRANSLATE_NOOP("platform", "Open folder")), {folder},
            QStringLiteral(QT_TRANSLATE_NOOP("platform", "No folder given")));
    }
    const QString shown = normalized(folder);
    const QStringList subfolders = readSubfolders(shown);  // throws before anything changes
    // For the folder already shown the reading only proves that it still opens; the rows stay as
    // they were built.
    if (shown == path_) {
        if (highlightsOther()) {
            setCurrentItem(current_);
            scrollToItem(current_);
            emit pathChanged(path_);
        }
        return;
    }
    // rebuild() works from path_, so it is set first; the signal comes last, when receivers find
    // the new rows in place.
    path_ = shown;
    rebuild(subfolders);
    emit pathChanged(path_);
}

void FolderBrowser::rebuild(const QStringList& subfolders) {
    setUpdatesEnabled(false);
    // Deletes every row, so current_ and any item a caller holds are invalid from here on;
    // current_ is set again below.
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

    // The chain of folders from the root down to the current one.
    QStringList chain;
    // For "/srv/maps" the chain becomes "/", "/srv", "/srv/maps"; the root is its own parent,
    // which ends the loop.
    QString folder = QDir::fromNativeSeparators(path_);
    while (true) {
        chain.prepend(QDir::toNativeSeparators(folder));
        const QString up = QFileInfo(folder).path();
        if (up == folder) {
            break;  // the root
        }
        folder = up;
    }
    QTreeWidgetItem* parentItem = nullptr;
    for (const QString& p : chain) {
        // The root has no file name, so the first row shows its whole path.
        const QString name = parentItem ? QFileInfo(QDir::fromNativeSeparators(p)).fileName() : p;
        auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(this);
        item->setText(0, name);
        item->setIcon(0, open);
        item->setData(0, kPathRole, p);
        item->setExpanded(true);
        parentItem = item;
    }
    QTreeWidgetItem* current = parentItem;
    QList<QTreeWidgetItem*> children;
    children.reserve(subfolders.size());
    for (const QString& name : subfolders) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, name);
        item->setIcon(0, closed);
        item->setData(0, kPathRole, joinPath(path_, name));
        children.append(item);
    }
    // Added in one step, so the tree handles one insertion instead of one per subfolder; the
    // current row then owns them.
    current->addChildren(children);
    current->setExpanded(true);
    current_ = current;
    setCurrentItem(current);
    scrollToItem(current);
    setUpdatesEnabled(true);
}

QStringList FolderBrowser::rowPaths() const {
    QStringList paths;
    // The iterator takes only a non-const tree; nothing is changed through it. It visits a parent
    // before its children, which is the order on screen.
    for (QTreeWidgetItemIterator it(const_cast<FolderBrowser*>(this)); *it; ++it) {
        paths.append((*it)->data(0, kPathRole).toString());
    }
    return paths;
}

void FolderBrowser::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        openRow(currentItem());
        return;
    }
    // The base class decides which keys move the highlight, so the item is compared before and
    // after; an arrow key at the end of the list emits nothing.
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    if (currentItem() && currentItem() != before) {
        emit highlighted(currentItem()->data(0, kPathRole).toString());
    }
}

void FolderBrowser::openRow(QTreeWidgetItem* item) {
    if (!item) {
        return;
    }
    // This runs inside Qt's event handling, which exceptions must not pass through, so a failure
    // becomes a signal. The path is copied out of the item before setPath() can delete the row.
    try {
        setPath(item->data(0, kPathRole).toString());
    } catch (const platform::PlatformError& e) {
        emit openFailed(e.describe());
    }
}

}  // namespace ui
