// core::execute and core::gather: a prepared run carried out, all or nothing.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <vector>

#include "core/CopyCheck.h"
#include "core/CopyWidth.h"
#include "core/GatheringMessages.h"
#include "core/GatheringPipeline.h"
#include "core/Journal.h"
#include "core/Texts.h"
#include "platform/Desktop.h"
#include "platform/FileLook.h"
#include "platform/FileOps.h"
#include "platform/Interrupt.h"
#include "platform/Workers.h"
#include "platform/outputfolder/OutputFolder.h"

namespace core {

namespace {

using platform::MessageStyle;

// How long the gathering waits for the disk's next step before it lets the window
// repaint: short enough that the window never looks frozen.
constexpr std::chrono::milliseconds kWaitSlice(20);
// How often the copies are looked at while their width is measured: a
// stretch of small files lasts a few milliseconds, and a stretch one at a
// time that lasts a whole slice would cost a short run much of its time.
constexpr std::chrono::milliseconds kMeasureSlice(2);
// How long, once the program is asked to end, the gathering waits for copies
// in flight to end: a read from a dead share may never return.
constexpr std::chrono::milliseconds kLeaveAfter(500);

// The run's two phases, as the caption names them.
enum class Phase { Copying, Checking };

QString caption(float value, qint32 shotCount, Phase phase = Phase::Copying) {
    // nearbyint under the default rounding mode: a half goes to the even
    // neighbour. More files than were counted (some came after their folder
    // was selected) show as 100%, not past it.
    const double shown = std::min(double(value), double(shotCount));
    const int percentage = static_cast<int>(std::nearbyint(shown / shotCount * 100.0));
    // The number takes the place of a sign, a blank, as it always has.
    const QString number =
        (percentage >= 0 ? QStringLiteral(" ") : QString()) + QString::number(percentage);
    return (phase == Phase::Copying ? Texts::tr("%1 - Working: %2%")
                                    : Texts::tr("%1 - Checking: %2%"))
        .arg(platform::kProgramCaption, number);
}

QString reportText(const PreparedGathering& gathering, qint32 copiesMade) {
    const QString& out = gathering.out;
    if (!gathering.plan.leftOut.isEmpty()) {
        return messages::grownReport(copiesMade, countLeftOut(gathering.plan), out);
    }
    const qint32 shotCount = gathering.shotCount;
    return copiesMade >= shotCount
               ? Texts::tr("%n files renamed successfully and copied to: %1", nullptr, copiesMade)
                     .arg(out)
               : Texts::tr("%1/%n files renamed successfully and copied to: %2", nullptr, shotCount)
                     .arg(copiesMade)
                     .arg(out);
}

// What rolling a gathering's copies back came to.
struct RolledBack {
    QString text;   // a sentence on what happened, for a box's details
    bool complete;  // every copy removed: the output folder is as it was
};

// Waits for workers that are being left because of another failure, whose
// own failure then tells nothing more.
void joinQuietly(platform::Workers& workers) {
    try {
        workers.join();
    } catch (...) {
    }
}

// A planned copy as the gathering made it (or not yet), to roll back if the
// gathering cannot complete.
struct MadeCopy {
    bool made = false;
    platform::FileStamp id;
    std::optional<platform::ContentHash> sourceDigest;  // taken right after the copy
};

// What the copy pass shares with its workers, which may outlive it: one left
// to a read that does not return touches nothing else.
struct CopyState {
    explicit CopyState(int width) : current(size_t(width), -1) {}

    std::shared_ptr<platform::OutputFolder> folder;
    // Copies read back and compared need every digest; else the journal tells
    // a clone by its stamp.
    platform::OutputFolder::CloneDigest cloneDigest = platform::OutputFolder::CloneDigest::Taken;
    std::atomic<qsizetype> next = 0;
    std::atomic<qsizetype> made = 0;
    std::atomic<qint64> madeBytes = 0;
    std::atomic<int> allowed = 0;
    bool widthAsked = false;  // else clones go at their own width
    std::mutex widthMutex;
    std::condition_variable widened;

