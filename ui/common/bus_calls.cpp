/*
 * Keeps track of whether a call from the accessibility bus is being answered and numbers each
 * call. A RectangleRun counts consecutive rectangle queries within one call and gives up the call
 * once the run grows too long.
 */
#include "ui/common/bus_calls.h"

namespace korvessa::ui {
namespace {

// Calls are answered one at a time, on the windows' thread.
bool inBusCall = false;
unsigned busCalls = 0;

} // namespace

bool answeringBusCall() {
    return inBusCall;
}

unsigned busCallNumber() {
    return busCalls;
}

AnsweringBusCall::AnsweringBusCall() {
    inBusCall = true;
    ++busCalls;
}

AnsweringBusCall::~AnsweringBusCall() {
    inBusCall = false;
}

void RectangleRun::count(int offset, bool outsideText) {
    if (!inBusCall) {
        return;
    }
    // A new call, or an offset that does not follow the last, starts a fresh run; offsets 5, 6 and
    // 7 in one call make a run of three.
    if (call != busCalls || offset != next) {
        *this = {};
        call = busCalls;
    }
    // Held as a long, so the offset after INT_MAX does not overflow.
    next = long {offset} + 1;
    ++(outsideText ? outside : measured);
    if (measured > longestMeasured || outside > longestOutside) {
        *this = {};
        throw AbandonedBusCall {};
    }
}

} // namespace korvessa::ui
