#include "core/HandOffNames.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include "core/Texts.h"
#include "platform/ShownText.h"

namespace core {

std::optional<QString> mapNameProblem(const QString& name) {
    const auto refusal = [&](const QString& why) {
        return Texts::tr("The map name \"%1\" cannot be used: it holds %2.")
            .arg(platform::shownText(name), why);
    };
    // A control character is refused even where the file could carry it: it
    // would be invisible in the list, and a CR or LF would end the line.
    for (const QChar c : name) {
        if (c == u'\n' || c == u'\r') {
            return refusal(Texts::tr("a line break"));
        }
        if (c == u'\t') {
            return refusal(Texts::tr("a tab"));
        }
        if (c.category() == QChar::Other_Control) {
            return refusal(Texts::tr("the control character %1").arg(platform::shownText(c)));
        }
    }
    // The system's encoding must give back exactly what it was given; a code
    // page may map a character it lacks to a look-alike without an error.
    QStringEncoder encode(QStringConverter::System);
    QStringDecoder decode(QStringConverter::System, QStringConverter::Flag::ConvertInitialBom);
    const QByteArray bytes = encode(name);
    if (!encode.hasError() && QString(decode(bytes)) == name) {
        return std::nullopt;
    }
    for (qsizetype i = 0; i < name.size(); ++i) {
        const qsizetype length =
            name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()
                ? 2
                : 1;
        const QString one = name.mid(i, length);
        QStringEncoder encodeOne(QStringConverter::System);
        QStringDecoder decodeOne(QStringConverter::System,
                                 QStringConverter::Flag::ConvertInitialBom);
        const QByteArray oneBytes = encodeOne(one);
        if (encodeOne.hasError() || QString(decodeOne(oneBytes)) != one) {
            return refusal(Texts::tr("\"%1\", which the system's text encoding cannot store")
                               .arg(platform::shownText(one)));
        }
        i += length - 1;
    }
    return refusal(Texts::tr("characters the system's text encoding cannot store"));
}

}  // namespace core
