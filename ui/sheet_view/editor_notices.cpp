#include "ui/sheet_view/editor_notices.h"

#include <Qsci/qsciscintillabase.h>
#include <utility>

namespace korvessa::ui {

EditorNotices::Need::Need(Need&& other) noexcept
    : owner(std::exchange(other.owner, nullptr)), id(other.id) {}

EditorNotices::Need& EditorNotices::Need::operator=(Need&& other) noexcept {
    if (this != &other) {
        giveBack();
        owner = std::exchange(other.owner, nullptr);
        id = other.id;
    }
    return *this;
}

EditorNotices::Need::~Need() {
    giveBack();
}

void EditorNotices::Need::giveBack() {
    if (owner != nullptr) {
        owner->needs.erase(id);
        owner->apply();
        owner = nullptr;
    }
}

EditorNotices::EditorNotices(QsciScintillaBase& view) : editor(view) {
    apply();
    connect(&view, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int kind, const char*, int length, int, int, int, int, int token,
                   int) {
                emit changed(
                    {.position = position, .kind = kind, .length = length, .token = token});
            });
}

EditorNotices::Need EditorNotices::need(int kinds) {
    const int ticket = ++lastTicket;
    needs.emplace(ticket, kinds);
    apply();
    return {this, ticket};
}

void EditorNotices::apply() {
    int kinds = 0;
    for (const auto& [ticket, asked] : needs) {
        kinds |= asked;
    }
    editor.setModificationNotices(kinds);
}

void EditorNotices::indexUtf16Lines() {
    utf16Indexed = true;
    documentShown();
}

void EditorNotices::documentShown() {
    if (utf16Indexed && !editor.utf16LinesIndexed()) {
        editor.indexUtf16Lines();
    }
}

void EditorNotices::awaitWrapping() {
    if (!awaitingWrap) {
        awaitingWrap = true;
        QMetaObject::invokeMethod(
            this, [this] { idleSliceDone(); }, Qt::QueuedConnection);
    }
}

void EditorNotices::watchIdleWork() {
    if (idleWork.isNull()) {
        idleWork = editor.idleWork();
        if (!idleWork.isNull()) {
            // Connected after the editor's own slot, so this runs once the slice is done and the
            // editor has stopped the timer if nothing is left to wrap.
            connect(
                idleWork, &QTimer::timeout, this, [this] { idleSliceDone(); },
                Qt::DirectConnection);
        }
    }
}

void EditorNotices::holdIdleWork(bool held) {
    watchIdleWork();
    idleWorkHeld = held;
    if (held) {
        // The editor stops its timer only when its work is done, and takes a running timer for
        // work under way: stopped here, it stays stopped until started here again.
        if (!idleWork.isNull() && idleWork->isActive()) {
            idleWork->stop();
            idleWorkStopped = true;
        }
        return;
    }
    if (std::exchange(idleWorkStopped, false) && !idleWork.isNull()) {
        idleWork->start(0);
    }
    if (awaitingWrap) {
        QMetaObject::invokeMethod(
            this, [this] { idleSliceDone(); }, Qt::QueuedConnection);
    }
}

void EditorNotices::idleSliceDone() {
    watchIdleWork();
    if (!awaitingWrap || idleWorkHeld || (!idleWork.isNull() && idleWork->isActive())) {
        return;
    }
    awaitingWrap = false;
    emit wrappingSettled();
}

} // namespace korvessa::ui
