#pragma once

#include <QAbstractListModel>
#include <QListView>

#include "platform/FileList.h"

namespace ui {

// The rows of a platform::FileList, for a view; no item object per file, so
// that a folder of many thousands of files shows at once.
class FileListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit FileListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const platform::FileList& list() const { return list_; }

    // Each throws as FileList does; the rows follow the list in every case.
    void setPath(const QString& folder);
    void setPattern(const QString& patterns);
    void refresh();

private:
    platform::FileList list_;
};

// The file list box: the files of one folder that match its pattern. Writing
// its path or pattern emits no signal.
class FileListBox : public QListView {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);

    // Reads folder at once, even when it is the one shown. Throws
    // platform::PlatformError when it cannot be read; the list is then empty.
    void setPath(const QString& folder);
    QString path() const { return model_->list().path(); }

    // ";"-joined wildcard patterns; re-reads the folder shown. Never throws.
    void setPattern(const QString& patterns);
    QString pattern() const { return model_->list().pattern(); }

    // Reads the folder again. Throws platform::PlatformError when it cannot.
    void refresh();

    int count() const { return model_->list().count(); }
    QString entry(int index) const { return model_->list().entry(index); }
    QByteArray entryBytes(int index) const { return model_->list().entryBytes(index); }
    const QStringList& entries() const { return model_->list().entries(); }

private:
    FileListModel* model_;
};

}  // namespace ui
