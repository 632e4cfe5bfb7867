#pragma once

#include <QByteArray>
#include <QString>

namespace core {

// The folder browser (Dir1) and the file list (File1) of a front end: what the
// gathering's checks and plan, the map scan, the selection and undo list
// folders through, so that they list them as the window does.
class FolderView {
public:
    virtual ~FolderView() = default;

    // Setting a path that changes the folder shown runs the browser's change
    // handler before returning: the file list and the path box follow. Throws
    // platform::PlatformError when the folder cannot be opened; the browser
    // then stays where it was.
    virtual void setBrowserPath(const QString& path) = 0;
    // The folder shown, written the way the browser writes it.
    virtual QString browserPath() const = 0;

    // The file list, under the type filter in force. Setting the path reads
    // the folder at once; throws platform::PlatformError when it cannot.
    virtual void setFileListPath(const QString& path) = 0;
    virtual int fileCount() const = 0;
    virtual QString fileEntry(int index) const = 0;
    // The entry as the filesystem holds it: the bytes to open the file by,
    // which differ from the shown name when it is not valid in the system's
    // encoding.
    virtual QByteArray fileEntryBytes(int index) const = 0;
    virtual void refreshFileList() = 0;
};

}  // namespace core
