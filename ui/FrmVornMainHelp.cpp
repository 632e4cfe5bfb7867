/*
 * Builds the main help text and the fixed-size window that shows it above a Back button. The
 * constructor does all the set-up: it makes the text afresh, hands it to makeHelpTextBox and
 * places both controls by hand, without a layout. Back and the title bar both end in closeEvent,
 * which enables the opener, the parent widget, while this window still exists. WA_DeleteOnClose
 * then deletes the window, so an instance has to be created with new.
 */
#include "ui/FrmVornMainHelp.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/ProgramIcon.h"
#include "platform/Twips.h"
#include "ui/Buttons.h"
#include "ui/Fonts.h"
#include "ui/HelpTextBox.h"
#include "version.h"

namespace ui {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The underline's length is passed in and not taken from the title: the 35 characters of the Part
// 1 title get 43 dashes. A changed title keeps its old underline until the count is changed too.
QString heading(const QString& text, QChar underline, int length) {
    return text + kCrLf + QString(length, underline) + kCrLf + kCrLf;
}

QString paragraph(const QString& text) {
    return text + kCrLf + kCrLf;
}

}  // namespace

QString mainHelpText() {
    QString text;
    // SORVIND_VERSION must be a string literal macro, since the compiler joins it with the
    // literals on either side.
    text += heading(QStringLiteral("Sorvind v" SORVIND_VERSION " Helpfile"), u'=', 27);

    text += heading(QStringLiteral("Part 1: General program information"), u'-', 43);
    text += paragraph(QStringLiteral(
        "Sorvind brings together several sets of screenshots taken in the game or in one of its "
        "modifications. The game names every screenshot after the map it was taken on, followed "
        "by a four-digit number. If you collect screenshots over a long time, many of them end "
        "up with the same names, and they clash as soon as you put them into one folder. Sorvind "
        "gathers all of them into one folder under names that no longer clash, so that they are "
        "easier to store and can be packed into a single archive file. It handles JPEG (.jpg) "
        "and bitmap (.bmp) files. It is a good idea to convert all your screenshots to JPEG, "
        "before or after renaming them: bitmaps take up many times more disk space and are "
        "slower to copy."));

    text += heading(QStringLiteral("Part 2: Basic use of the program"), u'-', 37);
    text += paragraph(QStringLiteral(
        "Follow the steps below to rename all the screenshots from several folders and gather "
        "them in a new place."));
    text += paragraph(QStringLiteral(
        "1. Use the boxes on the left of the main window to browse to a folder that holds "
        "screenshots, then click 'Select' to add it to the list of directories. The total "
        "number of screenshots goes up by the number of files in that folder. Do the same for "
        "every folder you want to include."));
    text += paragraph(QStringLiteral(
        "2. When all your folders are selected, click 'Set mapnames'. A window opens that lists "
        "every map with screenshots in the chosen folders. To rename everything, just click "
        "'Finished'. Then click 'Set output path' and choose the folder where the renamed files "
        "should go."));
    text += paragraph(QStringLiteral(
        "3. Click 'Rename' and wait. How long this takes depends on the number of files to copy "
        "and rename. When it is done, a message tells you how many files were copied, and a "
        "window showing the output folder opens."));

    text += heading(QStringLiteral("Part 3: Other information"), u'-', 29);
    // Not passed through paragraph(), which would end the text with a blank line.
    text += QStringLiteral(
        "You do not have to rename all of your screenshots: you can also rename a limited "
        "selection of them. To find out how to do this for a selection of maps, click 'Set "
        "mapnames' and then 'Help'.");
    text += kCrLf;
    return text;
}

// The parent makes the opener own the window, while Qt::Dialog keeps it a window of its own.
// CustomizeWindowHint drops the default title bar buttons, so the title and the close button have
// to be named here.
FrmVornMainHelp::FrmVornMainHelp(QWidget* opener)
    : QWidget(opener, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmVornMainHelp"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Help"));
    setWindowIcon(platform::programIcon());
    setFont(verdana());
    // A twip is 1/1440 inch, so at 96 dpi this is 464 by 248 pixels. The text box ends at 120 +
    // 3015 = 3135 twips, which leaves 105 above the button at 3240.
    setFixedSize(platform::twipsToPixels(6960, this), platform::twipsToPixels(3720, this));

    // The Load handler: the text is built at every opening.
    txtHelp = makeHelpTextBox(this, mainHelpText());
    platform::placeTwips(txtHelp, 0, 120, 6975, 3015);

    cmdBack = new QPushButton(QStringLiteral("&Back"), this);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    platform::placeTwips(cmdBack, 5880, 3240, 975, 375);
    cmdBack->setFont(pointFont(QStringLiteral("MS Sans Serif"), 8.25));
    cmdBack->setToolTip(QStringLiteral("Return to main program"));
    connect(cmdBack, &QPushButton::clicked, this, &FrmVornMainHelp::cmdBack_Click);

    setTabOrder(txtHelp, cmdBack);
    enterPressesButtons(this);
    txtHelp->setFocus();
}

// close() leads to closeEvent, which enables the opener a second time; that changes nothing, as it
// is already enabled.
void FrmVornMainHelp::cmdBack_Click() {
    enableOpener();
    close();
}

void FrmVornMainHelp::closeEvent(QCloseEvent* event) {
    // Closing from the title bar must not leave the opener disabled for good.
    enableOpener();
    event->accept();
}

// Without an opener there is nothing to enable, and closing still works.
void FrmVornMainHelp::enableOpener() {
    if (QWidget* opener = parentWidget()) {
        opener->setEnabled(true);
    }
}

}  // namespace ui
