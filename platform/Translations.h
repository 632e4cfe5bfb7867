#pragma once

class QCoreApplication;

namespace platform {

// Installs, for the user's language (QLocale(): LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG), the translation of the programs' texts and Qt's own
// (its buttons, --help). The programs' catalog is looked for where the
// program is installed (../share/sorvind/translations beside its bin
// folder, or translations beside the program) and in the build tree
// (../translations). A language without a translation keeps the English
// texts; that is no failure.
void installTranslations(QCoreApplication& app);

}  // namespace platform
