#pragma once

#include <QRect>
#include <QWidget>
#include <QtMath>

// Window and control sizes are given in twips, 1440 to the logical inch: at
// 96 DPI one pixel is 15 twips. Every program with windows converts them here.
namespace platform {

constexpr int kTwipsPerInch = 1440;

inline int twipsToPixels(int twips, qreal logicalDpi) {
    return qRound(twips * logicalDpi / kTwipsPerInch);
}

// For a widget, the horizontal logical DPI of the screen it is on.
inline int twipsToPixels(int twips, const QWidget* widget) {
    return twipsToPixels(twips, widget->logicalDpiX());
}

inline QRect twipsRect(const QWidget* widget, int left, int top, int width, int height) {
    return QRect(twipsToPixels(left, widget), twipsToPixels(top, widget),
                 twipsToPixels(width, widget), twipsToPixels(height, widget));
}

// Places child inside its parent at a position and size in twips.
inline void placeTwips(QWidget* child, int left, int top, int width, int height) {
    const QWidget* reference = child->parentWidget() ? child->parentWidget() : child;
    child->setGeometry(twipsRect(reference, left, top, width, height));
}

}  // namespace platform
