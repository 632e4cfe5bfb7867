#pragma once

#include <QWidget>

class QProgressBar;

namespace ui {

// The progress bar: Max and Value are floats, read back exactly as written.
// The bar shows Value within 0 to Max (empty when Max is not positive, full
// beyond Max). Max is 100 until first written.
class ProgressBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(float Max READ Max WRITE setMax)
    Q_PROPERTY(float Value READ Value WRITE setValue)
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    float Max() const { return max_; }
    void setMax(float max);
    float Value() const { return value_; }
    void setValue(float value);

    // The bar that draws it.
    QProgressBar* bar() const { return bar_; }

private:
    void updateBar();

    QProgressBar* bar_;
    float max_ = 100;
    float value_ = 0;
};

}  // namespace ui
