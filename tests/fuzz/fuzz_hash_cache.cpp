// The digest cache's reader on any file: it takes a whole cache file or
// nothing, and what it takes is written back byte for byte.

#include <QDir>
#include <QFile>

#include "core/HashCache.h"
#include "tests/fuzz/Fuzz.h"
#include "tests/support/TestHome.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const testsupport::TestHome home(testsupport::TestHome::Share::Never);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::bytes(data, size);
    const auto entries = core::HashCache::parse(input);
    if (entries) {
        FUZZ_CHECK(core::HashCache::serialize(*entries) == input);
    }

    const QString path = QDir(qEnvironmentVariable("XDG_CACHE_HOME")).filePath("hashes");
    {
        QFile out(path);
        FUZZ_CHECK(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(out.write(input) == input.size());
    }
    core::HashCache cache(path);
    if (!entries) {
        FUZZ_CHECK(cache.size() == 0);
        return 0;
    }
    FUZZ_CHECK(cache.size() <= entries->size());
    for (const core::HashCache::Entry& entry : *entries) {
        // The first entry of a stamp holds.
        FUZZ_CHECK(cache.find(entry.stamp).has_value());
    }
    return 0;
}
