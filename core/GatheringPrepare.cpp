// core::prepare: everything a gathering reads and checks before its first copy.

#include <QFileInfo>
#include <QSet>
#include <algorithm>

#include "core/CollectionMatch.h"
#include "core/GatheringMessages.h"
#include "core/GatheringPipeline.h"
#include "core/HandOffFile.h"
#include "core/HashCache.h"
#include "core/Selection.h"
#include "core/Texts.h"
#include "platform/DeviceKind.h"
#include "platform/FileLook.h"
#include "platform/FileOps.h"
#include "platform/ShownText.h"
#include "platform/WindowsNames.h"
#include "platform/outputfolder/OutputFolder.h"

namespace core {

namespace {

using platform::Failure;
using platform::MessageStyle;
using Reason = Refusal::Reason;

// Where each map's copies would start, numbered on: "harbor from 0012, mill from 0003".
QString numberedFrom(const GatheringPlan& onwards) {
    QStringList from;
    QSet<int> maps;
    for (const PlannedCopy& copy : onwards.copies) {
        if (!maps.contains(copy.map)) {
            maps.insert(copy.map);
            from.append(Texts::tr("%1 from %2")
                            .arg(onwards.mapNames.at(copy.map))
                            .arg(copy.number, 4, 10, QLatin1Char('0')));
        }
    }
    return from.join(QStringLiteral(", "));
}

// How many of the chosen shots are there already and left out, and whether
// to number the others on: onwards is the plan numbered on, chosen how many
// copies it had before its shots were left out. Each variant is a whole text
// of its own, singular and plural apart, so that a translation can word each.
QString numberOnQuestion(const GatheringPlan& onwards, qsizetype chosen) {
    const LeftOutCounts counts = countLeftOut(onwards);
    const qsizetype earlier = counts.earlier;
    const qsizetype there = counts.there;
    const qsizetype others = onwards.copies.size();
    QString leftOut;
    if (there > 0 && earlier == 0) {
        leftOut = (there == 1 ? Texts::tr("%1 of the %2 chosen shots is already in the "
                                          "collection and is left out")
                              : Texts::tr("%1 of the %2 chosen shots are already in the "
                                          "collection and are left out"))
                      .arg(there)
                      .arg(chosen);
    } else if (there == 0 && earlier > 0) {
        leftOut = (earlier == 1 ? Texts::tr("%1 of the %2 chosen shots is the same as a shot "
                                            "from an earlier folder and is left out")
                                : Texts::tr("%1 of the %2 chosen shots are the same as a shot "
                                            "from an earlier folder and are left out"))
                      .arg(earlier)
                      .arg(chosen);
    } else if (there > 0) {
        const QString inCollection = (there == 1 ? Texts::tr("%1 is already in the collection")
                                                 : Texts::tr("%1 are already in the collection"))
                                         .arg(there);
        const QString fromEarlier =
            (earlier == 1 ? Texts::tr("%1 is the same as a shot from an earlier folder")
                          : Texts::tr("%1 are the same as a shot from an earlier folder"))
                .arg(earlier);
        leftOut = Texts::tr("%n of the %1 chosen shots are left out: %2, %3", nullptr,
                            static_cast<int>(onwards.leftOut.size()))
                      .arg(QString::number(chosen), inCollection, fromEarlier);
    } else if (chosen == 1) {
        leftOut = Texts::tr("The chosen shot is not in the collection yet");
    } else {
        leftOut = Texts::tr("None of the %1 chosen shots is in the collection yet").arg(chosen);
    }
    const QString from = numberedFrom(onwards);
    if (onwards.leftOut.isEmpty()) {
        return (others == 1 ? Texts::tr("%1; number it on after the shots already there (%2)?")
                            : Texts::tr("%1; number them on after the shots already there (%2)?"))
            .arg(leftOut, from);
    }
    if (others == 1) {
        return Texts::tr("%1; number the other one on after the shots already there (%2)?")
            .arg(leftOut, from);
    }
    return Texts::tr("%1; number the other %2 on after the shots already there (%3)?")
        .arg(leftOut, QString::number(others), from);
}

// What a front end that cannot ask tells when it does not number on: why the
// run cannot go on as it is, then the question it would have asked.
Failure numberOnUnasked(const GatheringPlan& onwards, qsizetype taken, const QString& question) {
    Failure failure;
    failure.cannot = messages::cannotGather(
        onwards.out, Texts::tr("it already holds shots of the chosen maps (%n of the names "
                               "this run would give are taken)",
                               nullptr, static_cast<int>(taken)));
    failure.notes.append(question);
    return failure;
}

// Every chosen shot is in the collection already: nothing to copy, and no
// question to ask.
Refusal allThere(const GatheringPlan& plan) {
    const qsizetype chosen = plan.leftOut.size();
    QStringList lines;
    lines.reserve(chosen);
    for (const LeftOut& shot : plan.leftOut) {
        lines.append(plan.shown(shot));
    }
    const QString text =
        chosen == 1
            ? Texts::tr("The chosen shot is already in the collection %1; nothing was copied.")
                  .arg(platform::shownText(plan.out))
            : Texts::tr(
                  "All %1 chosen shots are already in the collection %2; nothing was "
                  "copied.")
                  .arg(chosen)
                  .arg(platform::shownText(plan.out));
    return Refusal{
        .reason = Reason::AlreadyThere,
        .failure = {.text = text,
                    .details =
                        (plan.notes + messages::cappedLines(lines)).join(QStringLiteral("\r\n")),
                    .style = MessageStyle::Information},
        .leftOut = lines};
}

// The refusal's message: the first problem, how many more, and that nothing
// was copied; onwards, when numbering on was tried, what it would meet.
QString refusalText(const QList<Problem>& problems, const QList<Problem>& onwards,
                    const QString& out) {
    QString text = Texts::tr("Nothing was copied to %1: %2.")
                       .arg(platform::shownText(out), problems.first().text);
    if (problems.size() > 1) {
        const qsizetype more = problems.size() - 1;
        text +=
            more == 1
                ? QStringLiteral("\r\n\r\n") + Texts::tr(
                                                   "1 more copy meets a problem like this; the "
                                                   "details list both.")
                : QStringLiteral("\r\n\r\n") + Texts::tr(
                                                   "%1 more copies meet a problem like this; the "
                                                   "details list them all.")
                                                   .arg(more);
    }
    if (!onwards.isEmpty()) {
        text +=
            QStringLiteral("\r\n\r\n") + Texts::tr(
                                             "Numbering the new copies on after the shots already "
                                             "there would not help: %1.")
                                             .arg(onwards.first().text);
    }
    return text;
}

QStringList problemLines(const QList<Problem>& problems) {
    QStringList lines;
    const qsizetype shown = std::min(problems.size(), messages::kDetailsLimit);
    for (qsizetype i = 0; i < shown; ++i) {
        QString line = problems.at(i).text;
        line[0] = line.at(0).toUpper();
        lines.append(line + u'.');
    }
    if (shown < problems.size()) {
        lines.append(Texts::tr("... and %1 more.").arg(problems.size() - shown));
    }
    return lines;
}

QString refusalDetails(const QList<Problem>& problems, const QList<Problem>& onwards,
                       const QString& out) {
    QStringList lines = QStringList{Texts::tr("Output folder: %1").arg(platform::shownText(out))} +
                        problemLines(problems);
    if (!onwards.isEmpty()) {
        lines += Texts::tr("Numbered on after the shots already there:");
        lines += problemLines(onwards);
    }
    return lines.join(QStringLiteral("\r\n"));
}

// Why the missing output folder at path could not be made, as far as the
// disk tells without trying: an entry in the way, or no folder above it.
std::optional<Refusal> unmakeable(const QString& path) {
    const QFileInfo info(path);
    const bool inTheWay = info.exists() || info.isSymLink();
    if (!inTheWay && platform::probePath(info.absolutePath())) {
        return std::nullopt;
    }
    const auto error = platform::PlatformError::ofSystem(
        QStringLiteral(QT_TRANSLATE_NOOP("platform", "Make directory")), {path},
        inTheWay ? EEXIST : ENOENT);
    return Refusal{Reason::OutputFolder, messages::folderNotMade(path, error, inTheWay)};
}

// The plan's problems, or the plan numbered on when the user wants it, less
// the shots the collection holds already.
std::variant<GatheringPlan, Refusal> checkAgainstFolder(GatheringPlan plan,
                                                        const platform::FolderFacts& facts,
                                                        PipelineView& view,
                                                        platform::Dialogs& dialogs, bool dryRun,
                                                        bool numberOn) {
    const QList<Problem> problems = preflight(plan, facts);
    if (problems.isEmpty()) {
        return plan;
    }
    QList<Problem> onwardProblems;
    const bool onlyTaken = std::all_of(problems.cbegin(), problems.cend(),
                                       [](const Problem& p) { return p.kind == Problem::Taken; });
    if (onlyTaken) {
        // A collection that grows: its shots are there already, and the new
        // copies may number on after them if the user wants it.
        GatheringPlan onwards = plan;
        {
            HashCache cache(HashCache::defaultPath());
            leaveOutWhatIsThere(onwards, facts, cache, view);
            if (!cache.ignoredWhy().isEmpty()) {
                onwards.notes.append(
                    Texts::tr("The cache of digests %1 was not used, as it is not yours alone "
                              "(%2): every file compared was read.")
                        .arg(platform::shownText(cache.path()), cache.ignoredWhy()));
            }
            if (!dryRun) {
                try {
                    cache.save();
                } catch (const platform::PlatformError&) {
                    // Without it the next gathering reads the files again; no more.
                }
            }
        }
        if (onwards.copies.isEmpty()) {
            return allThere(onwards);
        }
        renumber(onwards, numbersAfter(plan.mapNames, facts));
        onwardProblems = preflight(onwards, facts);
        if (onwardProblems.isEmpty()) {
            const QString question = numberOnQuestion(onwards, plan.copies.size());
            if (!numberOn &&
                !dialogs.question(question, platform::kProgramCaption,
                                  numberOnUnasked(onwards, problems.size(), question))) {
                return Refusal{Reason::Declined};
            }
            return onwards;
        }
    }
    platform::Failure failure{refusalText(problems, onwardProblems, plan.out),
                              refusalDetails(problems, onwardProblems, plan.out)};
    // On a command line the first problem is the reason, and the others follow.
    failure.cannot = messages::cannotGather(plan.out, problems.first().text);
    failure.notes = problemLines(problems.mid(1));
    if (!onwardProblems.isEmpty()) {
        failure.notes +=
            Texts::tr("Numbering the new copies on after the shots already there would not help:");
        failure.notes += problemLines(onwardProblems);
    }
    return Refusal{Reason::Plan, failure};
}

}  // namespace

GatheringRequest requestOf(const Selection& selection, const QString& mapListPath,
                           GatheringOptions options) {
    return GatheringRequest{selection.DirList, selection.OutputPath, selection.ShotCount,
                            mapListPath, options};
}

std::variant<PreparedGathering, Refusal> prepare(const GatheringRequest& request,
                                                 PipelineView& view, platform::Dialogs& dialogs) {
    // The map list is read afresh for every gathering. A list that cannot be read,
    // or holds no names, leaves nothing to rename.
    QStringList mapNames;
    try {
        mapNames =
            request.maps ? *request.maps : readMapList(request.mapListPath, request.mapListFile);
    } catch (const HandOffError& e) {
        return Refusal{
            Reason::MapList,
            {e.describe(), QString(), MessageStyle::Exclamation,
             e.cannot().isEmpty() ? Texts::tr("cannot read the map list: %1").arg(e.cause())
                                  : e.cannot()}};
    }
    if (mapNames.isEmpty()) {
        return Refusal{Reason::NoMaps,
                       {Texts::tr("No map names are chosen.\r\n"
                                  "Use Set mapnames to choose the maps to rename."),
                        QString(), MessageStyle::Exclamation,
                        Texts::tr("cannot gather: the map list names no map")}};
    }
    if (request.shotCount == 0) {
        return Refusal{Reason::NoFiles,
                       {Texts::tr("No files selected!"), QString(), MessageStyle::Information,
                        Texts::tr("cannot gather: the folders given hold no file of the chosen "
                                  "type")}};
    }
    if (request.outputPath.isEmpty()) {
        return Refusal{Reason::NoOutputPath,
                       {Texts::tr("Invalid output path!"), QString(), MessageStyle::Information,
                        Texts::tr("cannot gather: no output folder is given")}};
    }

#ifdef Q_OS_WIN
    // A name Windows would refuse when the folder is made, or take for
    // another ("shots." is the folder "shots", "nul" the null device), is
    // told before anything else.
    if (const auto why = platform::whyWindowsRefusesPath(request.outputPath)) {
        return Refusal{Reason::OutputFolder, messages::outputNameRefused(request.outputPath, *why)};
    }
#endif

    PreparedGathering gathering;
    gathering.outputPath = request.outputPath;
    gathering.shotCount = request.shotCount;
    gathering.copiesInFlight = request.options.copiesInFlight;
    gathering.pattern = request.pattern;
    gathering.checkCopies = request.options.checkCopies == GatheringOptions::Check::On ||
                            (request.options.checkCopies == GatheringOptions::Check::Auto &&
                             platform::onRemovableOrNetwork(request.outputPath));
    gathering.makeFolder = !platform::probePath(request.outputPath);
    if (gathering.makeFolder) {
        if (auto refusal = unmakeable(request.outputPath)) {
            return *refusal;
        }
    }
    gathering.out = platform::endingInSeparator(request.outputPath);

    // The plan: every copy and its final name, checked against the output
    // folder (read once) and against each other.
    try {
        const platform::FolderFacts facts =
            platform::readFolderFacts(gathering.out, !request.options.dryRun);
        refuseOutputAmongSources(request.dirs, gathering.out);
        auto checked =
            checkAgainstFolder(planCopies(view, request.dirs, gathering.out, mapNames), facts, view,
                               dialogs, request.options.dryRun, request.options.numberOn);
        if (auto* refusal = std::get_if<Refusal>(&checked)) {
            return std::move(*refusal);
        }
        gathering.plan = std::move(std::get<GatheringPlan>(checked));
        if (!gathering.plan.leftOut.isEmpty()) {
            // A collection that grows counts what is new: the progress goes
            // to 100% over the new shots, and the report tells them apart
            // from those left out.
            gathering.shotCount = static_cast<qint32>(gathering.plan.copies.size());
        }
        if (!request.options.dryRun) {
            // Which file each source is, asked side by side: a copy reads
            // only the file the plan found.
            QList<platform::FileToRead> sources;
            sources.reserve(gathering.plan.copies.size());
            for (const PlannedCopy& copy : gathering.plan.copies) {
                sources.append({gathering.plan.source(copy), true});
            }
            const std::vector<std::optional<platform::FileStamp>> stamps =
                platform::regularFileStamps(sources);
            gathering.sources.reserve(gathering.plan.copies.size());
            for (const std::optional<platform::FileStamp>& stamp : stamps) {
                gathering.sources.append(stamp.value_or(platform::FileStamp{}));
            }
        }
    } catch (const platform::Stopped&) {
        return Refusal{Reason::Interrupted};
    } catch (const platform::Error& e) {
        return Refusal{
            Reason::Check,
            {messages::gatheringError(),
             e.describe() + QStringLiteral("\r\n\r\n") +
                 Texts::tr("Nothing had been copied. The "
                           "output folder is as it was before the run."),
             MessageStyle::Exclamation, messages::cannotGather(gathering.out, e.cause())}};
    }
    return gathering;
}

}  // namespace core
