#include "ui/sheet_view/sheet_view.h"

#include "ui/common/failure_guard.h"
#include "ui/common/memory.h"
#include "ui/look/busy_cursor.h"
#include "ui/look/sheet_look.h"
#include "ui/sheet_view/text_back_sentence.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <memory>
#include <utility>

namespace korvessa::ui {
SheetView::SheetView(QWidget* parent)
    : QsciScintilla(parent), editor(*this), notices(*this), styling(editor), clipboard(*this),
      caret(*this, notices, [this] { selectionMade(); }),
      document(*this, notices,
               {.wrap = [this](bool on) { setWrapping(on); },
                .leaving = [this] { events.documentLeaving(); },
                .documentShown = [this] { textReplaced(); },
                .broughtBack = [this](bool redone) { textBroughtBack(redone); }}),
      gate(*this, notices, styling, clipboard, document,
           {.wrap = [this](bool on) { setWrapping(on); },
            .wrapWhileIdle = [this] { wrapWhileIdle(); },
            .runArrived = [] { returnFreedMemory(); },
            .runFailed =
                [this] {
                    returnFreedMemory();
                    emit runRefused();
                }}),
      events(*this, editor, notices) {
    setUtf8(true);
    // Return types CR LF like the sheets, so copied text has one kind of line break.
    editor.useCrLfLineEnds();
    editor.hideHorizontalScrollBar();
    setWrapping(true);
    // The box shows no notes under its lines. With notes shown, the editor lays out every line
    // of an insertion into a wrapping view before the insertion returns, to find how tall its
    // notes stand; without them, the lines are wrapped when they come into view or while idle.
    setAnnotationDisplay(AnnotationHidden);
    for (int margin = 0; margin < 5; ++margin) {
        setMarginWidth(margin, 0);
    }
    // Wrapping a large run with a cache of many line layouts keeps layouts worth a quarter of
    // a gigabyte, and laying out the few visible lines again at each paint costs nothing
    // noticeable; only the caret's line keeps its layout. That one matters: the caret blinks,
    // the selection changes and a key repaints it, and a pasted line of a megabyte without a
    // blank takes seconds to lay out each time. Keys wait behind those layouts, and a copy
    // that comes late takes the clipboard with its key's time, which loses to any program
    // that copied in between.
    editor.keepCaretLineLayout();
    // The widths of short runs of text are remembered; a sheet repeats few words, so with each
    // word measured on its own (see word_runs.h) wrapping a large run mostly looks up. 16384 of
    // them wrap a whole run as quickly as four times as many would, which would hold 0.75 MiB
    // more (each is a block of its own) just when the text is large and memory is dearest.
    editor.rememberRunWidths(16384);

    dressSheetBox(*this);
    setViewportMargins(sheetViewportMargins);

    // No lexer: the box styles its text itself, when the editor needs it.
    editor.styleByContainer();
    connect(this, &QsciScintillaBase::SCN_STYLENEEDED, this,
            [this](int end) { styling.styleUpTo(end); });
    connect(&notices, &EditorNotices::changed, this,
            [this](const EditorNotices::Change& change) { events.modified(change); });
    connect(&notices, &EditorNotices::wrappingSettled, this, &SheetView::wrappingSettledNow);
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        // Whatever moved the selection, the menu's Cut, Copy and Delete follow it.
        if ((updated & SC_UPDATE_SELECTION) != 0 && hasSelectedText() == editor.selectionEmpty()) {
            emit QSCN_SELCHANGED(!editor.selectionEmpty());
        }
        events.updated();
    });
    events.start();
}

void SheetView::setWrapping(bool on) {
    // Wrapping at blanks only, so the style changes at word starts never break a line.
    editor.setWrapping(on);
    // The editor resets the scroll-bar policy whenever wrapping changes, and then hides the bar
    // while the text fits, which would widen the text and re-wrap it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void SheetView::wrapWhileIdle() {
    // The editor wraps the visible lines at once and the rest while idle; the caret keys move
    // by display line meanwhile.
    setWrapping(true);
    notices.awaitWrapping();
}

