// The hand-off reader on any file: it reads names or says why it cannot, and
// what it reads comes back the same once written and read again.

#include <QDir>
#include <QFile>
#include <optional>

#include "core/HandOffFile.h"
#include "platform/PlatformError.h"
#include "tests/fuzz/Fuzz.h"
#include "tests/support/TestHome.h"

namespace {

QString file(const QString& name) {
    return QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(name);
}

std::optional<QStringList> read(const QString& path) {
    try {
        return core::readMapList(path);
    } catch (const core::HandOffError& e) {
        FUZZ_CHECK(!e.describe().isEmpty());
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const testsupport::TestHome home(testsupport::TestHome::Share::Never);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = file(QStringLiteral("temp.dat"));
    {
        QFile out(path);
        FUZZ_CHECK(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray input = fuzz::bytes(data, size);
        FUZZ_CHECK(out.write(input) == input.size());
    }
    const std::optional<QStringList> names = read(path);
    if (!names) {
        return 0;
    }
    const QString again = file(QStringLiteral("again.dat"));
    try {
        core::writeMapList(again, *names);
    } catch (const platform::PlatformError&) {
        return 0;  // a name the 8-bit encoding cannot hold is refused, not written
    }
    FUZZ_CHECK(read(again) == names);
    return 0;
}
