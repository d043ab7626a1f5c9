/*
 * Dresses a QsciScintilla as the output box in one call: its face and colours, the room around the
 * text, its border and its scroll bar.
 */
#include "ui/look/sheet_look.h"

#include "ui/look/colours.h"
#include "ui/look/fonts.h"

#include <QScrollBar>
#include <Qsci/qsciscintilla.h>

namespace korvessa::ui {

void dressSheetBox(QsciScintilla& box) {
    using Base = QsciScintillaBase;
    // Face and colours go on before the style reset below, which copies whatever the default style
    // holds at that moment to every other style.
    box.setFont(sheetViewFont());
    box.setPaper(sheetPaperColour);
    box.setColor(sheetInkColour);
    // Every style takes the default one's face and colours.
    box.SendScintilla(Base::SCI_STYLECLEARALL);
    box.setCaretForegroundColor(sheetInkColour);
    box.setSelectionBackgroundColor(sheetSelectionColour);
    box.setSelectionForegroundColor(sheetPaperColour);

    // A little room between the border and the text.
    box.SendScintilla(Base::SCI_SETMARGINLEFT, 0UL, 4L);
    box.SendScintilla(Base::SCI_SETMARGINRIGHT, 0UL, 2L);
    QPalette own = box.palette();
    own.setColor(QPalette::Window, sheetPaperColour);
    own.setColor(QPalette::Base, sheetPaperColour);
    // A plain Box frame is drawn in WindowText, so this colour becomes the border's grey.
    own.setColor(QPalette::WindowText, sheetBorderColour);
    box.setPalette(own);
    box.setAutoFillBackground(true);
    box.setFrameStyle(QFrame::Box | QFrame::Plain);
    box.setLineWidth(2);
    box.verticalScrollBar()->setStyleSheet(sheetScrollBarStyleSheet());
}

} // namespace korvessa::ui
