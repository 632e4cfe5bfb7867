/*
 * Builds a window that shows a fixed help text above a Back button, and gives input back to the
 * map-name window when it closes. The constructor fills the text box from mapHelpText() and wires
 * the button to back(), which only closes the window. Both ways out therefore meet in
 * closeEvent(), the one place that enables the owner. Nothing here disables the owner; that is
 * left to whoever opens the window.
 */
#include "ui/FrmMapHelp.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/ProgramIcon.h"
#include "platform/Twips.h"
#include "ui/Buttons.h"
#include "ui/Fonts.h"
#include "ui/FrmMapNames.h"
#include "ui/HelpTextBox.h"

namespace ui {

// Adjacent literals join with nothing between them, so a piece that ends mid-paragraph carries its
// own trailing space. The quoted button names have to match the captions in FrmMapNames.
QString mapHelpText() {
    const QString paragraphBreak = QStringLiteral("\r\n\r\n");
    return QStringLiteral(
               "This list should hold the name of every map that you have screenshots of. The "
               "name of a map is the part of a screenshot's file name in front of its four-digit "
               "number and its extension: the file harbor0010.jpg, for example, belongs to the "
               "map harbor.") +
           paragraphBreak +
           QStringLiteral(
               "All the maps found in the directories you selected should be listed already. If "
               "one is missing, you can add it by hand with the 'Add' button.") +
           paragraphBreak +
           QStringLiteral(
               "The list also decides which files are renamed: only the screenshots of the maps "
               "that are on the list when you click 'Finished' are copied and renamed. Say your "
               "screenshots show four maps, two made for one modification of the game and two "
               "for another. If you delete the two maps of the first modification from the list, "
               "only the screenshots of the other two maps are renamed.") +
           paragraphBreak +
           QStringLiteral(
               "The file type setting of the main program narrows the selection further: choose "
               "'.jpg files only' there, for example, to rename only the .jpg files of a map and "
               "leave its .bmp files as they are.");
}

// owner_ turns null by itself if the map-name window is destroyed first, hence the test in
// closeEvent().
FrmMapHelp::FrmMapHelp(FrmMapNames& owner) : QWidget(nullptr, Qt::Window), owner_(&owner) {
    setObjectName(QStringLiteral("frmMapHelp"));
    setWindowTitle(QStringLiteral("Help"));
    setWindowIcon(platform::programIcon());
    // The window deletes itself once a close is accepted, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(platform::twipsToPixels(4680, this), platform::twipsToPixels(3195, this));

    // No layout: the controls keep their places and sizes when the window is
    // resized, maximised or minimised.
    txtHelp = makeHelpTextBox(this, mapHelpText());
    txtHelp->setFont(verdana());
    // Background and text colour are set together, so a dark system theme cannot leave one
    // unreadable on the other.
    QPalette palette = txtHelp->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    txtHelp->setPalette(palette);
    // The box ends at 120 + 2535 = 2655 twips, 105 above the button's top at 2760.
    platform::placeTwips(txtHelp, 0, 120, 4695, 2535);

    cmdBack = new QPushButton(QStringLiteral("&Back"), this);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    platform::placeTwips(cmdBack, 3480, 2760, 1095, 375);
    setTabOrder(txtHelp, cmdBack);
    enterPressesButtons(this);

    connect(cmdBack, &QPushButton::clicked, this, &FrmMapHelp::back);
}

FrmMapHelp::~FrmMapHelp() = default;

void FrmMapHelp::back() {
    // Unloading enables the map-name window again (closeEvent).
    close();
}

void FrmMapHelp::closeEvent(QCloseEvent* event) {
    // Back and the title bar's close box alike: the map-name window takes
    // input again and comes to the front.
    if (owner_) {
        // Enabling comes first: a disabled FrmMapNames ignores even its own close event.
        owner_->setEnabled(true);
        owner_->raise();
        owner_->activateWindow();
    }
    event->accept();
}

}  // namespace ui
