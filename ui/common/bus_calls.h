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

// Qt's bridge answers a query for a range's extents by asking for each character's rectangle in
// turn, to the range's end, however far beyond the text that lies (and never ends one that ends
// at the largest offset). A text's accessible interface counts each rectangle asked for here; a
// run of consecutive offsets asked for in one call from the bus is given up (AbandonedBusCall)
// after this many characters of the text (about a tenth of a second of measuring, more than a
// screen holds) or this many offsets outside it. Outside a call from the bus it counts nothing.
class RectangleRun {
public:
    static constexpr int longestMeasured = 20000;
    static constexpr int longestOutside = 1 << 16;

    void count(int offset, bool outsideText);

private:
    unsigned call = 0;
    long next = 0;
    int measured = 0;
    int outside = 0;
};

} // namespace korvessa::ui
