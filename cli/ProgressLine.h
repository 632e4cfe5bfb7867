#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

namespace cli {

// The gathering's progress on standard error: a bar with the percentage, redrawn in
// place, when standard error is a terminal; nothing otherwise, so that logs and
// pipes get only the messages. The line fits the terminal's width at each
// redraw, so it follows the terminal when it is resized.
class ProgressLine {
public:
    ProgressLine();
    ~ProgressLine() { stop(); }

    // Shows value of max; redraws at most every 100 ms, and always at the end.
    void update(double value, double max);
    // Shows text in the bar's place (a phase without a count, such as the
    // wait for the disk), cut to the terminal's width.
    void say(const QString& text);
    // Clears the bar and draws no more.
    void stop();

    // The line for value of max in a terminal of width columns, shorter than
    // width so that the cursor never wraps: "[###---] 42%  21/50", without the
    // bar where it would be too short, cut where even the numbers do not fit.
    static QByteArray text(double value, double max, int width);

private:
    void draw(double value, double max);
    void drawLine(const QString& text, int width);

    bool enabled_;
    bool shown_ = false;
    QElapsedTimer sinceDraw_;
};

}  // namespace cli
