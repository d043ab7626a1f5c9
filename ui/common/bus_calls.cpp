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

} // namespace korvessa::ui
