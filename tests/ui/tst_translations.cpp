// The main program's windows in every language it ships (each catalog the
// build made, sorvind_<language>.qm, and English without one): in each, every
// access key belongs to one control, and every caption fits its control, whose
// size is fixed in twips; a catalog's texts are the ones shown.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <memory>

#include "core/HandOffFolder.h"
#include "tests/support/Files.h"
#include "tests/support/RecordingDesktop.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"
#include "tests/support/UserFolders.h"
#include "tests/support/Widgets.h"
#include "ui/FrmMapNames.h"
#include "ui/FrmVorn.h"
#include "ui/HelpWindow.h"

using testsupport::child;

namespace {

// The folder comes from an environment variable that the test run has to set. When it is unset the
// path becomes "/translations", and windows_data() looks there.
QString buildTranslations() {
    return qEnvironmentVariable("SORVIND_TEST_BIN") + QStringLiteral("/translations");
}

// Whether the caption of control, as its style draws it, fits the control.
QString overflow(const QWidget* control) {
    QString caption;
    // Room starts as the full width in pixels, and each branch below takes off what the style
    // draws beside the text. The height is not compared.
    int room = control->width();
    // A radio button is a QAbstractButton too, so it has to be tried first; in the next branch its
    // indicator would count as room for text.
    if (const auto* radio = qobject_cast<const QRadioButton*>(control)) {
        caption = radio->text();
        QStyleOptionButton option;
        option.initFrom(radio);
        // With a width of 100, an indicator of 13 and a spacing of 6, the text has 81 pixels.
        room -= radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, radio) +
                radio->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, radio);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        caption = button->text();
        QStyleOptionButton option;
        option.initFrom(button);
        // Within the frame; the style's margin beside the text may be given up.
        room -= 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
    } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
        caption = label->text();
    }
    // The "&" marks the access key and takes no room of its own: "E&xit" is measured as "Exit".
    caption.remove(u'&');
    const int needed = QFontMetrics(control->font()).horizontalAdvance(caption);
    // An empty result means that the caption fits; one exactly as wide as the room still does.
    return needed <= room ? QString()
                          : QStringLiteral("%1 \"%2\" needs %3 pixels, has %4")
                                .arg(control->objectName(), caption)
                                .arg(needed)
                                .arg(room);
}

QStringList overflows(const QWidget* window) {
    QStringList found;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        // findChildren() also goes down into windows that are children of this one, as the help
        // window is of the main window. Those are left out here and get a check of their own.
        // Labels without an object name are skipped, since a report could not say which one it
        // means.
        if (control->window() == window &&
            (qobject_cast<const QAbstractButton*>(control) ||
             (qobject_cast<const QLabel*>(control) && !control->objectName().isEmpty()))) {
            if (const QString problem = overflow(control); !problem.isEmpty()) {
                found.append(problem);
            }
        }
    }
    return found;
}

// Every access key of window belongs to one control, and every caption fits.
void checkWindow(const QWidget* window) {
    const QStringList clashes = testsupport::accessKeyClashes(window);
    // A failing QVERIFY2 leaves only this function, so a caller that must not go on has to ask
    // QTest::currentTestFailed().
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
    const QStringList tooLong = overflows(window);
    QVERIFY2(tooLong.isEmpty(), qPrintable(tooLong.join(u'\n')));
}

}  // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void windows_data();
    void windows();
};

void TestTranslations::windows_data() {
    // Empty: English, whose catalog (installed by the test's main) holds
    // the singulars of the texts that count, and nothing else.
    QTest::addColumn<QString>("catalog");
    QTest::newRow("English") << QString();
    const QStringList catalogs =
        QDir(buildTranslations()).entryList({QStringLiteral("sorvind_*.qm")}, QDir::Files);
    QVERIFY2(!catalogs.isEmpty(), qPrintable("no catalog in " + buildTranslations()));
    for (const QString& catalog : catalogs) {
        if (catalog == QLatin1String("sorvind_en.qm")) {
            continue;
        }
        QTest::newRow(qPrintable(catalog)) << catalog;
    }
}

void TestTranslations::windows() {
    QFETCH(QString, catalog);
    QTranslator translator;
    if (!catalog.isEmpty()) {
        QVERIFY(translator.load(catalog, buildTranslations()));
        QVERIFY(QCoreApplication::installTranslator(&translator));
    }
    const auto uninstall = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    QTemporaryDir runtime;
    const testsupport::UserFoldersIn ownFolders(runtime.path());
    testsupport::TempTree shots;
    shots.makeFiles("A", {"harbor0001.jpg"});

    testsupport::ScriptedDialogs dialogs;
    testsupport::RecordingDesktop desktop;
    ui::FrmVorn main(dialogs, desktop);
    main.show();
    if (!catalog.isEmpty()) {
        // The catalog's texts, not the English ones.
        QVERIFY(child<QPushButton>(&main, "cmdExit")->text() != QStringLiteral("E&xit"));
    }
    checkWindow(&main);
    if (QTest::currentTestFailed()) {
        return;
    }

    child<QPushButton>(&main, "cmdInstr")->click();
    auto* mainHelp = main.findChild<ui::HelpWindow*>(QStringLiteral("frmVornMainHelp"));
    QVERIFY(mainHelp);
    checkWindow(mainHelp);
    mainHelp->close();

    main.view().setBrowserPath(shots.path("A"));
    child<QPushButton>(&main, "cmdSelect")->click();
    child<QPushButton>(&main, "cmdMaps")->click();
    auto* maps = main.findChild<ui::FrmMapNames*>();
    QVERIFY(maps);
    checkWindow(maps);

    child<QPushButton>(maps, "cmdHelp")->click();
    QWidget* mapHelp = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QStringLiteral("frmMapHelp") && top->isVisible()) {
            mapHelp = top;
        }
    }
    QVERIFY(mapHelp);
    checkWindow(mapHelp);
    mapHelp->close();
    delete maps;
}

SORVIND_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
