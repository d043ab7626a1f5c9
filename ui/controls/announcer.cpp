#include "ui/controls/announcer.h"

#include <QAccessibleWidget>

namespace korvessa::ui {

Announcer::Announcer(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

Announcer& Announcer::of(QWidget* window) {
    window = window->window();
    if (auto* own = window->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly)) {
        return *own;
    }
    return *new Announcer(window);
}

void Announcer::say(const QString& sentence) {
    setAccessibleName(sentence);
    // Shown again, it is new to a screen reader, which reads it even when the sentence is the
    // same as the last one.
    hide();
    show();
}

QAccessibleInterface* Announcer::create(const QString&, QObject* object) {
    if (auto* announcer = qobject_cast<Announcer*>(object)) {
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    }
    return nullptr;
}

} // namespace korvessa::ui
