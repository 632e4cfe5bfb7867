#pragma once

#include <QFont>

namespace ui {

// A regular font of the given family at a fractional point size, such as
// "Verdana" 8.25; the system substitutes a family it does not have.
inline QFont pointFont(const QString& family, qreal points) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

inline QFont verdana() {
    return pointFont(QStringLiteral("Verdana"), 8.25);
}

}  // namespace ui
