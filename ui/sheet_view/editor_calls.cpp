/*
 * Implements the editor's typed calls by turning each one into a single QsciScintilla message, so
 * the output box's parts never spell a raw message or cast. EditorCalls holds the reads and the
 * display and selection settings, and EditorWrites adds the calls that change text, undo history
 * or notices; both go through the one editor pointer. Text comes back either copied (bytes, text)
 * or as a pointer into the editor's own buffer (view, rangePointer), and the UTF-16 conversions
 * lean on the editor's per-line index, which indexUtf16Lines has to have made first.
 */
#include "ui/sheet_view/editor_calls.h"

#include <QTimer>
#include <Qsci/qsciscintillabase.h>
#include <algorithm>
#include <cstdint>

namespace korvessa::ui {
namespace {

using Base = QsciScintillaBase;

// The line-index kind, passed to the index messages and tested as a bit in the mask that
// utf16LinesIndexed reads back.
constexpr auto utf16Index = static_cast<long>(Base::SC_LINECHARACTERINDEX_UTF16);

// Positions and counts are signed on this side and unsigned in a message's first argument; this is
// the one place that conversion is spelled.
unsigned long unsignedOf(long value) {
    return static_cast<unsigned long>(value);
}

} // namespace

// Every integer message passes through here, with both arguments 0 unless given; the calls that
// hand over a pointer call SendScintilla directly instead.
long EditorCalls::send(unsigned int message, unsigned long wParam, long lParam) const {
    return editor->SendScintilla(message, wParam, lParam);
}

void EditorCalls::useCrLfLineEnds() const {
    send(Base::SCI_SETEOLMODE, Base::SC_EOL_CRLF);
}

// False turns wrapping off entirely rather than choosing another wrap mode; true wraps at
// whitespace.
void EditorCalls::setWrapping(bool atBlanks) const {
    send(Base::SCI_SETWRAPMODE,
         static_cast<unsigned long>(atBlanks ? Base::SC_WRAP_WHITESPACE : Base::SC_WRAP_NONE));
}

void EditorCalls::hideHorizontalScrollBar() const {
    send(Base::SCI_SETHSCROLLBAR, 0);
}

void EditorWrites::setModificationNotices(int kinds) const {
    send(Base::SCI_SETMODEVENTMASK, static_cast<unsigned long>(kinds));
}

void EditorCalls::keepCaretLineLayout() const {
    send(Base::SCI_SETLAYOUTCACHE, Base::SC_CACHE_CARET);
}

void EditorCalls::rememberRunWidths(long runs) const {
    send(Base::SCI_SETPOSITIONCACHE, unsignedOf(runs));
}

void EditorCalls::styleByContainer() const {
    send(Base::SCI_SETLEXER, Base::SCLEX_CONTAINER);
}

long EditorCalls::length() const {
    return send(Base::SCI_GETLENGTH);
}

long EditorCalls::lineCount() const {
    return send(Base::SCI_GETLINECOUNT);
}

char EditorCalls::charAt(long position) const {
    return static_cast<char>(send(Base::SCI_GETCHARAT, unsignedOf(position)));
}

// An empty or reversed range returns an empty array without asking the editor; otherwise it
// copies, so start 10 and end 14 give a 4-byte array that outlives later changes, unlike view.
QByteArray EditorCalls::bytes(long start, long end) const {
    if (end <= start) {
        return {};
    }
    return {rangePointer(start, end - start), static_cast<qsizetype>(end - start)};
}

// The editor writes at most the buffer's size less one bytes and then a NUL, so a 5-byte text
// needs a 6-byte buffer, cut back to 5 afterwards; the size comes from the length, not the NUL, so
// NUL bytes inside the text are kept.
std::string EditorCalls::text() const {
    const auto size = static_cast<std::size_t>(length());
    std::string bytes(size + 1, '\0');
    editor->SendScintilla(Base::SCI_GETTEXT, static_cast<unsigned long>(bytes.size()),
                          static_cast<void*>(bytes.data()));
    bytes.resize(size);
    return bytes;
}

std::string_view EditorCalls::view(long start, long end) const {
    if (end <= start) {
        return {};
    }
    return {rangePointer(start, end - start), static_cast<std::size_t>(end - start)};
}

// The editor returns the address as a plain integer, which is reinterpreted as a pointer here.
const char* EditorCalls::rangePointer(long start, long length) const {
    return reinterpret_cast<const char*>(
        send(Base::SCI_GETRANGEPOINTER, unsignedOf(start), length));
}

void EditorWrites::allocate(std::size_t bytes) const {
    send(Base::SCI_ALLOCATE, static_cast<unsigned long>(bytes));
}

// The size is passed with the pointer, so NUL bytes in `utf8` are appended too.
void EditorWrites::appendText(std::string_view utf8) const {
    editor->SendScintilla(Base::SCI_APPENDTEXT, static_cast<std::uintptr_t>(utf8.size()),
                          utf8.data());
}

// The start is read before replacing, since the target's end moves with the new bytes: replacing a
// selection of 3 to 7 with 2 bytes returns 3, and the caret ends at 5 with an empty selection.
long EditorWrites::replaceSelectionBytes(QByteArrayView utf8) const {
    send(Base::SCI_TARGETFROMSELECTION);
    const long start = send(Base::SCI_GETTARGETSTART);
    // The target's replacement takes a length, where the selection's own stops at a NUL. It
    // refuses a null pointer, even for nothing (it ends the program), which an empty view has.
    editor->SendScintilla(Base::SCI_REPLACETARGET, static_cast<std::uintptr_t>(utf8.size()),
                          utf8.isEmpty() ? "" : utf8.data());
    placeCaret(send(Base::SCI_GETTARGETEND));
    return start;
}

// Any status other than OK reads false here until resetStatus sets it back.
bool EditorCalls::statusOk() const {
    return send(Base::SCI_GETSTATUS) == Base::SC_STATUS_OK;
}

void EditorWrites::resetStatus() const {
    send(Base::SCI_SETSTATUS, Base::SC_STATUS_OK);
}

void* EditorCalls::documentPointer() const {
    return reinterpret_cast<void*>(send(Base::SCI_GETDOCPOINTER));
}

QTimer* EditorCalls::idleWork() const {
    // The editor's engine is a QObject, handed out as its direct pointer; the timer it starts
    // whenever it has idle work is its only child.
    auto* engine = reinterpret_cast<QObject*>(send(Base::SCI_GETDIRECTPOINTER));
    // Only direct children are searched, and the first timer found is returned, or null when there
    // is none yet.
    return engine->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
}

// The document goes in the pointer argument, with the integer argument 0.
void EditorWrites::releaseDocument(void* document) const {
    editor->SendScintilla(Base::SCI_RELEASEDOCUMENT, 0UL, document);
}

void EditorWrites::collectUndo(bool on) const {
    send(Base::SCI_SETUNDOCOLLECTION, on ? 1UL : 0UL);
}

void EditorWrites::emptyUndoBuffer() const {
    send(Base::SCI_EMPTYUNDOBUFFER);
}

void EditorWrites::undo() const {
    send(Base::SCI_UNDO);
}

void EditorWrites::redo() const {
    send(Base::SCI_REDO);
}

// The token goes in the first argument and the flags argument is 0.
void EditorWrites::addUndoAction(int token) const {
    send(Base::SCI_ADDUNDOACTION, static_cast<unsigned long>(token), 0);
}

void EditorWrites::setSavePoint() const {
    send(Base::SCI_SETSAVEPOINT);
}

void EditorWrites::beginUndoGroup() const {
    send(Base::SCI_BEGINUNDOACTION);
}

void EditorWrites::endUndoGroup() const {
    send(Base::SCI_ENDUNDOACTION);
}

bool EditorCalls::modified() const {
    return send(Base::SCI_GETMODIFY) != 0;
}

long EditorCalls::lineFromPosition(long position) const {
    return send(Base::SCI_LINEFROMPOSITION, unsignedOf(position));
}

long EditorCalls::positionFromLine(long line) const {
    return send(Base::SCI_POSITIONFROMLINE, unsignedOf(line));
}

long EditorCalls::positionBefore(long position) const {
    return send(Base::SCI_POSITIONBEFORE, unsignedOf(position));
}

long EditorCalls::positionAfter(long position) const {
    return send(Base::SCI_POSITIONAFTER, unsignedOf(position));
}

void EditorCalls::indexUtf16Lines() const {
    send(Base::SCI_ALLOCATELINECHARACTERINDEX, unsignedOf(utf16Index));
}

// The editor answers with a mask of the index kinds it keeps, so only the UTF-16 bit is tested.
bool EditorCalls::utf16LinesIndexed() const {
    return (send(Base::SCI_GETLINECHARACTERINDEX) & utf16Index) != 0;
}

// Adds the UTF-16 offset of the line's start to the code units between that start and the
// position: with line start byte 10 at offset 8, position 12 gives 8 + 2 = 10 if bytes 10 and 11
// are ASCII, but 8 + 1 = 9 if they are one two-byte character.
long EditorCalls::utf16Offset(long position) const {
    const long line = lineFromPosition(position);
    const long lineStart = positionFromLine(line);
    const long lineOffset = send(Base::SCI_INDEXPOSITIONFROMLINE, unsignedOf(line), utf16Index);
    return lineOffset + send(Base::SCI_COUNTCODEUNITS, unsignedOf(lineStart), position);
}

// The reverse of utf16Offset: finds the line holding the offset, then moves from the line's first
// byte by the code units left; offset 9 with the line at offset 8 and byte 10 moves one code unit,
// to byte 12 over a two-byte character.
long EditorCalls::positionOfUtf16(long offset) const {
    const long line = send(Base::SCI_LINEFROMINDEXPOSITION, unsignedOf(offset), utf16Index);
    const long lineStart = positionFromLine(line);
    const long lineOffset = send(Base::SCI_INDEXPOSITIONFROMLINE, unsignedOf(line), utf16Index);
    return send(Base::SCI_POSITIONRELATIVECODEUNITS, unsignedOf(lineStart), offset - lineOffset);
}

long EditorCalls::endStyled() const {
    return send(Base::SCI_GETENDSTYLED);
}

char EditorCalls::styleAt(long position) const {
    return static_cast<char>(send(Base::SCI_GETSTYLEAT, unsignedOf(position)));
}

// The second argument is passed as 0.
void EditorCalls::startStyling(long position) const {
    send(Base::SCI_STARTSTYLING, unsignedOf(position), 0);
}

// Reads `length` style bytes from `styles`, one per text byte from where startStyling left off.
void EditorCalls::setStyles(long length, const char* styles) const {
    editor->SendScintilla(Base::SCI_SETSTYLINGEX, unsignedOf(length), styles);
}

long EditorCalls::caret() const {
    return send(Base::SCI_GETCURRENTPOS);
}

long EditorCalls::anchor() const {
    return send(Base::SCI_GETANCHOR);
}

long EditorCalls::selectionStart() const {
    return send(Base::SCI_GETSELECTIONSTART);
}

long EditorCalls::selectionEnd() const {
    return send(Base::SCI_GETSELECTIONEND);
}

long EditorCalls::selectionCount() const {
    return send(Base::SCI_GETSELECTIONS);
}

bool EditorCalls::selectionEmpty() const {
    return send(Base::SCI_GETSELECTIONEMPTY) != 0;
}

bool EditorCalls::selectionIsRectangle() const {
    return send(Base::SCI_SELECTIONISRECTANGLE) != 0;
}

long EditorCalls::selectionStart(long index) const {
    return send(Base::SCI_GETSELECTIONNSTART, unsignedOf(index));
}

long EditorCalls::selectionEnd(long index) const {
    return send(Base::SCI_GETSELECTIONNEND, unsignedOf(index));
}

// The editor takes the caret first and the anchor second, so the order is swapped here;
// addSelection and scrollRange do the same.
void EditorCalls::select(long anchorAt, long caretAt) const {
    send(Base::SCI_SETSELECTION, unsignedOf(caretAt), anchorAt);
}

void EditorCalls::addSelection(long anchorAt, long caretAt) const {
    send(Base::SCI_ADDSELECTION, unsignedOf(caretAt), anchorAt);
}

void EditorCalls::dropSelection(long index) const {
    send(Base::SCI_DROPSELECTIONN, unsignedOf(index));
}

// Acts on selection number 0, as setMainCaret does.
void EditorCalls::setMainAnchor(long position) const {
    send(Base::SCI_SETSELECTIONNANCHOR, 0, position);
}

void EditorCalls::setMainCaret(long position) const {
    send(Base::SCI_SETSELECTIONNCARET, 0, position);
}

void EditorCalls::placeCaret(long position) const {
    send(Base::SCI_SETEMPTYSELECTION, unsignedOf(position));
}

void EditorCalls::goTo(long position) const {
    send(Base::SCI_GOTOPOS, unsignedOf(position));
}

void EditorCalls::chooseCaretX() const {
    send(Base::SCI_CHOOSECARETX);
}

void EditorCalls::documentEnd() const {
    send(Base::SCI_DOCUMENTEND);
}

long EditorCalls::rowHeight() const {
    return send(Base::SCI_TEXTHEIGHT, 0);
}

long EditorCalls::rowsOnScreen() const {
    return send(Base::SCI_LINESONSCREEN);
}

long EditorCalls::firstVisibleRow() const {
    return send(Base::SCI_GETFIRSTVISIBLELINE);
}

long EditorCalls::displayRowOfLine(long line) const {
    return send(Base::SCI_VISIBLEFROMDOCLINE, unsignedOf(line));
}

long EditorCalls::lineOfDisplayRow(long row) const {
    return send(Base::SCI_DOCLINEFROMVISIBLE, unsignedOf(row));
}

void EditorCalls::setFirstVisibleRow(long row) const {
    send(Base::SCI_SETFIRSTVISIBLELINE, unsignedOf(row));
}

long EditorCalls::wrapCount(long line) const {
    return send(Base::SCI_WRAPCOUNT, unsignedOf(line));
}

// Scrolls by rows only, leaving the columns at 0.
void EditorCalls::scrollRows(long rows) const {
    send(Base::SCI_LINESCROLL, 0, rows);
}

void EditorCalls::scrollToEnd() const {
    send(Base::SCI_SCROLLTOEND);
}

void EditorCalls::scrollRange(long anchorAt, long caretAt) const {
    send(Base::SCI_SCROLLRANGE, unsignedOf(caretAt), anchorAt);
}

void EditorCalls::scrollCaretIntoView() const {
    send(Base::SCI_SCROLLCARET);
}

// Each coordinate comes from its own message and is narrowed to int.
QPoint EditorCalls::pointOf(long position) const {
    return {static_cast<int>(send(Base::SCI_POINTXFROMPOSITION, 0, position)),
            static_cast<int>(send(Base::SCI_POINTYFROMPOSITION, 0, position))};
}

// Negative coordinates are raised to 0 first, so a point at (-5, 20) asks for (0, 20).
long EditorCalls::positionAt(QPoint point) const {
    return send(Base::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(std::max(0, point.x())),
                std::max(0, point.y()));
}

long EditorCalls::rowStartAt(long y) const {
    // A point left of the text's start stands for the row's first position.
    return send(Base::SCI_POSITIONFROMPOINT, 0, y);
}

// No clamping here: the coordinates go to the editor as given.
long EditorCalls::positionAtClose(QPoint point) const {
    return send(Base::SCI_POSITIONFROMPOINTCLOSE, static_cast<unsigned long>(point.x()), point.y());
}

} // namespace korvessa::ui
