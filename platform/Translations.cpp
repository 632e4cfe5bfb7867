/*
 * Finds translation catalogs for the user's locale and installs them in the application. Each
 * catalog has its own list of folders, searched in order, and the first that holds a fitting file
 * wins. The two are independent: one may be found without the other.
 */
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

namespace {

// The catalog name: sorvind_de.qm and so on.
const QString kCatalog = QStringLiteral("sorvind");

bool install(QCoreApplication& app, const QString& catalog, const QStringList& folders) {
    // The application owns the translator, which must outlive this call to stay in use. One that
    // loaded nothing is deleted at once.
    auto* translator = new QTranslator(&app);
    for (const QString& folder : folders) {
        if (translator->load(QLocale(), catalog, QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
    }
    delete translator;
    return false;
}

}  // namespace

void installTranslations(QCoreApplication& app) {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    install(app, kCatalog,
            {programFolder.filePath(QStringLiteral("../share/sorvind/translations")),
             programFolder.filePath(QStringLiteral("translations")),
             programFolder.filePath(QStringLiteral("../translations"))});
    install(app, QStringLiteral("qtbase"),
            {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
             programFolder.filePath(QStringLiteral("translations"))});
}

}  // namespace platform
