// The screenshot-name rules on any name: what each part is, and that a copy's
// temporary name turns into its final name with the number four digits wide.

#include <QString>

#include "core/ScreenshotName.h"
#include "tests/fuzz/Fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    // Two bytes of counter, the rest a name in UTF-8.
    const qint32 counter = data[0] | (data[1] << 8);
    const QString name = QString::fromUtf8(fuzz::bytes(data + 2, size - 2));

    const QString map = core::mapName(name);
    const QString ext = core::extension(name);
    FUZZ_CHECK(core::hasMapName(name) == (name.size() >= 8));
    FUZZ_CHECK(map.size() == (core::hasMapName(name) ? name.size() - 8 : 0));
    FUZZ_CHECK(name.startsWith(map));
    FUZZ_CHECK(name.endsWith(ext) && ext.size() == qMin<qsizetype>(4, name.size()));

    const QString final = core::finalName(name);
    FUZZ_CHECK(final.size() == name.size());
    FUZZ_CHECK(core::finalName(final) == final);
    FUZZ_CHECK(core::mapName(final) == map && core::extension(final) == ext);

    if (core::hasMapName(name) && counter < 10000) {
        const QString temporary = core::temporaryName(map, counter, ext);
        FUZZ_CHECK(temporary.size() == name.size());
        FUZZ_CHECK(core::mapName(temporary) == map && core::extension(temporary) == ext);
        FUZZ_CHECK(core::finalName(temporary) ==
                   map + QStringLiteral("%1").arg(counter, 4, 10, QLatin1Char('0')) + ext);
        FUZZ_CHECK(ext.size() != 4 ||
                   core::copyName(map, counter, ext) == core::finalName(temporary));
    }
    return 0;
}
