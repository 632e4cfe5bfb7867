#pragma once

#include <QElapsedTimer>

namespace cli {

// The run's progress on standard error: a bar with the percentage, redrawn in
// place, when standard error is a terminal; nothing otherwise, so that logs and
// pipes get only the messages.
class ProgressLine {
public:
    ProgressLine();
    ~ProgressLine() { stop(); }

    // Shows value of max; redraws at most every 100 ms, and always at the end.
    void update(double value, double max);
    // Clears the bar and draws no more.
    void stop();

private:
    void draw(double value, double max);

    bool enabled_;
    bool shown_ = false;
    QElapsedTimer sinceDraw_;
};

}  // namespace cli
