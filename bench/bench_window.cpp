// Times one whole gathering through the main window, made as a user makes it:
// each folder selected with Select, the map names handed over as the map-name
// window does, the output path set, then Rename. Runs on the offscreen
// platform unless another one is asked for, with a settings store, runtime
// folder and working folder of its own, so it never touches the user's.
//
// It also notes when the window paints during the gathering. A timer asks for a
// repaint of the progress bar every frame, as an expose by the window manager
// would, so a long time between two paints means the window could not paint,
// not that nothing on it changed.
//
//   bench_window --maps NAME,NAME --output OUT DIR...
//
// Prints the number of copies, the time of the selections and of the gathering
// (Rename until its report), the longest time without a paint during the gathering
// and the number of paints, the longest time the caption stood still before
// it showed 100%, and the time from that caption to the report, in
// milliseconds.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/HandOffFile.h"
#include "core/HandOffFolder.h"
#include "platform/PlatformError.h"
#include "tests/support/RecordingDesktop.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui/FolderBrowser.h"
#include "ui/FrmVorn.h"
#include "ui/ProgressBar.h"

namespace {

constexpr int kFrameMs = 16;

// Notes the time of every paint of a widget of one window, and of every change
// of its caption.
class PaintClock : public QObject {
public:
    PaintClock(const QWidget& window, const QElapsedTimer& clock) : window_(window), clock_(clock) {
        qApp->installEventFilter(this);
    }
    ~PaintClock() override { qApp->removeEventFilter(this); }

    struct Paint {
        qint64 ns;
        QString caption;  // the window's title when it painted
    };
    std::vector<Paint> paints;
    std::vector<Paint> captions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowTitleChange && watched == &window_) {
            captions.push_back({clock_.nsecsElapsed(), window_.windowTitle()});
        }
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            if (paints.empty() || paints.back().ns != clock_.nsecsElapsed()) {
                paints.push_back({clock_.nsecsElapsed(), window_.windowTitle()});
            }
        }
        return false;
    }

private:
    const QWidget& window_;
    const QElapsedTimer& clock_;
};

