// The command line's argument parsing on any arguments (NUL-separated in the
// input): it asks for a run only with what a run needs, and says why otherwise.

#include <QCoreApplication>

#include "cli/Arguments.h"
#include "core/FilePatterns.h"
#include "tests/fuzz/Fuzz.h"
#include "tests/support/TestHome.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static const testsupport::TestHome home(testsupport::TestHome::Share::Never);
    // The help names the program as the application's arguments give it.
    static QCoreApplication app(*argc, *argv);
    QCoreApplication::setApplicationName(QStringLiteral("sorvind-cli"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QStringList arguments{QStringLiteral("sorvind-cli")};
    for (const QByteArray& arg : fuzz::bytes(data, size).split('\0')) {
        arguments.append(QString::fromUtf8(arg));
    }
    const cli::ParsedArguments parsed = cli::parseArguments(arguments);
    using Action = cli::ParsedArguments::Action;
    if (parsed.action != Action::Run) {
        FUZZ_CHECK(!parsed.text.isEmpty());
        return 0;
    }
    const cli::Arguments& args = parsed.arguments;
    FUZZ_CHECK(!args.dirs.isEmpty() && !args.output.isEmpty());
    FUZZ_CHECK(args.pattern == core::kBothTypesPattern || args.pattern == core::kBmpPattern ||
               args.pattern == core::kJpgPattern);
    FUZZ_CHECK(args.maps.isEmpty() || args.mapFile.isEmpty());
    for (const QString& map : args.maps) {
        FUZZ_CHECK(!map.isEmpty() && !map.contains(u','));
    }
    return 0;
}
