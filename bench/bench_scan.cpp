// Times the map scan and the gathering's check pass over the given folders,
// through the tests' window without widgets, whose browser and file list are
// the command line's own (core::HeadlessBrowser). Each round runs both passes
// once; the medians are printed in milliseconds.
//
//   bench_scan [--rounds N] DIR...
//
// The check pass is given an output folder that does not exist, as a gathering into
// a new folder would be.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/GatheringPlan.h"
#include "core/MapScan.h"
#include "core/Selection.h"
#include "platform/PlatformError.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/ScriptedDialogs.h"

namespace {
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    int rounds = 5;
    if (args.size() >= 2 && args.first() == QLatin1String("--rounds")) {
        rounds = std::max(1, args.at(1).toInt());
        args = args.mid(2);
    }
    if (args.isEmpty()) {
        std::fputs("usage: bench_scan [--rounds N] DIR...\n", stderr);
        return 2;
    }

    const QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "bench_scan: no temporary folder: %s\n",
                     qPrintable(scratch.errorString()));
        return 1;
    }
    const QString out = scratch.filePath(QStringLiteral("out"));

    try {
        testsupport::FakeWindow window;
        window.captionLimit = 0;
        testsupport::ScriptedDialogs dialogs;
        core::Selection selection;
        for (const QString& dir : std::as_const(args)) {
            window.setBrowserPath(dir);
            selection.select(window, dialogs);
        }

        std::vector<double> scan, check, both;
        qsizetype maps = 0;
        for (int r = 0; r < rounds; ++r) {
            QElapsedTimer timer;
            timer.start();
            maps = core::findMaps(window).names.size();
            const double scanMs = double(timer.nsecsElapsed()) / 1e6;
            timer.restart();
            core::checkPass(window, selection.DirList, out);
            const double checkMs = double(timer.nsecsElapsed()) / 1e6;
            scan.push_back(scanMs);
            check.push_back(checkMs);
            both.push_back(scanMs + checkMs);
        }
        std::printf("files %d maps %lld\nscan_ms %.1f\ncheck_ms %.1f\nscan_check_ms %.1f\n",
                    selection.ShotCount, static_cast<long long>(maps), median(scan), median(check),
                    median(both));
    } catch (const platform::PlatformError& e) {
        std::fprintf(stderr, "bench_scan: %s\n", qPrintable(e.describe()));
        return 1;
    } catch (const core::ShortNameError& e) {
        std::fprintf(stderr, "bench_scan: name too short: %s\n", qPrintable(e.name));
        return 1;
    }
    return 0;
}
