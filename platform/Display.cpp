#include "platform/Display.h"

#include "platform/Texts.h"

#include <QtGlobal>

namespace platform {

QStringList argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)

namespace {

// The platform the arguments name, as Qt reads them ("-platform name", one or
// two dashes), or "" when they name none.
QString platformArgument(const QStringList& arguments) {
    QString name;
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("-platform") || argument == QLatin1String("--platform")) {
            name = arguments.at(i + 1);
        }
    }
    return name;
}

}  // namespace

QString whyNoDisplay(const QStringList& arguments, const QProcessEnvironment& environment) {
    QString platforms = platformArgument(arguments);
    if (platforms.isEmpty()) {
        platforms = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    }
    const bool hasX11 = !environment.value(QStringLiteral("DISPLAY")).isEmpty();
    const bool hasWayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();

    // Qt tries each of a ";"-separated list in turn; "name:options" gives a
    // platform its options. Without a name it takes xcb or Wayland itself.
    bool wantsX11 = false;
    bool wantsWayland = false;
    const QStringList names = platforms.split(u';', Qt::SkipEmptyParts);
    for (const QString& entry : names) {
        const QString name = entry.section(u':', 0, 0).trimmed();
        if (name == QLatin1String("xcb")) {
            wantsX11 = true;
        } else if (name.startsWith(QLatin1String("wayland"))) {
            wantsWayland = true;
        } else {
            return QString();  // one that needs neither variable, as far as is known here
        }
    }
    if (names.isEmpty()) {
        wantsX11 = wantsWayland = true;
    }
    if ((wantsX11 && hasX11) || (wantsWayland && hasWayland)) {
        return QString();
    }
    if (wantsX11 && wantsWayland) {
        return Texts::tr(
            "no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set); start "
            "it on a desktop, or under xvfb-run");
    }
    return Texts::tr(
               "no display to show the window on (%1 is not set); start it on a desktop, or "
               "under xvfb-run")
        .arg(wantsX11 ? QStringLiteral("DISPLAY") : QStringLiteral("WAYLAND_DISPLAY"));
}

#else

// Windows and macOS always have their display.
QString whyNoDisplay(const QStringList&, const QProcessEnvironment&) {
    return QString();
}

#endif

QString whyNoDisplay(int argc, char* argv[]) {
    return whyNoDisplay(argumentsOf(argc, argv), QProcessEnvironment::systemEnvironment());
}

}  // namespace platform
