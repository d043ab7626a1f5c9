#pragma once

namespace korvessa::ui {

// Thrown by an accessible interface, while it answers a call from the accessibility bus, to give
// up an answer that would never be finished: Qt's bridge measures a range of text one character
// at a time up to the range's end, and one that ends at the largest offset never ends. The call
// is answered with an error, and the window goes on.
struct AbandonedBusCall {};

// Whether a call from the accessibility bus is being answered now, so that AbandonedBusCall may
// be thrown; and a number that changes with each such call.
bool answeringBusCall();
unsigned busCallNumber();

// Marks the answer to one call from the bus while it lives (the application's event delivery
// makes one around each such call).
class AnsweringBusCall {
public:
    AnsweringBusCall();
    ~AnsweringBusCall();
    AnsweringBusCall(const AnsweringBusCall&) = delete;
    AnsweringBusCall& operator=(const AnsweringBusCall&) = delete;
};

} // namespace korvessa::ui