bool SheetView::setSheetText(std::string_view utf8) {
    return gate.replaceAll(utf8) == EditOutcome::done;
}

bool SheetView::showRun(SheetWriter::Text text) {
    // A screen reader is told of a new text once, as a whole: it gets the run in one piece.
    return gate.showRun(std::move(text), events.readerListens()) == EditOutcome::done;
}

void SheetView::giveUpForRun(std::size_t runBytes) {
    gate.giveUpForRun(runBytes);
}

void SheetView::finishArrival() {
    gate.finishArrival();
}

void SheetView::textReplaced() {
    styling.textReplaced();
    clipboard.textReplaced();
    // Its lines are about to be wrapped; the caret keys move by display row until they are.
    notices.awaitWrapping();
    // A text shown anew, by a run or by undo and redo: no undo or redo in it brings back a
    // text longer than the longest the box has held since the last run.
    gate.noteLength();
    events.documentShown();
    selectionMade();
}

void SheetView::textBroughtBack(bool redone) {
    const long caretLine = editor.lineFromPosition(editor.caret()) + 1;
    emit wholeTextBroughtBack(textBackSentence(redone, editor.view(0, editor.length()), caretLine));
}

void SheetView::undo() {
    report(gate.undo());
}

void SheetView::redo() {
    report(gate.redo());
}

void SheetView::report(EditOutcome outcome) {
    switch (outcome) {
    case EditOutcome::done:
        break;
    case EditOutcome::refusedForMemory:
        emit editRefused(notEnoughMemoryForEditMessage());
        break;
    case EditOutcome::bytesReplaced:
        emit pasteReplaced(replacedBytesMessage());
        break;
    }
}

void SheetView::replaceRange(long start, long end, const QString& text) {
    guarded([&] {
        report(gate.replaceRange(start, end, SheetClipboard::withCrLfLineEnds(text.toUtf8())));
    });
}

std::string SheetView::sheetText() const {
    return editor.text();
}

QByteArray SheetView::selectedBytes() const {
    return clipboard.selectedBytes();
}

bool SheetView::focusNextPrevChild(bool next) {
    // Tab and Shift+Tab leave the box like any other control; Ctrl+Tab types a tab.
    return QWidget::focusNextPrevChild(next);
}

template <typename Action> auto SheetView::guarded(Action action) -> decltype(action()) {
    // Each edit checks its memory before the editor starts; a failure that still comes (in the
    // editor's idle work, or in Qt's own) is told like a refused edit.
    return runGuarded(Attempt::edit, action,
                      [this](const QString& sentence) { emit editRefused(sentence); });
}

bool SheetView::event(QEvent* event) {
    return guarded([&] {
        const bool handled = QsciScintilla::event(event);
        gate.noteLength();
        return handled;
    });
}

bool SheetView::viewportEvent(QEvent* event) {
    // Mouse, drag and drop and paint events come through the viewport.
    return guarded([&] {
        const bool handled = QsciScintilla::viewportEvent(event);
        gate.noteLength();
        return handled;
    });
}

QString SheetView::replacedBytesMessage() {
    return tr("Some of the pasted bytes were not UTF-8 text; each of them shows as %1.")
        .arg(QChar(QChar::ReplacementCharacter));
}

QString SheetView::notEnoughMemoryForEditMessage() {
    return outOfMemorySentence(Attempt::edit);
}

bool SheetView::keyMayEdit(const QKeyEvent& event) const {
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_Escape:
        return false;
    default:
        return true;
    }
}

