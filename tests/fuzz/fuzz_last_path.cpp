// The main window's restore of the last folder on any settings file: whatever
// the store holds, the window shows a folder that exists, or stays where it
// was, and never fails.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "settings/SettingsStore.h"
#include "tests/fuzz/Fuzz.h"
#include "tests/support/RecordingDesktop.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"
#include "ui/FrmVorn.h"

namespace {

struct Window {
    testsupport::ScriptedDialogs dialogs;
    testsupport::RecordingDesktop desktop;
    ui::FrmVorn form{dialogs, desktop};
};

Window* window = nullptr;
QString store;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static const testsupport::TestHome home(testsupport::TestHome::Share::Never);
    static QApplication app(*argc, *argv);
    store = settings::storeLocation(settings::kApplication);
    window = new Window;  // for the whole run, as the program's window
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        const QByteArray input = fuzz::bytes(data, size);
#ifdef Q_OS_WIN
        // The store is the registry: the input is the stored folder.
        settings::saveSetting(settings::kApplication, settings::kSection, settings::kLastPathKey,
                              QString::fromUtf8(input));
#else
        QFile file(store);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(input) == input.size());
#endif
    }
    const QString before = window->form.view().browserPath();
    window->dialogs.clear();
    window->form.load();

    const QString shown = window->form.view().browserPath();
    FUZZ_CHECK(shown == before || QFileInfo(shown).isDir());
    return 0;
}
