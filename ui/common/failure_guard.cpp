/*
 * Turns a failure into the sentence the user reads. A shortage of memory picks the attempt's row
 * of translatable advice, and any other exception is wrapped around its what() text.
 */
#include "ui/common/failure_guard.h"

#include <QCoreApplication>
#include <cstdio>

namespace korvessa::ui {
namespace {

// One row per attempt: what a shortage of memory during it leaves the user to do.
struct OutOfMemoryAdvice {
    Attempt attempt;
    const char* sentence;
};

// QT_TRANSLATE_NOOP only marks the sentences for translation; they are translated at lookup, under
// the same "Failure" context.
constexpr OutOfMemoryAdvice outOfMemoryAdvice[] {
    {.attempt = Attempt::handler,
     .sentence = QT_TRANSLATE_NOOP("Failure", "There was not enough memory to finish that: try a "
                                              "smaller number of characters, or close other "
                                              "programs.")},
    {.attempt = Attempt::edit,
     .sentence = QT_TRANSLATE_NOOP("Failure", "There is not enough memory for that edit, so the "
                                              "text is as it was: close other programs, or clear "
                                              "some of the text first.")},
    {.attempt = Attempt::screenReaderRequest,
     .sentence = QT_TRANSLATE_NOOP("Failure", "A screen reader asked for more text than the "
                                              "memory left can carry, so it was not answered; "
                                              "nothing was lost.")},
};

} // namespace

QString outOfMemorySentence(Attempt attempt) {
    for (const auto& advice : outOfMemoryAdvice) {
        if (advice.attempt == attempt) {
            return QCoreApplication::translate("Failure", advice.sentence);
        }
    }
    // An attempt with no row gets an empty sentence.
    return {};
}

QString failureSentence(Attempt attempt, const std::exception& failure) {
    // A dynamic_cast also matches exceptions derived from std::bad_alloc, such as
    // std::bad_array_new_length.
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
        return outOfMemorySentence(attempt);
    }
    // The text of what() is read as local 8-bit text.
    return QCoreApplication::translate("Failure", "That could not be finished: %1")
        .arg(QString::fromLocal8Bit(failure.what()));
}

void failureUntold() noexcept {
    std::fputs("Not enough memory to finish an action.\n", stderr);
}

} // namespace korvessa::ui