int fail(const QString& message) {
    std::fprintf(stderr, "bench_window: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    // A home of its own before Qt reads the environment: the gathering stores the
    // last folder, and the hand-off file lives in the runtime folder.
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "bench_window: no temporary folder: %s\n",
                     qPrintable(home.errorString()));
        return 1;
    }
    const QByteArray homePath = QFile::encodeName(home.path());
    QDir(home.path()).mkpath(QStringLiteral(".config"));
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", homePath);
    qputenv("XDG_CONFIG_HOME", homePath + "/.config");
    qputenv("XDG_RUNTIME_DIR", homePath + "/runtime");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);

    QStringList args = QApplication::arguments().mid(1);
    QStringList maps;
    QString out;
    while (args.size() >= 2 && args.first().startsWith(QLatin1String("--"))) {
        if (args.first() == QLatin1String("--maps")) {
            maps = args.at(1).split(u',', Qt::SkipEmptyParts);
        } else if (args.first() == QLatin1String("--output")) {
            out = QDir::cleanPath(QDir::current().absoluteFilePath(args.at(1)));
        } else {
            break;
        }
        args = args.mid(2);
    }
    if (maps.isEmpty() || out.isEmpty() || args.isEmpty()) {
        std::fputs("usage: bench_window --maps NAME,NAME --output OUT DIR...\n", stderr);
        return 2;
    }
    QStringList dirs;
    for (const QString& dir : std::as_const(args)) {
        dirs.append(QDir::cleanPath(QDir::current().absoluteFilePath(dir)));
    }
    if (!QDir::setCurrent(home.path())) {
        return fail(QStringLiteral("cannot enter %1").arg(home.path()));
    }

    testsupport::ScriptedDialogs dialogs;
    testsupport::RecordingDesktop desktop;
    ui::FrmVorn window(dialogs, desktop);
    // The controls the user works with, by their object names.
    auto* Dir1 = window.findChild<ui::FolderBrowser*>(QStringLiteral("Dir1"));
    auto* cmdSelect = window.findChild<QPushButton*>(QStringLiteral("cmdSelect"));
    auto* cmdSetPath = window.findChild<QPushButton*>(QStringLiteral("cmdSetPath"));
    auto* cmdRename = window.findChild<QPushButton*>(QStringLiteral("cmdRename"));
    auto* prbRename = window.findChild<ui::ProgressBar*>(QStringLiteral("prbRename"));
    if (!Dir1 || !cmdSelect || !cmdSetPath || !cmdRename || !prbRename) {
        return fail(QStringLiteral("the main window lacks a control it should have"));
    }
    QElapsedTimer clock;
    clock.start();
    qint64 selectNs = 0;
    try {
        core::writeMapList(window.handOff().path(), maps);
        window.load();
        dialogs.clear();  // the greeting of a first run
        window.show();
        while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        QApplication::processEvents();

        clock.restart();
        for (const QString& dir : std::as_const(dirs)) {
            Dir1->setPath(dir);
            cmdSelect->click();
        }
        selectNs = clock.nsecsElapsed();
        dialogs.queueAnswer(out);
        cmdSetPath->click();
        cmdRename->setEnabled(true);  // as the map-name window's Finished does
    } catch (const platform::PlatformError& e) {
        return fail(e.describe());
    }
    if (!dialogs.messages().isEmpty()) {
        return fail(QStringLiteral("before the run: ") + dialogs.messages().first().text);
    }

    QTimer frames;
    frames.setInterval(kFrameMs);
    QObject::connect(&frames, &QTimer::timeout, prbRename, [prbRename] { prbRename->update(); });
    frames.start();

    // The gathering ends when its report is shown; the time after it (opening the
    // output folder, resetting the bar) is the user's, not the gathering's.
    qint64 reportNs = -1;
    dialogs.onShow = [&](const testsupport::ScriptedDialogs::Box&) {
        if (reportNs < 0) {
            reportNs = clock.nsecsElapsed();
        }
    };
    PaintClock paints(window, clock);
    clock.restart();
    cmdRename->click();
    const qint64 clickNs = clock.nsecsElapsed();
    frames.stop();

    const QList<testsupport::ScriptedDialogs::Box> messages = dialogs.messages();
    if (messages.size() != 1 || messages.first().title != QLatin1String("Operation completed!")) {
        for (const auto& box : messages) {
            std::fprintf(stderr, "bench_window: %s: %s %s\n", qPrintable(box.title),
                         qPrintable(box.text), qPrintable(box.details));
        }
        return fail(QStringLiteral("the run did not complete"));
    }

    // The longest stretch without a paint between Rename and the report, and
    // the caption the window showed when it began.
    qint64 last = 0, gap = 0, gapAt = 0;
    QString gapCaption = window.windowTitle();
    int counted = 0;
    const auto stretch = [&](qint64 t, const QString& caption) {
        if (t - last > gap) {
            gap = t - last;
            gapAt = last;
            gapCaption = caption;
        }
        last = t;
    };
    QString caption = QStringLiteral("(before the first paint)");
    for (const PaintClock::Paint& paint : paints.paints) {
        if (paint.ns > reportNs) {
            break;
        }
        stretch(paint.ns, caption);
        caption = paint.caption;
        ++counted;
    }
    stretch(reportNs, caption);

    // While the copies go to the disk, the caption moves on; once it shows
    // 100%, only the flush is left before the report.
    qint64 still = 0, previous = 0, fullNs = reportNs;
    for (const PaintClock::Paint& change : paints.captions) {
        still = std::max(still, change.ns - previous);
        previous = change.ns;
        if (change.caption.endsWith(QLatin1String("100%"))) {
            fullNs = change.ns;
            break;
        }
    }

    std::printf(
        "shots %d\nselect_ms %.1f\nrun_ms %.1f\nclick_ms %.1f\npaint_gap_ms %.1f\n"
        "paint_gap_at_ms %.1f\npaint_gap_caption %s\npaints %d\ncaption_still_ms %.1f\n"
        "full_to_report_ms %.1f\n",
        window.selection().ShotCount, double(selectNs) / 1e6, double(reportNs) / 1e6,
        double(clickNs) / 1e6, double(gap) / 1e6, double(gapAt) / 1e6, qPrintable(gapCaption),
        counted, double(still) / 1e6, double(reportNs - fullNs) / 1e6);
    return 0;
}
