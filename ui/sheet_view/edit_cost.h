#pragma once

#include <cstddef>

// What each change of the output box's text may cost in memory, in one place. The editor is not
// safe against a failed allocation halfway through an edit (it lets the exception out and may
// leave its buffers inconsistent), so every change first asks for a block of the size it may
// need while nothing has changed yet, and is refused when that cannot be had.
namespace korvessa::ui::editCost {

// What the box may take at its peak: a 32767-sheet run of the longest sheets is about 35.5 MiB
// of text and peaks at about 147 MiB with its styles, its line index and the kept texts.
inline constexpr std::size_t memoryBudget = std::size_t {150} << 20;

// Room for the text and some typing that a new text's buffers get: the first keystroke after a
// large run would otherwise move the whole text, and its styles, to grow.
inline constexpr std::size_t typingRoom = 64 * 1024;

// An insertion this large goes in as a run's text does: unwrapped, then wrapped while idle.
inline constexpr std::size_t largeInsertion = 256 * 1024;

// A copy this large first gives the pages the heap kept from wrapping and typing back, so that
// it costs its own size and no more.
inline constexpr std::size_t largeCopy = std::size_t {1} << 20;

// The editor counts lengths and positions as signed numbers; a cost counts bytes, none below 0.
inline std::size_t bytes(long length) {
    return length > 0 ? static_cast<std::size_t>(length) : 0;
}

// An edit of a text of `length` bytes that puts `inserted` bytes in place of `removed` ones.
struct Edit {
    std::size_t inserted = 0;
    std::size_t removed = 0;
};

// The editor grows its text and then its styles, each into a new block a sixth larger than
// needed while the old one is still held; its index of line starts grows the same way (a
// quarter of the text at most for lines of sixteen bytes or more); the undo history keeps a
// copy of what goes in and of what goes out.
constexpr std::size_t ofEdit(std::size_t length, Edit edit) {
    const std::size_t grown = length + edit.inserted;
    return grown + grown / 6 + typingRoom + grown / 4 + edit.inserted + edit.removed;
}

// A whole new text in a fresh document: one buffer for the text and one for its style bytes,
// each the text's size and the typing room, and an index of line starts that is at most a
// quarter of the text's size for lines of sixteen bytes or more, as every sheet line is but the
// blank ones. Had while the old text is still there, that much is there for the new one whether
// the old one is kept for undo or not.
constexpr std::size_t ofNewText(std::size_t bytes) {
    return 2 * (bytes + typingRoom) + bytes / 4;
}

// A copy for the clipboard is a block of its own, the selection's size, beside the text.
constexpr std::size_t ofCopy(std::size_t selected) {
    return selected;
}

// Cutting copies the selection and then removes it.
constexpr Edit ofCut(std::size_t selected) {
    return {.inserted = 0, .removed = 2 * selected};
}

// The editor's own column edits may touch every line: room for twice what comes in in place of
// the whole text.
constexpr Edit ofColumnEdit(std::size_t inserted, std::size_t length) {
    return {.inserted = 2 * inserted, .removed = length};
}

// A key that edits adds a few bytes at most, or removes the selection; some of the editor's own
// keys copy a line, which the edit's room for growth covers.
constexpr Edit ofKey(std::size_t typed, std::size_t selected) {
    return {.inserted = typed + 2, .removed = selected};
}

// An undo or redo brings back a text the box has held, no longer than the longest, in place of
// the one shown.
constexpr Edit ofUndo(std::size_t longest, std::size_t length) {
    return {.inserted = longest, .removed = length};
}

static_assert(ofNewText(std::size_t {36} << 20) < memoryBudget,
              "the largest text kept beside a new one must leave the new one room in the budget");

} // namespace korvessa::ui::editCost