    // Guards what follows: whether the pass has left the workers, each
    // worker's copy in flight (-1 for none), each planned copy's outcome.
    // The workers share it, as each writes only its own entries: no worker
    // waits for another at each copy; the pass takes it alone to leave them
    // or to take the outcomes.
    std::shared_mutex mutex;
    bool left = false;
    std::vector<qsizetype> current;
    std::vector<MadeCopy> copies;
};

// The copies of one gathering and the folder they go into: whatever does not
// complete is rolled back, so that nothing of the gathering stays.
class CopyPass {
public:
    explicit CopyPass(const PreparedGathering& gathering) : gathering_(gathering) {}

    void open() { folder_ = std::make_shared<platform::OutputFolder>(gathering_.out); }

    // Makes every planned copy on threads of its own, several in flight where
    // the output folder takes them faster so (as measured, see CopyWidth), while this thread (a
    // window's, often) only waits and reports: onProgress gets how many copies the disk has taken
    // so far, sampled every few milliseconds, until every copy made is on the disk (only a short
    // flush is then left), and onWait is called while the disk takes no step. Each copy goes under
    // its own planned name, so the order in which they complete changes nothing. On the first
    // failure, or when the program is asked to end, no further copy starts; the copies in flight
    // end (made or failed), and the failure is thrown. Once the program is asked to end, a copy
    // whose read does not return (a dead network share) is not waited for past kLeaveAfter: it is
    // left to its thread, which takes its copy back itself should the read ever return, and its
    // source is named by unanswered().
    void copyAll(const std::function<void(double)>& onProgress,
                 const std::function<void()>& onWait) {
        const qsizetype count = gathering_.plan.copies.size();
        const int wanted =
            gathering_.copiesInFlight > 0 ? gathering_.copiesInFlight : folder_->copiesInFlight();
        const int width =
            static_cast<int>(std::clamp<qsizetype>(wanted, 1, std::max<qsizetype>(count, 1)));
        // A width asked for is kept; else the gathering measures which to keep.
        qint64 work = count * CopyWidth::kFileCost;
        for (const platform::FileStamp& source : gathering_.sources) {
            work += source.size;
        }
        CopyWidth measured(gathering_.copiesInFlight > 0 ? 1 : width, work,
                           CopyWidth::Clock::now());
        const auto state = std::make_shared<CopyState>(width);
        state->folder = folder_;
        state->cloneDigest = gathering_.checkCopies ? platform::OutputFolder::CloneDigest::Taken
                                                    : platform::OutputFolder::CloneDigest::Left;
        state->copies.assign(size_t(count), {});
        state->allowed = gathering_.copiesInFlight > 0 ? width : measured.allowed();
        state->widthAsked = gathering_.copiesInFlight > 0;
        // Whatever the ending, the outcome of each copy is the pass's then;
        // a worker left to itself no longer writes it.
        const auto keep = qScopeGuard([&] {
            const std::lock_guard lock(state->mutex);
            made_ = std::move(state->copies);
        });
        platform::Workers workers("copy");
        const platform::Workers::StopSeen stopped = workers.stopSeen();
        // Each worker takes the next copy by one atomic step and writes only
        // its own entry of the copies. Only a worker beyond the width allowed
        // waits, until the width changes. What it takes of the gathering it
        // takes while the pass has not left it.
        const PreparedGathering* gathering = &gathering_;
        workers.start(width, [stopped, state, gathering, count](int worker) {
            // From the first clone on, each worker narrows the width itself:
            // the pass looks at the copies only now and then.
            const auto allowed = [&] {
                const int now = state->allowed.load();
                return !state->widthAsked && state->folder->copiesShareBlocks()
                           ? CopyWidth::forClones(now)
                           : now;
            };
            while (!stopped() && state->next.load() < count) {
                if (worker >= allowed()) {
                    std::unique_lock lock(state->widthMutex);
                    // Now and then, to see a stop or the end.
                    state->widened.wait_for(lock, std::chrono::milliseconds(50), [&] {
                        return worker < allowed() || state->next.load() >= count;
                    });
                    continue;
                }
                const qsizetype index = state->next.fetch_add(1);
                if (index >= count) {
                    break;
                }
                QByteArray source;
                QString name;
                platform::FileStamp expected;
                {
                    const std::shared_lock lock(state->mutex);
                    if (state->left) {
                        return;
                    }
                    const GatheringPlan& plan = gathering->plan;
                    const PlannedCopy& planned = plan.copies.at(index);
                    source = plan.source(planned);
                    name = plan.name(planned);
                    expected = gathering->sources.value(index);
                    state->current[size_t(worker)] = index;
                }
                MadeCopy copy;
                try {
                    copy.id = state->folder->copyIn(source, name, expected, &copy.sourceDigest,
                                                    state->cloneDigest);
                } catch (...) {
                    const std::shared_lock lock(state->mutex);
                    state->current[size_t(worker)] = -1;
                    throw;
                }
                copy.made = true;
                const std::shared_lock lock(state->mutex);
                if (state->left) {
                    // The gathering has ended without this copy: it goes.
                    try {
                        state->folder->remove(name, copy.id);
                    } catch (const platform::PlatformError&) {
                        // Nobody is left to tell.
                    }
                    return;
                }
                state->current[size_t(worker)] = -1;
                state->madeBytes.fetch_add(copy.id.size);
                state->copies[size_t(index)] = std::move(copy);
                state->made.fetch_add(1);
            }
            // The workers waiting for a wider width end with the last copy
            // taken, not at their next look.
            const std::lock_guard lock(state->widthMutex);
            state->widened.notify_all();
        });
        try {
            platform::WriteProgress seen;
            double shown = 0;
            std::optional<std::chrono::steady_clock::time_point> leaveAt;
            for (;;) {
                // Every few milliseconds, and at once when the last worker
                // has ended; then until the disk has taken every copy, woken
                // at its end.
                const bool ended =
                    workers.waitUntilEnded(measured.measuring() ? kMeasureSlice : kWaitSlice);
                // Once the last worker has ended, waiting makes sense only
                // for what the disk has not taken yet: nothing else changes
                // (every clone, say, counts as taken once made).
                const bool allTaken =
                    seen.copied == state->made.load() && seen.written >= double(seen.copied);
                const platform::WriteProgress progress =
                    ended && !allTaken
                        ? folder_->waitForProgress(seen, kWaitSlice)
                        : folder_->waitForProgress(seen, std::chrono::milliseconds(0));
                // Copies made that the disk has not taken show nothing: a
                // window waiting through them would not paint.
                if (progress.written == seen.written) {
                    onWait();
                }
                seen = progress;
                if (workers.stopped()) {
                    if (ended) {
                        break;
                    }
                    if (platform::interruption() != 0) {
                        const auto now = std::chrono::steady_clock::now();
                        if (!leaveAt) {
                            leaveAt = now + kLeaveAfter;
                        } else if (now >= *leaveAt) {
                            leave(workers, *state);
                            return;
                        }
                    }
                    continue;
                }
                const qsizetype madeNow = state->made.load();
                // Clones are not measured: their width is their own.
                const bool cloning = folder_->copiesShareBlocks() && measured.cloning();
                if (measured.note(state->next.load(), madeNow, state->madeBytes.load(),
                                  CopyWidth::Clock::now()) ||
                    cloning) {
                    {
                        const std::lock_guard lock(state->widthMutex);
                        state->allowed = measured.allowed();
                    }
                    state->widened.notify_all();
                }
                // Each copy the disk has taken is a step of its own, as when
                // they come one at a time; a large one shows its parts too.
                while (std::floor(shown) + 1 <= progress.written) {
                    shown = std::floor(shown) + 1;
                    onProgress(shown);
                }
                if (progress.written > shown) {
                    shown = progress.written;
                    onProgress(shown);
                }
                if (ended && progress.written >= double(madeNow)) {
                    break;
                }
            }
        } catch (...) {
            workers.stop();
            joinQuietly(workers);
            throw;
        }
        workers.join();
    }

