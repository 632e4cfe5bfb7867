#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#if defined(QT_WIDGETS_LIB)
#include <QApplication>
#endif

namespace testsupport {

// A home of the test program's own: a temporary folder that HOME,
// XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME, XDG_STATE_HOME and
// XDG_RUNTIME_DIR point
// into for as long as the object lives. Made first thing in main (see the
// SORVIND_TEST_*MAIN macros below), before Qt reads any of them, so a test
// started by hand is as isolated as under ctest. A child process started by
// the test (the same binary as a second program, sorvind-cli) inherits the
// variables and, through SORVIND_TEST_HOME, shares the same home.
//
// Before returning it checks that the settings store now lies inside that
// home (on Windows: that HKEY_CURRENT_USER, where the store is, now stands for
// a registry key of the test's own); the program stops with a message when it
// does not, before any test could write or delete the real store.
class TestHome {
public:
    // Whether a home made by a parent process is shared. A fuzzer's parallel
    // jobs are its children too, and must not share the files they write.
    enum class Share { WithParent, Never };

    explicit TestHome(Share share = Share::WithParent);
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    const QString& path() const { return path_; }

private:
    std::unique_ptr<QTemporaryDir> owned_;  // null when the home is a parent's
    QString path_;
    QString registryKey_;  // Windows: the key HKEY_CURRENT_USER stands for meanwhile
};

// Installs the build's English catalog, which gives the texts that count
// their singular ("1 copy"), so that a test reads the programs' texts as an
// English user does. The programs install it themselves
// (platform::installTranslations); a test program lies elsewhere.
void installEnglish();

}  // namespace testsupport

// Like QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN, with the test
// home made before anything else. Every test program uses one of these (the
// build refuses a test source without one).
#define SORVIND_TEST_MAIN_WRAPPER(TestObject, ...)   \
    int main(int argc, char* argv[]) {               \
        const testsupport::TestHome sorvindTestHome; \
        __VA_ARGS__                                  \
        TestObject tc;                               \
        QTEST_SET_MAIN_SOURCE_PATH                   \
        return QTest::qExec(&tc, argc, argv);        \
    }

#define SORVIND_TEST_APPLESS_MAIN(TestObject) SORVIND_TEST_MAIN_WRAPPER(TestObject)

#define SORVIND_TEST_GUILESS_MAIN(TestObject)                               \
    SORVIND_TEST_MAIN_WRAPPER(TestObject, QCoreApplication app(argc, argv); \
                              testsupport::installEnglish();)

#if defined(QT_WIDGETS_LIB)
#define SORVIND_TEST_MAIN(TestObject)                                   \
    SORVIND_TEST_MAIN_WRAPPER(TestObject, QApplication app(argc, argv); \
                              app.setAttribute(Qt::AA_Use96Dpi, true);  \
                              testsupport::installEnglish();)
#endif
