// core::prepare: everything a run reads and checks before its first copy.

#include <QFileInfo>
#include <QSet>
#include <algorithm>

#include "core/CollectionMatch.h"
#include "core/HandOffFile.h"
#include "core/HashCache.h"
#include "core/RunMessages.h"
#include "core/RunPipeline.h"
#include "core/Selection.h"
#include "platform/FileOps.h"
#include "platform/OutputFolder.h"

namespace core {

namespace {

using platform::MessageStyle;
using Reason = Refusal::Reason;

// "is" or "are", as count asks.
QString be(qsizetype count) {
    return count == 1 ? QStringLiteral("is") : QStringLiteral("are");
}

// How many of the chosen shots are there already and left out, and whether
// to number the others on: onwards is the plan numbered on, chosen how many
// copies it had before its shots were left out.
QString numberOnQuestion(const RunPlan& onwards, qsizetype chosen) {
    QStringList from;
    QSet<int> maps;
    for (const PlannedCopy& copy : onwards.copies) {
        if (!maps.contains(copy.map)) {
            maps.insert(copy.map);
            from.append(QStringLiteral("%1 from %2")
                            .arg(onwards.mapNames.at(copy.map))
                            .arg(copy.number, 4, 10, QLatin1Char('0')));
        }
    }
    const qsizetype earlier = std::count_if(onwards.leftOut.cbegin(), onwards.leftOut.cend(),
                                            [](const LeftOut& shot) { return shot.sameAs >= 0; });
    const qsizetype there = onwards.leftOut.size() - earlier;
    const qsizetype others = onwards.copies.size();
    const QString ofChosen = QStringLiteral("of the %1 chosen shots").arg(chosen);
    QString leftOut;
    if (there > 0 && earlier == 0) {
        leftOut = QStringLiteral("%1 %2 %3 already in the collection and %3 left out")
                      .arg(there)
                      .arg(ofChosen, be(there));
    } else if (there == 0 && earlier > 0) {
        leftOut =
            QStringLiteral("%1 %2 %3 the same as a shot from an earlier folder and %3 left out")
                .arg(earlier)
                .arg(ofChosen, be(earlier));
    } else if (there > 0) {
        leftOut = QStringLiteral(
                      "%1 %2 are left out: %3 %4 already in the collection, %5 %6 the same as "
                      "a shot from an earlier folder")
                      .arg(onwards.leftOut.size())
                      .arg(ofChosen)
                      .arg(there)
                      .arg(be(there))
                      .arg(earlier)
                      .arg(be(earlier));
    } else if (chosen == 1) {
        leftOut = QStringLiteral("The chosen shot is not in the collection yet");
    } else {
        leftOut = QStringLiteral("None %1 is in the collection yet").arg(ofChosen);
    }
    QString them;
    if (onwards.leftOut.isEmpty()) {
        them = others == 1 ? QStringLiteral("it") : QStringLiteral("them");
    } else {
        them = others == 1 ? QStringLiteral("the other one")
                           : QStringLiteral("the other %1").arg(others);
    }
    return QStringLiteral("%1; number %2 on after the shots already there (%3)?")
        .arg(leftOut, them, from.join(QStringLiteral(", ")));
}

// Every chosen shot is in the collection already: nothing to copy, and no
// question to ask.
Refusal allThere(const RunPlan& plan) {
    const qsizetype chosen = plan.leftOut.size();
    QStringList lines;
    lines.reserve(chosen);
    for (const LeftOut& shot : plan.leftOut) {
        lines.append(plan.shown(shot));
    }
    const QString text =
        chosen == 1
            ? QStringLiteral("The chosen shot is already in the collection %1; nothing was copied.")
                  .arg(plan.out)
            : QStringLiteral(
                  "All %1 chosen shots are already in the collection %2; nothing was "
                  "copied.")
                  .arg(chosen)
                  .arg(plan.out);
    return Refusal{Reason::AlreadyThere, text,
                   messages::cappedLines(lines).join(QStringLiteral("\r\n")),
                   MessageStyle::Information, lines};
}

// The refusal's message: the first problem, how many more, and that nothing
// was copied; onwards, when numbering on was tried, what it would meet.
QString refusalText(const QList<Problem>& problems, const QList<Problem>& onwards,
                    const QString& out) {
    QString text = QStringLiteral("Nothing was copied to %1: %2.").arg(out, problems.first().text);
    if (problems.size() > 1) {
        const qsizetype more = problems.size() - 1;
        text += more == 1 ? QStringLiteral(
                                "\r\n\r\n1 more copy meets a problem like this; the "
                                "details list both.")
                          : QStringLiteral(
                                "\r\n\r\n%1 more copies meet a problem like this; the "
                                "details list them all.")
                                .arg(more);
    }
    if (!onwards.isEmpty()) {
        text += QStringLiteral(
                    "\r\n\r\nNumbering the new copies on after the shots already "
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
        lines.append(QStringLiteral("... and %1 more.").arg(problems.size() - shown));
    }
    return lines;
}

QString refusalDetails(const QList<Problem>& problems, const QList<Problem>& onwards,
                       const QString& out) {
    QStringList lines =
        QStringList{QStringLiteral("Output folder: %1").arg(out)} + problemLines(problems);
    if (!onwards.isEmpty()) {
        lines += QStringLiteral("Numbered on after the shots already there:");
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
    const auto error = platform::PlatformError::ofSystem(QStringLiteral("Make directory"), {path},
                                                         inTheWay ? EEXIST : ENOENT);
    return Refusal{Reason::OutputFolder, messages::folderNotMade(path, error, inTheWay),
                   error.describe()};
}

// The plan's problems, or the plan numbered on when the user wants it, less
// the shots the collection holds already.
std::variant<RunPlan, Refusal> checkAgainstFolder(RunPlan plan, const platform::FolderFacts& facts,
                                                  MainWindowView& view, platform::Dialogs& dialogs,
                                                  bool dryRun) {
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
        RunPlan onwards = plan;
        {
            HashCache cache(HashCache::defaultPath());
            leaveOutWhatIsThere(onwards, facts, cache, view);
            if (!dryRun) {
                // Without it the next run reads the files again; no more.
                cache.save();
            }
        }
        if (onwards.copies.isEmpty()) {
            return allThere(onwards);
        }
        renumber(onwards, numbersAfter(plan.mapNames, facts));
        onwardProblems = preflight(onwards, facts);
        if (onwardProblems.isEmpty()) {
            if (!dialogs.question(numberOnQuestion(onwards, plan.copies.size()),
                                  platform::kProgramCaption)) {
                return Refusal{Reason::Declined, QString(), QString()};
            }
            return onwards;
        }
    }
    return Refusal{Reason::Plan, refusalText(problems, onwardProblems, plan.out),
                   refusalDetails(problems, onwardProblems, plan.out)};
}

}  // namespace

RunRequest requestOf(const Selection& selection, const QString& mapListPath, RunOptions options) {
    return RunRequest{selection.DirList, selection.OutputPath, selection.ShotCount, mapListPath,
                      options};
}

std::variant<PreparedRun, Refusal> prepare(const RunRequest& request, MainWindowView& view,
                                           platform::Dialogs& dialogs) {
    // The map list is read afresh for every run. A list that cannot be read,
    // or holds no names, leaves nothing to rename.
    QStringList mapNames;
    try {
        mapNames = readMapList(request.mapListPath, request.mapListFile);
    } catch (const HandOffError& e) {
        return Refusal{Reason::MapList, e.describe(), QString()};
    }
    if (mapNames.isEmpty()) {
        return Refusal{Reason::NoMaps,
                       QStringLiteral("No map names are chosen.\r\n"
                                      "Use Set mapnames to choose the maps to rename."),
                       QString()};
    }
    if (request.shotCount == 0) {
        return Refusal{Reason::NoFiles, QStringLiteral("No files selected!"), QString(),
                       MessageStyle::Information};
    }
    if (request.outputPath.isEmpty()) {
        return Refusal{Reason::NoOutputPath, QStringLiteral("Invalid output path!"), QString(),
                       MessageStyle::Information};
    }

    PreparedRun run;
    run.outputPath = request.outputPath;
    run.shotCount = request.shotCount;
    run.copiesInFlight = request.options.copiesInFlight;
    run.makeFolder = !platform::probePath(request.outputPath);
    if (run.makeFolder) {
        if (auto refusal = unmakeable(request.outputPath)) {
            return *refusal;
        }
    }
    run.out = request.outputPath;
    if (!platform::endsWithSeparator(run.out)) {
        run.out += platform::separator();
    }

    // The plan: every copy and its final name, checked against the output
    // folder (read once) and against each other.
    try {
        const platform::FolderFacts facts =
            platform::readFolderFacts(run.out, !request.options.dryRun);
        checkPass(view, request.dirs, run.out);
        auto checked = checkAgainstFolder(planCopies(view, request.dirs, run.out, mapNames), facts,
                                          view, dialogs, request.options.dryRun);
        if (auto* refusal = std::get_if<Refusal>(&checked)) {
            return std::move(*refusal);
        }
        run.plan = std::move(std::get<RunPlan>(checked));
        if (!run.plan.leftOut.isEmpty()) {
            // The report counts the copies made against the shots not left
            // out, never below the copies planned.
            run.shotCount = static_cast<qint32>(std::max<qint64>(
                qint64(run.shotCount) - run.plan.leftOut.size(), run.plan.copies.size()));
        }
        if (!request.options.dryRun) {
            run.sources.reserve(run.plan.copies.size());
            for (const PlannedCopy& copy : run.plan.copies) {
                run.sources.append(platform::sourceIdOf(run.plan.source(copy)));
            }
        }
    } catch (const platform::Error& e) {
        return Refusal{Reason::Check, messages::runError(),
                       e.describe() + QStringLiteral("\r\n\r\nNothing had been copied. The "
                                                     "output folder is as it was before the run.")};
    }
    return run;
}

void showRefusal(const Refusal& refusal, platform::Dialogs& dialogs) {
    if (refusal.reason == Reason::AlreadyThere) {
        dialogs.messageBox(platform::BoxKind::Information, refusal.text, refusal.style,
                           platform::kProgramCaption, refusal.details);
    } else if (refusal.reason != Reason::Declined) {
        dialogs.error(refusal.text, refusal.style, refusal.details);
    }
}

}  // namespace core
