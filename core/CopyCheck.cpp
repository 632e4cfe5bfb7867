/*
 * Reads the copies back on a second thread while the calling thread polls a shared counter and
 * reports progress, then compares each result with the journal's record. The reader's results or
 * exception are used only after the join. Comparison follows list order, so the first bad copy is
 * the one thrown.
 */
#include "core/CopyCheck.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <thread>
#include <vector>

#include "core/Texts.h"
#include "platform/FileLook.h"
#include "platform/FileOps.h"
#include "platform/Interrupt.h"
#include "platform/PlatformError.h"

namespace core {

namespace {

const QString kCheckCopy = QStringLiteral(QT_TRANSLATE_NOOP("platform", "Check copy"));

}  // namespace

void checkOnDevice(const QString& out, const QList<JournalCopy>& copies,
                   const std::function<void(qsizetype done)>& onProgress,
                   const std::function<void()>& onWait) {
    QStringList names;
    names.reserve(copies.size());
    for (const JournalCopy& copy : copies) {
        names.append(copy.name);
    }
    // The reads go on threads of their own; this one (a window's, often)
    // shows how far they are.
    std::atomic<qsizetype> done = 0;
    std::atomic<bool> ended = false;
    std::vector<platform::FileLook> looks;
    std::exception_ptr failure;
    std::thread reader([&] {
        try {
            looks = platform::readBack(out, names, done);
        } catch (...) {
            failure = std::current_exception();
        }
        // Set last and on both paths, so the polling loop also ends when the read throws.
        ended = true;
    });
    qsizetype shown = 0;
    while (!ended) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Read once, so the count compared and the count reported agree even while the reader
        // moves on.
        const qsizetype now = done;
        if (now != shown) {
            shown = now;
            onProgress(shown);
        } else {
            onWait();
        }
    }
    reader.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
    // Returning here means nothing was compared, so a caller must ask for the interruption itself
    // before taking the copies as checked.
    if (platform::interruption() != 0) {
        return;
    }
    // The reader may finish during the sleep with its last count unshown; an empty list reports 0
    // here.
    onProgress(copies.size());
    for (qsizetype i = 0; i < copies.size(); ++i) {
        const JournalCopy& copy = copies.at(i);
        const platform::FileLook& look = looks.at(size_t(i));
        const QString path = platform::joined(out, copy.name);
        if (look.kind == platform::FileLook::Failed) {
            throw platform::PlatformError(kCheckCopy, {path}, look.reason)
                .withCause(
                    Texts::tr("the copy %1 could not be read back: %2").arg(path, look.reason));
        }
        // Identity comes before content: another file under the same name is refused even if its
        // bytes are equal.
        if (look.kind != platform::FileLook::Regular || look.id.inode != copy.id.inode ||
            look.id.device != copy.id.device) {
            throw platform::PlatformError(
                kCheckCopy, {path},
                QStringLiteral(
                    QT_TRANSLATE_NOOP("platform", "It is no longer the copy this gathering made")));
        }
        if (!(look.hash == copy.hash) || look.id.size != copy.id.size) {
            throw platform::PlatformError(
                kCheckCopy, {path},
                QStringLiteral(QT_TRANSLATE_NOOP(
                    "platform", "The device returned other bytes than were written")))
                .withCause(Texts::tr("the device returned other bytes than were written for "
                                     "the copy %1")
                               .arg(path));
        }
    }
}

}  // namespace core
