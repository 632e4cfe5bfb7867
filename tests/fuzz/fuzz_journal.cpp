// The journal reader on any bytes: it reads a journal or says why it cannot;
// what it reads names only files directly in an absolute folder, and comes
// back the same once written and read again.

#include <QDir>
#include <optional>

#include "core/Journal.h"
#include "platform/FileOps.h"
#include "tests/fuzz/Fuzz.h"
#include "tests/support/TestHome.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const testsupport::TestHome home(testsupport::TestHome::Share::Never);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QList<core::Journal> history;
    try {
        history = core::parseHistory(fuzz::bytes(data, size), QStringLiteral("fuzz.json"));
    } catch (const core::JournalError& e) {
        FUZZ_CHECK(!e.describe().isEmpty());
        return 0;
    }
    for (const core::Journal& journal : history) {
        FUZZ_CHECK(QDir::isAbsolutePath(journal.folder));
        for (const core::JournalCopy& copy : journal.copies) {
            FUZZ_CHECK(platform::isFileName(copy.name));
            FUZZ_CHECK(copy.id.size >= 0);
        }
        for (const core::RecordedFolder& folder : journal.request.folders) {
            FUZZ_CHECK(QDir::isAbsolutePath(folder.path));
        }
    }
    if (!history.isEmpty()) {
        const QList<core::Journal> again =
            core::parseHistory(core::historyBytes(history), QStringLiteral("again.json"));
        FUZZ_CHECK(again == history);
    }
    return 0;
}