void SheetView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        selectEverything();
    } else if (event->matches(QKeySequence::Copy)) {
        report(gate.copySelection());
    } else if (event->matches(QKeySequence::Paste)) {
        pasteFrom(QClipboard::Clipboard);
    } else if (event->matches(QKeySequence::Cut)) {
        cutSelection();
    } else if (event->matches(QKeySequence::Undo) ||
               (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::AltModifier)) {
        report(gate.undo());
    } else if (event->matches(QKeySequence::Redo) ||
               (event->key() == Qt::Key_Z &&
                event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier))) {
        // Ctrl+Y, and Ctrl+Shift+Z on every desktop, as other text boxes take both.
        report(gate.redo());
    } else if (event->matches(QKeySequence::MoveToEndOfDocument)) {
        finishArrival();
        caret.goToEnd(false);
    } else if (event->matches(QKeySequence::SelectEndOfDocument)) {
        finishArrival();
        caret.goToEnd(true);
    } else if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier) {
        report(gate.replaceSelection("\t"));
    } else if (caret.keyPressed(*event)) {
        return;
    } else if (!keyMayEdit(*event)) {
        QsciScintilla::keyPressEvent(event);
    } else {
        // The editor's own keys: typing, deleting, and the few that copy a line.
        const auto typed = editCost::bytes(event->text().toUtf8().size());
        const auto selected = editCost::bytes(editor.selectionEnd() - editor.selectionStart());
        report(gate.editorEdit(editCost::ofKey(typed, selected),
                               [&] { QsciScintilla::keyPressEvent(event); }));
    }
}

void SheetView::paste() {
    pasteFrom(QClipboard::Clipboard);
}

void SheetView::pasteFrom(QClipboard::Mode mode) {
    // Fetching a large text from another program takes a while too.
    const BusyCursor busy(Qt::BusyCursor);
    const QMimeData* source = QGuiApplication::clipboard()->mimeData(mode);
    if (source == nullptr || !canInsertFromMimeData(source)) {
        return;
    }
    bool rectangular = false;
    bool replaced = false;
    const QByteArray bytes = pastedBytes(source, rectangular, replaced);
    if (rectangular || editor.selectionCount() > 1 || editor.selectionIsRectangle()) {
        // Column pastes are the editor's own; its sheets hold no NUL to lose there.
        report(gate.editorEdit(
            editCost::ofColumnEdit(editCost::bytes(bytes.size()), editCost::bytes(editor.length())),
            [this] { QsciScintilla::paste(); }));
        return;
    }
    report(gate.replaceSelection(SheetClipboard::withCrLfLineEnds(bytes), replaced));
}

void SheetView::cutSelection() {
    if (editor.selectionCount() != 1 || editor.selectionIsRectangle()) {
        report(gate.editorEdit(editCost::ofColumnEdit(0, editCost::bytes(editor.length())),
                               [this] { QsciScintilla::cut(); }));
        return;
    }
    report(gate.cutSelection());
}

void SheetView::mousePressEvent(QMouseEvent* event) {
    // The middle button pastes the primary selection where it is pressed.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        setFocus(Qt::MouseFocusReason);
        editor.placeCaret(editor.positionAt(event->position().toPoint()));
        pasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QsciScintilla::mousePressEvent(event);
}

