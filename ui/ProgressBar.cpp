/*
 * Draws a float value against a float maximum on an integer Qt bar, which both setters and the
 * constructor refresh through updateBar().
 */
#include "ui/ProgressBar.h"

#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {
// The steps of the inner bar; fine enough for any bar on a screen.
constexpr int kSteps = 10000;
}  // namespace

ProgressBar::ProgressBar(QWidget* parent) : QWidget(parent), bar_(new QProgressBar(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar_);
    bar_->setRange(0, kSteps);
    bar_->setTextVisible(false);
    updateBar();
}

void ProgressBar::setMax(float max) {
    max_ = max;
    updateBar();
}

void ProgressBar::setValue(float value) {
    value_ = value;
    updateBar();
}

void ProgressBar::updateBar() {
    double fraction = max_ > 0 ? double(value_) / double(max_) : 0.0;
    // A NaN would pass through clamp unchanged, and lround has no defined result for it.
    if (!std::isfinite(fraction)) {
        fraction = 0.0;
    }
    // With max_ 100 and value_ 25, the fraction 0.25 becomes step 2500.
    bar_->setValue(static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * kSteps)));
}

}  // namespace ui
