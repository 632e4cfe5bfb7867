#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace testsupport {

// Points the folders Sorvind keeps its own files in (platform/OwnFolders.h)
// into folder for as long as the object lives, so that a test's hand-off
// folders, digests and journals are its own and no other test program's: the
// runtime folder is folder/sorvind, the cache and the state folder lie in
// folder/cache and folder/state. Through XDG_RUNTIME_DIR, XDG_CACHE_HOME and
// XDG_STATE_HOME; on Windows, where the runtime folder is in the temporary
// folder and the other two in the local application data folder, through TEMP
// and TMP and the test home's own registry key (TestHome.h). What was set
// before comes back at the end.
class UserFoldersIn {
public:
    explicit UserFoldersIn(const QString& folder);
    ~UserFoldersIn();
    UserFoldersIn(const UserFoldersIn&) = delete;
    UserFoldersIn& operator=(const UserFoldersIn&) = delete;

private:
    void set(const char* variable, const QString& value);

    std::vector<std::pair<const char*, QByteArray>> before_;  // each variable set, as it was
    QString localAppDataBefore_;                              // Windows only
};

}  // namespace testsupport
