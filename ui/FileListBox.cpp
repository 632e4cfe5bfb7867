/*
 * Shows a platform::FileList in a list view through a model that holds no rows of its own. The box
 * passes each call to the model, which wraps the reading in a model reset, so the view drops its
 * selection and asks for the rows anew.
 */
#include "ui/FileListBox.h"

#include <QScopeGuard>

namespace ui {

int FileListModel::rowCount(const QModelIndex& parent) const {
    // Only the invisible root has rows; a file has none below it.
    return parent.isValid() ? 0 : list_.count();
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= list_.count()) {
        return {};
    }
    return list_.entry(index.row());
}

void FileListModel::setPath(const QString& folder) {
    beginResetModel();
    // The rows follow the list also when reading it throws.
    const auto end = qScopeGuard([this] { endResetModel(); });
    list_.setPath(folder);
}

void FileListModel::setPattern(const QString& patterns) {
    beginResetModel();
    const auto end = qScopeGuard([this] { endResetModel(); });
    list_.setPattern(patterns);
}

void FileListModel::refresh() {
    beginResetModel();
    const auto end = qScopeGuard([this] { endResetModel(); });
    list_.refresh();
}

// The model is a child of the box and is deleted with it.
FileListBox::FileListBox(QWidget* parent) : QListView(parent), model_(new FileListModel(this)) {
    setModel(model_);
    // Lets the view measure one row instead of every row of a long list.
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void FileListBox::setPath(const QString& folder) {
    model_->setPath(folder);
}

void FileListBox::setPattern(const QString& patterns) {
    model_->setPattern(patterns);
}

void FileListBox::refresh() {
    model_->refresh();
}

}  // namespace ui
