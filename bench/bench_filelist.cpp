// Times the main window's file list showing one folder: setPath (reading and
// sorting the folder) and the first paint of the view that follows it, on the
// offscreen platform unless another one is asked for. Medians of several
// rounds, in milliseconds.
//
//   bench_filelist [--rounds N] DIR

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/PlatformError.h"
#include "ui/FileListBox.h"

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Notes when its view has painted.
class TimedFileListBox : public ui::FileListBox {
public:
    bool painted = false;

protected:
    void paintEvent(QPaintEvent* event) override {
        ui::FileListBox::paintEvent(event);
        painted = true;
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    int rounds = 5;
    if (args.size() >= 2 && args.first() == QLatin1String("--rounds")) {
        rounds = std::max(1, args.at(1).toInt());
        args = args.mid(2);
    }
    if (args.size() != 1) {
        std::fputs("usage: bench_filelist [--rounds N] DIR\n", stderr);
        return 2;
    }
    const QString dir = args.first();

    // About the size the main window gives its file list.
    TimedFileListBox box;
    box.resize(180, 200);
    box.setPattern(QStringLiteral("*.bmp;*.jpg"));
    box.show();
    QApplication::processEvents();

    std::vector<double> setPath, firstPaint, settled;
    int files = 0;
    for (int r = 0; r < rounds; ++r) {
        QApplication::processEvents();
        box.painted = false;
        QElapsedTimer timer;
        timer.start();
        try {
            box.setPath(dir);
        } catch (const platform::PlatformError& e) {
            std::fprintf(stderr, "bench_filelist: %s\n", qPrintable(e.describe()));
            return 1;
        }
        setPath.push_back(double(timer.nsecsElapsed()) / 1e6);
        files = box.count();
        while (!box.painted) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        firstPaint.push_back(double(timer.nsecsElapsed()) / 1e6);
        // The batched layout goes on after the first paint; the user can
        // already scroll then, but this is when the view stops working.
        QApplication::processEvents();
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        settled.push_back(double(timer.nsecsElapsed()) / 1e6);
        try {
            box.setPath(QString());  // an empty list between rounds
        } catch (const platform::PlatformError&) {
        }
    }
    std::printf("files %d\nsetpath_ms %.1f\nfirst_paint_ms %.1f\nsettled_ms %.1f\n", files,
                median(setPath), median(firstPaint), median(settled));
    return 0;
}
