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

// The catalog for locale in the first of folders that has one.
bool install(QCoreApplication& app, const QString& catalog, const QStringList& folders,
             const QLocale& locale = QLocale()) {
    auto* translator = new QTranslator(&app);
    for (const QString& folder : folders) {
        if (translator->load(locale, catalog, QStringLiteral("_"), folder)) {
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
    const QStringList folders = {
        programFolder.filePath(QStringLiteral("../share/sorvind/translations")),
        programFolder.filePath(QStringLiteral("translations")),
        programFolder.filePath(QStringLiteral("../translations"))};
    // The English catalog first, so that it is asked last: it gives the
    // singular of the texts that count ("1 copy") under every language
    // whose own catalog does not.
    install(app, kCatalog, folders, QLocale(QLocale::English));
    install(app, kCatalog, folders);
    install(app, QStringLiteral("qtbase"),
            {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
             programFolder.filePath(QStringLiteral("translations"))});
}

}  // namespace platform