void SheetView::dropEvent(QDropEvent* event) {
    bool rectangular = false;
    bool replaced = false;
    if (!canInsertFromMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    const QByteArray bytes =
        SheetClipboard::withCrLfLineEnds(pastedBytes(event->mimeData(), rectangular, replaced));
    const bool moving = event->source() == this && event->dropAction() == Qt::MoveAction;
    if (rectangular ||
        (moving && (editor.selectionCount() != 1 || editor.selectionIsRectangle()))) {
        report(gate.editorEdit(
            editCost::ofColumnEdit(editCost::bytes(bytes.size()), editCost::bytes(editor.length())),
            [&] { QsciScintilla::dropEvent(event); }));
        return;
    }
    const long at = editor.positionAt(event->position().toPoint());
    if (moving && at >= editor.selectionStart() && at <= editor.selectionEnd()) {
        // Dropped onto itself: nothing moves.
        event->acceptProposedAction();
        return;
    }
    const EditOutcome outcome = gate.drop(at, bytes, moving, replaced);
    if (outcome == EditOutcome::refusedForMemory) {
        event->ignore();
    } else {
        event->acceptProposedAction();
    }
    report(outcome);
}

std::unique_ptr<QMenu> SheetView::contextMenu() {
    // The editor's own menu runs its own commands, past the checks and the byte-exact paste;
    // this one offers the same entries through the box's own paths.
    auto menu = std::make_unique<QMenu>(this);
    const bool hasSelection = !editor.selectionEmpty();
    const auto entry = [&](const QString& text, bool enabled, auto edit) {
        // The entry runs inside the menu's own event loop, out of reach of the view's guard.
        menu->addAction(text, this, [this, edit] { guarded(edit); })->setEnabled(enabled);
    };
    entry(tr("&Undo"), isUndoAvailable(), [this] { report(gate.undo()); });
    entry(tr("&Redo"), isRedoAvailable(), [this] { report(gate.redo()); });
    menu->addSeparator();
    entry(tr("Cu&t"), hasSelection, [this] { cutSelection(); });
    entry(tr("&Copy"), hasSelection, [this] { report(gate.copySelection()); });
    // An empty clipboard has no data at all, which the editor's check does not expect.
    const QMimeData* onClipboard = QGuiApplication::clipboard()->mimeData();
    entry(tr("&Paste"), onClipboard != nullptr && canInsertFromMimeData(onClipboard),
          [this] { pasteFrom(QClipboard::Clipboard); });
    entry(tr("&Delete"), hasSelection, [this] { report(gate.removeSelection()); });
    menu->addSeparator();
    entry(tr("Select &All"), true, [this] { selectEverything(); });
    return menu;
}

void SheetView::contextMenuEvent(QContextMenuEvent* event) {
    contextMenu()->exec(event->globalPos());
}

void SheetView::selectEverything() {
    finishArrival();
    // Selecting through the editor's own command copies the whole selection for the primary
    // selection at once; here it is only offered, and copied when another program asks.
    if (editor.selectionCount() > 1) {
        editor.placeCaret(0);
    }
    // The caret goes to the start, the anchor to the end, as the editor's own command and GTK's
    // text views leave them. A screen reader takes a caret move within a selection for a second
    // change of it and fetches the whole selection again; from the start there is none.
    editor.setMainCaret(0);
    editor.setMainAnchor(editor.length());
    selectionMade();
    // Told at once, not at the next paint: by then the key's release may have reached the
    // screen reader, and Orca takes a selection that follows a release without Ctrl for one made
    // by hand, compares the old and new selections offset by offset and reads all of it aloud,
    // which on a large run keeps it silent for minutes.
    events.updated();
}

void SheetView::selectionMade() {
    // The editor's own selecting tells the menu whether there is a selection and claims the
    // primary selection; the box's own selecting does both itself, and only offers the primary.
    const bool any = !editor.selectionEmpty();
    emit QSCN_SELCHANGED(any);
    if (any) {
        clipboard.offerSelection();
    }
}

QMimeData* SheetView::toMimeData(const QByteArray& text, bool rectangular) const {
    if (rectangular) {
        return QsciScintilla::toMimeData(text, rectangular);
    }
    return SheetClipboard::mimeDataFor(text);
}

QByteArray SheetView::fromMimeData(const QMimeData* source, bool& rectangular) const {
    bool replaced = false;
    return pastedBytes(source, rectangular, replaced);
}

QByteArray SheetView::pastedBytes(const QMimeData* source, bool& rectangular,
                                  bool& replaced) const {
    replaced = false;
    if (auto own = SheetClipboard::ownBytes(source)) {
        rectangular = false;
        return *own;
    }
    // Column copies, from this editor or one like it, are the editor's own to paste.
    rectangular = source->hasFormat(QStringLiteral("text/x-qscintilla-rectangular")) ||
                  source->hasFormat(QStringLiteral("MSDEVColumnSelect"));
    if (!rectangular) {
        if (auto offered = SheetClipboard::offeredUtf8(source, replaced)) {
            return *std::move(offered);
        }
    }
    QByteArray text = QsciScintilla::fromMimeData(source, rectangular);
    // X hands its UTF-8 text over only through Qt's text of it, which shows each byte that is
    // not UTF-8 as U+FFFD; the mark itself is all that tells of it.
    replaced = text.contains("\xEF\xBF\xBD");
    return text;
}

} // namespace korvessa::ui
