#pragma once

#include <QTreeWidget>

namespace ui {

// The folder browser: the folders of the current path from the root down,
// each one step further in, then the subfolders of the current folder (hidden
// ones too, sorted ignoring case). A single click or the arrow keys only
// highlight a row (highlighted()); a double click or Enter opens that folder.
// Its value, path(), is the folder opened: absolute and cleaned, in native
// separators, with no trailing separator except at the root.
class FolderBrowser : public QTreeWidget {
    Q_OBJECT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
public:
    explicit FolderBrowser(QWidget* parent = nullptr);

    QString path() const { return path_; }

    // Shows folder (relative paths are taken from the working folder). Raises
    // pathChanged() before it returns when the folder shown changes, and also
    // when it is the folder shown but the user had highlighted another row,
    // which goes back to the folder's own. Throws platform::PlatformError when
    // the folder cannot be opened; nothing changes then.
    void setPath(const QString& folder);

    // Whether the user has highlighted a row other than the open folder's.
    bool highlightsOther() const { return currentItem() != current_; }

    // The path of each row, top to bottom (ancestors, current, subfolders).
    QStringList rowPaths() const;

    // The browser's form of a path: absolute, cleaned, native separators.
    static QString normalized(const QString& folder);

signals:
    void pathChanged(const QString& path);
    // A row the user opened could not be opened; the message says why.
    void openFailed(const QString& message);
    // The user highlighted the row of path (a single click, or the arrow
    // keys), which stays unopened.
    void highlighted(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Every row is always open: no expand arrows, only the indentation.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

private:
    void openRow(QTreeWidgetItem* item);
    void rebuild(const QStringList& subfolders);

    QString path_;
    QTreeWidgetItem* current_ = nullptr;  // the open folder's row
};

}  // namespace ui
