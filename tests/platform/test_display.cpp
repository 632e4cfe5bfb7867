// Without a display the programs with windows say so and end with status 1,
// instead of letting Qt abort; their command lines are answered all the same.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/Display.h"
#include "tests/support/TestHome.h"

// Checks how a missing display is reported, first by calling the deciding function and then by
// running the built programs. The whyNoDisplay rows pass an argument list and an environment to
// platform::whyNoDisplay and compare the returned text, where an empty string means a display is
// there. The programsWithoutDisplay rows start a real binary and compare its exit status, its
// output and what it leaves in its temporary folder. Both take their environment from
// withoutDisplay and their expected messages from the same three constants, so the function and
// the programs are held to one wording.
class TestDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void whyNoDisplay_data();
    void whyNoDisplay();
    void programsWithoutDisplay_data();
    void programsWithoutDisplay();
};

namespace {

// These texts are compared whole, so a change of wording in the platform code has to be made here
// too. They differ only in the variables named: both when either system would do, otherwise just
// the one of the platform asked for.
const QString kBoth = QStringLiteral(
    "no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set); start it on a "
    "desktop, or under xvfb-run");
const QString kX11 = QStringLiteral(
    "no display to show the window on (DISPLAY is not set); start it on a desktop, or under "
    "xvfb-run");
const QString kWayland = QStringLiteral(
    "no display to show the window on (WAYLAND_DISPLAY is not set); start it on a desktop, or "
    "under xvfb-run");

// This environment without any display or platform, and with "NAME=value"
// entries of set on top ("-NAME" removes NAME).
QProcessEnvironment withoutDisplay(const QStringList& set) {
    // Starting from the real environment keeps whatever else the programs need to start, such as
    // library paths.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These go first, so that the desktop or the offscreen setting the tests themselves run under
    // cannot decide a row's result.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QLatin1String(name));
    }
    // Entries apply in order, so a later one for the same name wins.
    for (const QString& entry : set) {
        if (entry.startsWith(u'-')) {
            environment.remove(entry.mid(1));
            continue;
        }
        // The split is at the first '=' and the value keeps any later ones. "DISPLAY=" therefore
        // sets an empty value, which is not the same as removing the variable.
        environment.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    }
    return environment;
}

}  // namespace

void TestDisplay::initTestCase() {
#if !defined(Q_OS_UNIX) || defined(Q_OS_DARWIN) || defined(Q_OS_ANDROID)
    // A skip in initTestCase skips every test function of the class, not just this one.
    QSKIP("the display is always there on this system");
#endif
}

void TestDisplay::whyNoDisplay_data() {
    QTest::addColumn<QStringList>("arguments");  // after the program's name
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("why");

    QTest::newRow("nothing set") << QStringList() << QStringList() << kBoth;
    // Set but empty counts as not set, so the message is the same as with no variable at all.
    QTest::newRow("an empty DISPLAY") << QStringList() << QStringList{"DISPLAY="} << kBoth;
    // No X server has to run at :7, as the function is handed only the variables' text.
    QTest::newRow("X11") << QStringList() << QStringList{"DISPLAY=:7"} << QString();
    QTest::newRow("Wayland") << QStringList() << QStringList{"WAYLAND_DISPLAY=wayland-1"}
                             << QString();
    QTest::newRow("offscreen") << QStringList() << QStringList{"QT_QPA_PLATFORM=offscreen"}
                               << QString();
    QTest::newRow("xcb asked for, only Wayland there")
        << QStringList() << QStringList{"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=wayland-1"} << kX11;
    // What follows the colon is options for the platform plugin and must not hide that xcb was
    // asked for.
    QTest::newRow("xcb with options")
        << QStringList() << QStringList{"QT_QPA_PLATFORM=xcb:nograb"} << kX11;
    QTest::newRow("Wayland asked for, only X11 there")
        << QStringList() << QStringList{"QT_QPA_PLATFORM=wayland-egl", "DISPLAY=:7"} << kWayland;
    // With a list of platforms one usable entry is enough. The next row has none, so its message
    // names both variables.
    QTest::newRow("Wayland, else xcb: X11 there")
        << QStringList() << QStringList{"QT_QPA_PLATFORM=wayland;xcb", "DISPLAY=:7"} << QString();
    QTest::newRow("Wayland, else xcb: neither")
        << QStringList() << QStringList{"QT_QPA_PLATFORM=wayland;xcb"} << kBoth;
    // A -platform argument goes before the variable, as in Qt.
    QTest::newRow("-platform offscreen over xcb")
        << QStringList{"-platform", "offscreen"} << QStringList{"QT_QPA_PLATFORM=xcb"} << QString();
    QTest::newRow("--platform xcb over offscreen")
        << QStringList{"--platform", "xcb"} << QStringList{"QT_QPA_PLATFORM=offscreen"} << kX11;
}

void TestDisplay::whyNoDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QString, why);

    // The program's name takes the first place, as in an application's own argument list, and the
    // row's arguments follow it.
    QCOMPARE(
        platform::whyNoDisplay(QStringList{"sorvind"} + arguments, withoutDisplay(environment)),
        why);
}