    // The sources whose read did not answer when the pass left their copies.
    const QStringList& unanswered() const { return unanswered_; }

    // Leaves the copies still in flight to their threads: nothing they do
    // from now on is the gathering's.
    void leave(platform::Workers& workers, CopyState& state) {
        {
            const std::lock_guard lock(state.mutex);
            state.left = true;
            for (const qsizetype index : state.current) {
                if (index >= 0) {
                    unanswered_.append(platform::pathText(
                        gathering_.plan.source(gathering_.plan.copies.at(index))));
                }
            }
        }
        workers.leave();
    }

    // The copies made, in the plan's order, for the gathering's journal.
    // Those of planned copies begin to end.
    QList<GatheredCopy> placed(qsizetype begin, qsizetype end) const {
        QList<GatheredCopy> copies;
        copies.reserve(end - begin);
        for (size_t i = size_t(begin); i < size_t(end); ++i) {
            if (made_[i].made) {
                const PlannedCopy& planned = gathering_.plan.copies.at(qsizetype(i));
                // The source's path only where its digest is still to take.
                const std::optional<platform::ContentHash>& digest = made_[i].sourceDigest;
                copies.append({gathering_.plan.name(planned), made_[i].id,
                               digest ? QByteArray() : gathering_.plan.source(planned), digest});
            }
        }
        return copies;
    }

