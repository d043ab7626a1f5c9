#include "ui/windows/messages.h"

#include "engine/generation_options.h"
#include "ui/windows/object_names.h"

#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>

namespace korvessa::ui {

QMessageBox* makeMessage(QWidget* window, const QString& title, const QString& text,
                         const QString& objectName) {
    auto* message = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, window);
    message->setObjectName(objectName);
    message->setAttribute(Qt::WA_DeleteOnClose);
    // A dialog takes the desktop's font unless told otherwise; this one speaks for the window.
    message->setFont(window->font());
    setMessageText(message, text);
    return message;
}

QMessageBox* makeCountMessage(QWidget* window, const QString& text) {
    return makeMessage(window, QObject::tr("Number of characters"), text,
                       toObjectName(names::countMessage));
}

void setMessageText(QMessageBox* message, const QString& text) {
    message->setText(text);
    // The message box wraps any text wider than half a small screen at that width, which
    // leaves the last word of a one-sentence message alone on its line. One sentence reads
    // best on one line, as long as that stays well within the screen.
    if (auto* label = message->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const int oneLine = label->fontMetrics().horizontalAdvance(text);
        label->setMinimumWidth(
            std::min(oneLine, message->screen()->availableGeometry().width() * 2 / 3));
    }
}

QString runDoneSentence(std::string_view count) {
    const int sheets = std::max(1, static_cast<int>(parseCount(count).value_or(1)));
    return sheets == 1 ? QObject::tr("Done: 1 character sheet.")
                       : QObject::tr("Done: %1 character sheets.").arg(sheets);
}

} // namespace korvessa::ui