void TestDisplay::programsWithoutDisplay_data() {
    QTest::addColumn<QString>("program");  // under the build folder
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");  // the whole of standard error, or with "..." a part
    QTest::addColumn<QString>("out");  // a part of standard output

    const QString sorvind = QStringLiteral("ui/sorvind");
    const QString uninstall = QStringLiteral("uninstall/sorvind-uninstall");
    QTest::newRow("sorvind") << sorvind << QStringList() << QStringList() << 1
                             << "sorvind: " + kBoth + u'\n' << QString();
    QTest::newRow("sorvind, xcb asked for")
        << sorvind << QStringList() << QStringList{"QT_QPA_PLATFORM=xcb"} << 1
        << "sorvind: " + kX11 + u'\n' << QString();
    QTest::newRow("sorvind -platform xcb")
        << sorvind << QStringList{"-platform", "xcb"} << QStringList() << 1
        << "sorvind: " + kX11 + u'\n' << QString();
    // Qt's own options are taken and left to Qt: -reverse is no -v.
    QTest::newRow("sorvind -reverse") << sorvind << QStringList{"-reverse"} << QStringList() << 1
                                      << "sorvind: " + kBoth + u'\n' << QString();
    // A wrong option is reported ahead of the missing display, with status 2 instead of 1.
    QTest::newRow("sorvind --bogus")
        << sorvind << QStringList{"--bogus"} << QStringList() << 2
        << QStringLiteral(
               "sorvind: Unknown option 'bogus'.\nTry 'sorvind --help' for more information.\n")
        << QString();
    // The empty err is compared exactly, so help must leave standard error empty, even with no
    // display.
    QTest::newRow("sorvind --help")
        << sorvind << QStringList{"--help"} << QStringList() << 0 << QString() << "--version";
    QTest::newRow("sorvind --version")
        << sorvind << QStringList{"--version"} << QStringList() << 0 << QString() << "Sorvind ";
    // Without a runtime folder Qt would warn and make one in the temporary
    // folder, which would stay.
    QTest::newRow("sorvind --version, no runtime folder")
        << sorvind << QStringList{"--version"} << QStringList{"-XDG_RUNTIME_DIR"} << 0 << QString()
        << "Sorvind ";
    QTest::newRow("sorvind --help-all, no runtime folder")
        << sorvind << QStringList{"--help-all"} << QStringList{"-XDG_RUNTIME_DIR"} << 0 << QString()
        << "-platform";
    QTest::newRow("sorvind, no runtime folder")
        << sorvind << QStringList() << QStringList{"-XDG_RUNTIME_DIR"} << 1
        << "sorvind: " + kBoth + u'\n' << QString();
    QTest::newRow("uninstall") << uninstall << QStringList() << QStringList() << 1
                               << "sorvind-uninstall: " + kBoth + u'\n' << QString();
    QTest::newRow("uninstall, Wayland asked for, only X11 there")
        << uninstall << QStringList() << QStringList{"QT_QPA_PLATFORM=wayland", "DISPLAY=:7"} << 1
        << "sorvind-uninstall: " + kWayland + u'\n' << QString();
    // The trailing "..." makes this a comparison of the beginning only: the first line is fixed,
    // what follows it is free.
    QTest::newRow("uninstall --bogus")
        << uninstall << QStringList{"--bogus"} << QStringList() << 2
        << "sorvind-uninstall: unknown argument '--bogus'\n..." << QString();
    QTest::newRow("uninstall --help")
        << uninstall << QStringList{"--help"} << QStringList() << 0 << QString() << "--version";
}

void TestDisplay::programsWithoutDisplay() {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    QFETCH(QString, out);

    // With the variable unset the path would start at the root, as "/ui/sorvind", and the next
    // check fails showing it.
    const QString binary = qEnvironmentVariable("SORVIND_TEST_BIN") + u'/' + program;
    QVERIFY2(QFileInfo(binary).isExecutable(), qPrintable(binary));
    // A temporary folder of the program's own, to see what it leaves there.
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    QProcess process;
    // TMPDIR is appended last, so it wins over one from a row or from the system. The environment
    // must be set before start to take effect.
    process.setProcessEnvironment(
        withoutDisplay(environment + QStringList{"TMPDIR=" + temporary.path()}));
    process.start(binary, arguments);
    // This is also false when the program could not be started, or still runs after 30 seconds.
    QVERIFY(process.waitForFinished(30000));

    // Checked before the exit code, which means something only after a normal exit; an abort by
    // signal shows up here as a crash.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);  // no abort
    const QString gotErr = QString::fromLocal8Bit(process.readAllStandardError());
    const QString gotOut = QString::fromLocal8Bit(process.readAllStandardOutput());
    QCOMPARE(process.exitCode(), exitCode);
    // The three dots are cut off before comparing, and a mismatch prints the whole output.
    if (err.endsWith(QLatin1String("..."))) {
        QVERIFY2(gotErr.startsWith(err.chopped(3)), qPrintable(gotErr));
    } else {
        QCOMPARE(gotErr, err);
    }
    // Every string contains the empty one, so rows with an empty out check nothing of standard
    // output.
    QVERIFY2(gotOut.contains(out), qPrintable(gotOut));
    // Hidden entries are listed too, so a dot file left behind fails the row. This has to run
    // while temporary is in scope, since its destructor deletes the folder.
    QCOMPARE(
        QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList());
}

SORVIND_TEST_GUILESS_MAIN(TestDisplay)
#include "test_display.moc"