    void flush() { folder_->flush(); }
    void close() { folder_.reset(); }
    const QString& out() const { return gathering_.out; }
    size_t planned() const { return made_.size(); }
    qint32 copiesMade() const {
        return static_cast<qint32>(std::count_if(made_.begin(), made_.end(),
                                                 [](const MadeCopy& copy) { return copy.made; }));
    }

    // Rolls back every copy made and, when the gathering made the output folder,
    // that folder once empty again.
    RolledBack rollBack(bool madeFolder) {
        QStringList kept;
        const qint32 made = copiesMade();
        for (size_t i = made_.size(); i-- > 0;) {
            if (!made_[i].made) {
                continue;
            }
            try {
                folder_->remove(gathering_.plan.name(gathering_.plan.copies.at(qsizetype(i))),
                                made_[i].id);
            } catch (const platform::PlatformError& e) {
                kept.append(e.describe());
            }
        }
        folder_.reset();
        const bool folderGone = madeFolder && platform::removeEmptyFolder(gathering_.out);

        QString text;
        if (made == 0) {
            text = Texts::tr("Nothing had been copied.");
        } else if (kept.isEmpty()) {
            text = made == 1 ? Texts::tr("The one copy this run had made was removed.")
                             : Texts::tr("The %1 copies this run had made were removed.").arg(made);
        } else {
            text = Texts::tr("%n of the %1 copies this run had made could not be removed:\r\n%2",
                             nullptr, static_cast<int>(kept.size()))
                       .arg(made)
                       .arg(messages::cappedLines(kept).join(QStringLiteral("\r\n")));
        }
        if (folderGone) {
            text += QStringLiteral(" ") +
                    Texts::tr("The output folder, which this run had made, was removed again.");
        }
        if (kept.isEmpty()) {
            text +=
                QStringLiteral(" ") + Texts::tr("The output folder is as it was before the run.");
        }
        made_.clear();
        return {text, kept.isEmpty()};
    }

private:
    const PreparedGathering& gathering_;
    // Shared with a copy left to a read that does not return.
    std::shared_ptr<platform::OutputFolder> folder_;
    std::vector<MadeCopy> made_;  // one for each planned copy
    QStringList unanswered_;
};

void stopWhenAsked(const QString& out) {
    if (platform::interruption() != 0) {
        throw platform::Stopped(QStringLiteral(QT_TRANSLATE_NOOP("platform", "Rename run")), {out});
    }
}

// While it lives the view offers to stop the gathering; end() withdraws the offer
// once a stop would come too late.
class StopOffer {
public:
    explicit StopOffer(ProgressView& view) : view_(view) { view_.setStoppable(true); }
    ~StopOffer() { end(); }
    StopOffer(const StopOffer&) = delete;
    StopOffer& operator=(const StopOffer&) = delete;

