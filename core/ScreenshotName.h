#pragma once

#include <QString>
#include <QStringView>

// How a screenshot's name is read and the two names a copy is given. Every
// rule counts characters from the end of the name: extension = last 4, number
// field = the up to 4 before it, map name = all before the last 8.
namespace core {

constexpr int kNameTailLength = 8;  // number field + extension

// Whether name is long enough to hold a map name (8 characters or more).
inline bool hasMapName(const QString& name) {
    return name.size() >= kNameTailLength;
}

// All but the last 8 characters; "" for names of fewer than 8.
QString mapName(const QString& name);

// The last 4 characters.
QString extension(const QString& name);

// map + "xxx"/"xx"/"x"/"" + counter in decimal + ext, the fill keeping the
// number field four characters wide for counters below 1000.
QString temporaryName(const QString& map, qint64 counter, const QString& ext);

// name with every lowercase "x" of its number field turned into "0".
QString finalName(const QString& name);

// The number field of a copy's final name: the counter (0 or more) in
// decimal, zeros in front up to four digits, written into digits, which has
// room for kNumberFieldRoom; returns how many were written.
constexpr int kNumberFieldRoom = 20;
int numberField(qint64 counter, char* digits);

// The copy's final name made in one step: map + the counter (0 or more) in decimal,
// zeros in front up to four digits + ext. For an ext of four characters, the
// extension of every listed file, the same as
// finalName(temporaryName(map, counter, ext)).
QString copyName(QStringView map, qint64 counter, QStringView ext);

}  // namespace core
