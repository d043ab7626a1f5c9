#include "ui/app/platform_start_watch.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace korvessa::ui {
namespace {

// A message Qt sent while the watch held messages back, kept whole so it can go out later. A
// context field that Qt left null stays null (a null QByteArray), so it goes out as it came.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QByteArray file;
    QByteArray function;
    int line;
    QString text;
};

// The message handler is a plain function, so the one watch's state lives here.
struct WatchState {
    std::mutex mutex;
    DisplayEnvironment environment;
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
};

WatchState& watchState() {
    static WatchState state;
    return state;
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    auto& state = watchState();
    const std::lock_guard lock(state.mutex);
    if (type != QtFatalMsg) {
        state.held.push_back(
            {type, context.category, context.file, context.function, context.line, text});
        return;
    }
    // The only fatal message while a QApplication is being built is the platform's: say what
    // failed and what to try, and end without the abort and its core dump.
    QString all;
    for (const auto& message : state.held) {
        all += message.text + u'\n';
    }
    all += text;
    const QByteArray messages = all.toUtf8();
    const auto sentence = platformFailureMessage(
        state.environment,
        std::string_view(messages.constData(), static_cast<std::size_t>(messages.size())));
    std::fprintf(stderr, "%s\n", sentence.c_str());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

PlatformStartWatch::PlatformStartWatch(const DisplayEnvironment& environment) {
    auto& state = watchState();
    const std::lock_guard lock(state.mutex);
    state.environment = environment;
    state.held.clear();
    state.previous = qInstallMessageHandler(&holdMessage);
}

PlatformStartWatch::~PlatformStartWatch() {
    auto& state = watchState();
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(state.mutex);
        qInstallMessageHandler(state.previous);
        held.swap(state.held);
    }
    // A Wayland session whose compositor is gone, or that lacks Qt's Wayland platform, still
    // opens the window through X; what the Wayland try said on the way is no news to the user.
    std::vector<std::string> texts;
    texts.reserve(held.size());
    for (const auto& message : held) {
        texts.push_back(message.text.toStdString());
    }
    const auto unused =
        messagesOfUnusedPlatforms(texts, QGuiApplication::platformName().toStdString());
    const auto orNull = [](const QByteArray& bytes) {
        return bytes.isNull() ? nullptr : bytes.constData();
    };
    for (std::size_t index = unused; index < held.size(); ++index) {
        const auto& message = held[index];
        const QMessageLogContext context(orNull(message.file), message.line,
                                         orNull(message.function), orNull(message.category));
        qt_message_output(message.type, context, message.text);
    }
}

} // namespace korvessa::ui
