// The two help windows, built by one class: each one's size, fonts, controls
// and their places, and a text that typing does not change.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "platform/Twips.h"
#include "tests/support/TestHome.h"
#include "tests/support/Widgets.h"
#include "ui/HelpWindow.h"

using testsupport::child;
using ui::HelpWindow;

// Checks each help window against one row of a table. layout_data() gives the expected sizes and
// places in twips, and layout() builds the window the row names, turns those figures into pixels
// on that window's own scale and compares them with the live widgets. Fixed properties are
// compared before the window is shown. It is shown for the typing step and resized last, after
// which the same places must still hold.
class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
};

void TestHelpWindow::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");      // in twips
    QTest::addColumn<bool>("fixedSize");  // else it can be resized, maximised and minimised
    QTest::addColumn<bool>("ownWindow");  // a top-level window with a taskbar button of its own
    QTest::addColumn<QString>("font");    // the window's font, empty for the application's
    QTest::addColumn<QRect>("text");      // txtHelp, in twips
    QTest::addColumn<bool>("whitePaper");
    QTest::addColumn<QRect>("back");  // cmdBack, in twips
    QTest::addColumn<QString>("backFont");
    QTest::addColumn<QString>("backTip");

    // The text box is 15 twips wider than the window (6975 against 6960), which is one pixel at 96
    // dpi. It ends at 120 + 3015 = 3135, so 105 twips stay free above the button at 3240.
    QTest::newRow("main window's help")
        << "frmVornMainHelp" << QSize(6960, 3720) << true << false << "Verdana"
        << QRect(0, 120, 6975, 3015) << false << QRect(5880, 3240, 975, 375) << "MS Sans Serif"
        << "Return to main program";
    QTest::newRow("map-name window's help")
        << "frmMapHelp" << QSize(4680, 3195) << false << true << QString()
        << QRect(0, 120, 4695, 2535) << true << QRect(3480, 2760, 1095, 375) << QString()
        << QString();
}

void TestHelpWindow::layout() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(bool, fixedSize);
    QFETCH(bool, ownWindow);
    QFETCH(QString, font);
    QFETCH(QRect, text);
    QFETCH(bool, whitePaper);
    QFETCH(QRect, back);
    QFETCH(QString, backFont);
    QFETCH(QString, backTip);

    QWidget opener;
    HelpWindow* help = name == QStringLiteral("frmVornMainHelp")
                           ? HelpWindow::forMainWindow(&opener)
                           : HelpWindow::forMapNames(&opener);
    // The window without a parent needs an owner here. The other one belongs to opener, which
    // deletes it, so a second owner would delete it twice.
    const std::unique_ptr<HelpWindow> owned(ownWindow ? help : nullptr);
    const auto twips = [help](const QRect& r) {
        return platform::twipsRect(help, r.x(), r.y(), r.width(), r.height());
    };

    QCOMPARE(help->objectName(), name);
    QCOMPARE(help->windowTitle(), QStringLiteral("Help"));
    QVERIFY(help->isWindow());
    QCOMPARE(help->parentWidget(), ownWindow ? nullptr : &opener);
    QCOMPARE(help->size(), QSize(platform::twipsToPixels(size.width(), help),
                                 platform::twipsToPixels(size.height(), help)));
    // Equal minimum and maximum sizes are what makes a window fixed; the resizable one must have
    // two different limits.
    QCOMPARE(help->minimumSize() == help->maximumSize(), fixedSize);
    QCOMPARE(bool(help->windowFlags() & Qt::WindowMaximizeButtonHint), !fixedSize);
    QCOMPARE(bool(help->windowFlags() & Qt::WindowMinimizeButtonHint), !fixedSize);
    QVERIFY(help->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!help->windowIcon().isNull());
    if (!font.isEmpty()) {
        QCOMPARE(help->font().family(), font);
        QCOMPARE(help->font().pointSizeF(), 8.25);
    }

    auto* txtHelp = child<QPlainTextEdit>(help, "txtHelp");
    QCOMPARE(txtHelp->geometry(), twips(text));
    QVERIFY(txtHelp->isReadOnly());
    QCOMPARE(txtHelp->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(txtHelp->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(txtHelp->font().family(), QStringLiteral("Verdana"));
    if (whitePaper) {
        QCOMPARE(txtHelp->palette().color(QPalette::Base), QColor(Qt::white));
    }

    auto* cmdBack = child<QPushButton>(help, "cmdBack");
    QCOMPARE(cmdBack->text(), QStringLiteral("&Back"));
    QCOMPARE(cmdBack->geometry(), twips(back));
    // An empty backFont means that the button takes over the window's font.
    if (backFont.isEmpty()) {
        QCOMPARE(cmdBack->font(), help->font());
    } else {
        QCOMPARE(cmdBack->font().family(), backFont);
        QCOMPARE(cmdBack->font().pointSizeF(), 8.25);
    }
    QCOMPARE(cmdBack->toolTip(), backTip);
    QCOMPARE(testsupport::tabChain(txtHelp), (QList<QWidget*>{txtHelp, cmdBack}));

    // Typing changes nothing.
    help->show();
    // Keyboard focus needs a window on the screen, so the typing waits until this one is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(help));
    txtHelp->setFocus();
    const QString shown = txtHelp->toPlainText();
    QTest::keyClicks(txtHelp, "typed");
    // Backspace tries deletion as well. It cannot hide the typing: in an editable box "typed"
    // would still leave "type" behind.
    QTest::keyClick(txtHelp, Qt::Key_Backspace);
    QCOMPARE(txtHelp->toPlainText(), shown);

    // No layout: the controls stay where they are when the window is resized.
    help->resize(help->width() * 2, help->height() * 2);
    QCOMPARE(txtHelp->geometry(), twips(text));
    QCOMPARE(cmdBack->geometry(), twips(back));
    // Now much smaller than the text box. Qt keeps a fixed-size window within its limits, so the
    // two resizes really test the resizable one.
    help->resize(100, 80);
    QCOMPARE(txtHelp->geometry(), twips(text));
    QCOMPARE(cmdBack->geometry(), twips(back));
}

SORVIND_TEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
