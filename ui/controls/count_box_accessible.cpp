#include "ui/controls/count_box_accessible.h"

#include "ui/controls/count_box.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <iterator>

namespace korvessa::ui {
namespace {

bool isWordCharacter(QChar character) {
    // A character beyond the basic plane counts as a letter, as in the output box.
    return character.isLetterOrNumber() || character == u'_' || character.isSurrogate();
}

// The offsets at which the pieces of this kind start, then the end of the text: 0 first, the
// length last, each piece running from one to the next. An empty text has no piece.
std::vector<int> boundariesOf(const QString& text, QAccessible::TextBoundaryType kind) {
    const int length = static_cast<int>(text.size());
    std::vector<int> boundaries {0};
    for (int at = 1; at < length; ++at) {
        const QChar before = text.at(at - 1);
        const QChar here = text.at(at);
        const bool starts =
            kind == QAccessible::CharBoundary ? !(here.isLowSurrogate() && before.isHighSurrogate())
            : kind == QAccessible::WordBoundary ? isWordCharacter(here) && !isWordCharacter(before)
                                                : false;
        if (starts) {
            boundaries.push_back(at);
        }
    }
    if (length > 0) {
        boundaries.push_back(length);
    }
    return boundaries;
}

} // namespace

CountBoxAccessible::CountBoxAccessible(CountBox* box) : AccessibleText(box, Lines::one) {}

QAccessibleInterface* CountBoxAccessible::create(const QString&, QObject* object) {
    if (auto* box = qobject_cast<CountBox*>(object)) {
        return new CountBoxAccessible(box);
    }
    return nullptr;
}

CountBox* CountBoxAccessible::box() const {
    return static_cast<CountBox*>(widget());
}

void CountBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
    if (selectionIndex != 0 || selectionCount() == 0) {
        return;
    }
    *startOffset = box()->selectionStart();
    *endOffset = box()->selectionEnd();
}

int CountBoxAccessible::selectionCount() const {
    return box()->hasSelectedText() && !box()->holdsEntrySelection() ? 1 : 0;
}

void CountBoxAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void CountBoxAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        box()->deselect();
    }
}

void CountBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        box()->setSelection(startOffset, endOffset - startOffset);
    }
}

int CountBoxAccessible::cursorPosition() const {
    return box()->cursorPosition();
}

void CountBoxAccessible::setCursorPosition(int position) {
    box()->setCursorPosition(position);
}

QString CountBoxAccessible::text(int startOffset, int endOffset) const {
    const QString all = box()->text();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    endOffset = std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

int CountBoxAccessible::characterCount() const {
    return static_cast<int>(box()->text().size());
}

QRect CountBoxAccessible::characterRect(int offset) const {
    // Asked for every offset of a range in turn, and for offsets far beyond the text: each
    // answer costs the same, and one beyond the text is nothing at once.
    const std::vector<qreal>& edge = edges();
    const std::size_t length = edge.size() - 1;
    if (offset < 0 || static_cast<std::size_t>(offset) > length) {
        rectangles.count(offset, true);
        return {};
    }
    rectangles.count(offset, false);
    const auto at = static_cast<std::size_t>(offset);
    // The box centres its one line in the contents area, as fitText() keeps it unscrolled.
    QStyleOptionFrame option;
    option.initFrom(box());
    const QRect contents = box()
                               ->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, box())
                               .marginsRemoved(box()->textMargins());
    const QFontMetricsF metrics(box()->font());
    const qreal left = contents.left() + (contents.width() - edge.back()) / 2;
    // Both halves of a surrogate pair answer for the whole character they make.
    std::size_t next = std::min(at + 1, length);
    if (next < length && measuredText.at(static_cast<qsizetype>(next)).isLowSurrogate()) {
        ++next;
    }
    const qreal width = edge[next] - edge[at];
    const QRect local(qRound(left + edge[at]),
                      contents.top() + (contents.height() - qRound(metrics.height())) / 2,
                      std::max(1, qRound(width)), qRound(metrics.height()));
    return {box()->mapToGlobal(local.topLeft()), local.size()};
}

const std::vector<qreal>& CountBoxAccessible::edges() const {
    const QString text = box()->text();
    const QFont font = box()->font();
    // A text the box still shares with this copy is the same text; any edit since has made
    // the box a text of its own.
    const bool sameText = text.constData() == measuredText.constData()
                              ? text.size() == measuredText.size()
                              : text == measuredText;
    if (sameText && font == measuredFont && !measuredEdges.empty()) {
        return measuredEdges;
    }
    const QFontMetricsF metrics(font);
    const auto length = text.size();
    measuredEdges.assign(static_cast<std::size_t>(length) + 1, 0.0);
    qreal x = 0;
    for (qsizetype at = 0; at < length;) {
        const bool pair =
            text.at(at).isHighSurrogate() && at + 1 < length && text.at(at + 1).isLowSurrogate();
        const qsizetype size = pair ? 2 : 1;
        for (qsizetype part = 0; part < size; ++part) {
            measuredEdges[static_cast<std::size_t>(at + part)] = x;
        }
        x += metrics.horizontalAdvance(text.mid(at, size));
        at += size;
    }
    measuredEdges.back() = x;
    measuredText = text;
    measuredFont = font;
    return measuredEdges;
}

int CountBoxAccessible::offsetAtPoint(const QPoint& point) const {
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

void CountBoxAccessible::scrollToSubstring(int, int endIndex) {
    box()->setCursorPosition(endIndex);
}

std::optional<AccessibleText::Piece>
CountBoxAccessible::pieceAt(int offset, QAccessible::TextBoundaryType kind) const {
    const std::vector<int> boundaries = boundariesOf(box()->text(), kind);
    if (boundaries.size() < 2) {
        return std::nullopt;
    }
    // At the end of the text, the last piece.
    const auto after = std::upper_bound(boundaries.begin(), boundaries.end() - 1, offset);
    return Piece {.start = *(after - 1), .end = *after};
}

int CountBoxAccessible::characterBefore(int offset) const {
    return pieceAt(offset - 1, QAccessible::CharBoundary).value_or(Piece {}).start;
}

bool CountBoxAccessible::readOnly() const {
    return box()->isReadOnly();
}

void CountBoxAccessible::replaceWithin(int start, int end, const QString& text) {
    box()->setSelection(start, end - start);
    box()->insert(text);
}

} // namespace korvessa::ui