    void end() {
        if (offered_) {
            offered_ = false;
            view_.setStoppable(false);
        }
    }

private:
    ProgressView& view_;
    bool offered_ = true;
};

// What the gathering was asked to do, for its record: each folder absolute,
// with which folder it is now, so that a folder gone or replaced by the time
// it is gathered again is told.
RecordedRequest recordedRequest(const PreparedGathering& gathering) {
    RecordedRequest request;
    for (const QString& dir : gathering.plan.dirs) {
        const QString path = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
        // Only which folder it is: its device and inode.
        const platform::FileStamp stamp =
            platform::stampOf(platform::pathBytes(path)).value_or(platform::FileStamp{});
        request.folders.append({path, {.device = stamp.device, .inode = stamp.inode}});
    }
    request.maps = gathering.plan.mapNames;
    request.pattern = gathering.pattern;
    return request;
}

// Reads every copy back from the device and compares it with its source, a
// phase of the progress of its own. Throws platform::Error for a copy that
// reads back otherwise, or that cannot be checked.
void checkCopies(const GatheringRecord& record, const QString& out, ProgressView& view) {
    const std::optional<QList<JournalCopy>> copies = record.copies();
    if (!copies) {
        // A copy the record could not read cannot be checked either.
        std::rethrow_exception(record.failure());
    }
    const auto count = static_cast<qint32>(copies->size());
    view.setProgressMax(static_cast<float>(count));
    view.setProgressValue(0);
    view.setCaption(caption(0, count, Phase::Checking));
    checkOnDevice(
        out, *copies,
        [&](qsizetype done) {
            view.setProgressValue(static_cast<float>(done));
            view.setCaption(caption(static_cast<float>(done), count, Phase::Checking));
        },
        [&] { view.waitingForDisk(); });
}

QString stoppedText() {
    return Texts::tr(
        "The gathering was stopped. The copies it had made were removed; the output "
        "folder is as it was.");
}

QString stoppedNotRolledBackText() {
    return Texts::tr("The gathering was stopped, but not every copy it had made could be removed.");
}

// A stopped gathering, its copies rolled back: the window as before the gathering, and the
// user told what became of the copies, and which reads did not answer.
void tellStopped(const RolledBack& rolledBack, const QStringList& unanswered, ProgressView& view,
                 platform::Dialogs& dialogs) {
    view.setProgressValue(0);
    view.setCaption(platform::kProgramCaption);
    const QString details = messages::unanswered(unanswered).join(QStringLiteral("\r\n"));
    if (rolledBack.complete) {
        dialogs.messageBox(platform::BoxKind::Information, stoppedText(), MessageStyle::Information,
                           platform::kProgramCaption, details);
    } else {
        dialogs.error(stoppedNotRolledBackText(), MessageStyle::Exclamation,
                      details.isEmpty() ? rolledBack.text
                                        : rolledBack.text + QStringLiteral("\r\n\r\n") + details);
    }
}

// A shot left out as the same as an earlier folder's shot is in the
// collection only through that shot's copy: the copy, made now, must have the
// bytes compared (that shot may have been written in place since). Throws
// platform::PlatformError when one has not, so that the gathering is rolled
// back rather than leave the shot out of the collection.
void checkCopiesOfShotsLeftOut(const PreparedGathering& gathering) {
    const GatheringPlan& plan = gathering.plan;
    QStringList names;
    QList<const LeftOut*> shots;
    for (const LeftOut& shot : plan.leftOut) {
        if (shot.sameAs >= 0) {
            names.append(plan.name(plan.copies.at(shot.sameAs)));
            shots.append(&shot);
        }
    }
    if (names.isEmpty()) {
        return;
    }
    const std::vector<platform::FileLook> looks = platform::lookAt(gathering.out, names);
    for (qsizetype i = 0; i < shots.size(); ++i) {
        const platform::FileLook& look = looks.at(size_t(i));
        if (look.kind != platform::FileLook::Regular || !(look.hash == shots.at(i)->hash)) {
            const LeftOut& shot = *shots.at(i);
            throw platform::PlatformError(
                QStringLiteral(QT_TRANSLATE_NOOP("platform", "Compare with the collection")),
                {platform::pathText(plan.source(shot.shot)),
                 platform::pathText(plan.source(plan.copies.at(shot.sameAs)))},
                QStringLiteral(QT_TRANSLATE_NOOP(
                    "platform",
                    "The first was left out as the same as the second, which changed before it "
                    "was copied: its copy has other bytes")));
        }
    }
}

// Ends a gathering that could not complete, error being what stopped it: its
// copies go, and the user is told why, or that the gathering was stopped; a
// signal's ending is told nothing. A failure while the program is asked to end
// (a call the signal broke off) counts as the interruption.
GatheringReport failed(CopyPass& pass, bool madeFolder, const std::exception_ptr& error,
                       PipelineView& view, platform::Dialogs& dialogs, GatheringReport report) {
    const RolledBack rolledBack = pass.rollBack(madeFolder);
    if (platform::isStop(error) || platform::interruption() != 0) {
        report.outcome = GatheringReport::Outcome::Interrupted;
        report.unanswered = pass.unanswered();
        if (platform::endingSignal() == 0) {
            tellStopped(rolledBack, report.unanswered, view, dialogs);
        }
        return report;
    }
    const QString& out = pass.out();
    platform::Failure failure = platform::failureOf(
        error, messages::gatheringError(),
        [&](const QString& why) { return messages::cannotGather(out, why); },
        rolledBack.text.split(QStringLiteral("\r\n")));
    failure.details += QStringLiteral("\r\n\r\n") + rolledBack.text;
    dialogs.failure(failure);
    return report;
}

}  // namespace

GatheringReport execute(const PreparedGathering& gathering, PipelineView& view,
                        platform::Dialogs& dialogs, platform::Desktop& desktop) {
    GatheringReport report;
    report.mapNames = gathering.plan.mapNames;
    report.mapCounters = gathering.plan.firstNumbers;
    report.unmatchedMaps = unmatchedMaps(gathering.plan);
    const QString& out = gathering.out;

    const bool missing = gathering.makeFolder && !platform::probePath(gathering.outputPath);
    if (missing && gathering.plan.copies.isEmpty()) {
        // No selected file is a shot of a chosen map: a folder made for
        // nothing would only be taken away again, and a count of 0 copied
        // "to" it would name a folder that is not there.
        report.outcome = GatheringReport::Outcome::Completed;
        dialogs.messageBox(platform::BoxKind::Report,
                           Texts::tr("No shot of the chosen maps was found in the selected "
                                     "folders. Nothing was copied, and %1 was not made.")
                               .arg(out),
                           MessageStyle::Information, Texts::tr("Operation completed!"));
        return report;
    }
    bool madeFolder = false;
    if (missing) {
        try {
            platform::makeDirectory(gathering.outputPath);
            madeFolder = true;
        } catch (const platform::PlatformError& e) {
            dialogs.failure(messages::folderNotMade(gathering.outputPath, e,
                                                    QFileInfo::exists(gathering.outputPath)));
            return report;
        }
    }
    // From here until the last check below, a stop asked rolls the gathering back.
    StopOffer stoppable(view);
    view.setProgressMax(static_cast<float>(gathering.shotCount));
    view.setProgressValue(0);

    // From here on every failure ends the gathering with one message, after the
    // copies made so far are rolled back.
    CopyPass pass(gathering);
    GatheringRecord record(
        out, madeFolder, recordedRequest(gathering),
        gathering.checkCopies ? RecordDigests::Every : RecordDigests::WhereNeeded);
    try {
        // Each copy appears under its final name once complete.
        pass.open();
        pass.copyAll(
            [&](double written) {
                view.setProgressValue(static_cast<float>(written));
                view.setCaption(caption(view.progressValue(), gathering.shotCount));
            },
            [&] { view.waitingForDisk(); });
        stopWhenAsked(out);

        // The copies are not flushed one by one; the report waits until they
        // are all on disk. A window goes on repainting meanwhile. While the
        // system writes them out, they are looked at for the journal: the one
        // flush and the look, which needs nothing of it, side by side.
        view.waitFor([&] {
            platform::Workers flushing("flush");
            flushing.start(1, [&](int) { pass.flush(); });
            checkCopiesOfShotsLeftOut(gathering);
            record.look(qsizetype(pass.planned()),
                        [&](qsizetype begin, qsizetype end) { return pass.placed(begin, end); });
            flushing.join();
        });
        stopWhenAsked(out);
        if (gathering.checkCopies && pass.copiesMade() > 0) {
            checkCopies(record, out, view);
        }
        // The last check. A stop asked while the flush ran, even one answered
        // after the flush had finished, still rolls every copy back: the gathering
        // has not reported yet. Past this point the gathering is complete, and
        // nothing is left to stop.
        stopWhenAsked(out);
        stoppable.end();

        // Every copy has its final name already; the browser and the file
        // list move to the output folder to show them.
        if (!madeFolder || pass.copiesMade() > 0) {
            view.setBrowserPath(out);
            view.setFileListPath(out);
            view.refreshFileList();
        }
    } catch (const std::exception&) {
        // A platform error, a stop, or memory running out: no file of the
        // gathering may stay.
        stoppable.end();
        return failed(pass, madeFolder, std::current_exception(), view, dialogs, report);
    }

    // The gathering has completed: what follows changes no file but an empty
    // folder the gathering made, which it rolls back.
    pass.close();
    const bool folderGone =
        madeFolder && pass.copiesMade() == 0 && platform::removeEmptyFolder(gathering.out);
    report.outcome = GatheringReport::Outcome::Completed;
    report.copiesMade = pass.copiesMade();
    report.leftOut = static_cast<qint32>(gathering.plan.leftOut.size());
    report.mapCounters = gathering.plan.counters;
    // The journal that lets the gathering be undone; the report says how.
    const std::optional<platform::Failure> unjournaled =
        report.copiesMade > 0 ? record.write() : std::nullopt;
    report.undoable = report.copiesMade > 0 && !unjournaled;
    dialogs.messageBox(
        platform::BoxKind::Report, reportText(gathering, report.copiesMade),
        MessageStyle::Information, Texts::tr("Operation completed!"),
        (gathering.plan.notes + (report.undoable ? QStringList{undoHint(out)} : QStringList{}))
            .join(QStringLiteral("\r\n\r\n")));
    if (unjournaled) {
        dialogs.failure(*unjournaled);
    }

    view.setProgressMax(static_cast<float>(gathering.shotCount));
    view.setProgressValue(static_cast<float>(gathering.shotCount));
    try {
        if (!folderGone) {
            desktop.openFolder(out);
        }
    } catch (const platform::PlatformError& e) {
        dialogs.failure({Texts::tr("The copies are complete, but the output folder %1 "
                                   "could not be shown in the file browser: %2.")
                             .arg(out, e.reason()),
                         e.describe(),
                         MessageStyle::Exclamation,
                         Texts::tr("cannot show %1 in the file browser: %2").arg(out, e.reason()),
                         {Texts::tr("The copies are complete.")}});
    }
    view.setProgressValue(0);
    view.setCaption(platform::kProgramCaption);
    return report;
}

GatheringReport gather(const GatheringRequest& request, PipelineView& view,
                       platform::Dialogs& dialogs, platform::Desktop& desktop) {
    // Ctrl+C, a logout or a kill during the gathering end it here, with its copies
    // rolled back, rather than the program with half a gathering in the folder.
    const platform::InterruptScope interruptible;
    GatheringReport report;
    auto prepared = prepare(request, view, dialogs);
    if (auto* refusal = std::get_if<Refusal>(&prepared)) {
        // A refusal while the program is asked to end (a folder read the
        // signal broke off) is the interruption, not told.
        if (refusal->reason != Refusal::Reason::Interrupted && platform::interruption() == 0) {
            showRefusal(*refusal, dialogs);
            report.outcome = GatheringReport::Outcome::Refused;
            report.refusal = refusal->reason;
        } else {
            report.outcome = GatheringReport::Outcome::Interrupted;
        }
    } else {
        report = execute(std::get<PreparedGathering>(prepared), view, dialogs, desktop);
    }
    // A signal during the report or the file browser still ends the program;
    // a stop is no signal, and ends nothing but the gathering.
    report.signal = platform::endingSignal();
    return report;
}

}  // namespace core
