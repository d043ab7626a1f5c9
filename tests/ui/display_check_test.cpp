/*
 * Tests the start-up checks that explain, in one sentence, why the window cannot open. Each check
 * takes a DisplayEnvironment: QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY, the -platform and
 * -display options and the program name, as C strings. displayEnvironment reads the options from
 * the command line, and the rows fill in the rest through value(), which keeps unset and
 * set-to-nothing apart. The message functions give an empty string when nothing is wrong;
 * xDisplayTriedFirst and waylandDisplayTriedFirst pick the display expected to be tried first. Two
 * tests install capture() as Qt's message handler to see what PlatformStartWatch lets through
 * while it lives and once it ends.
 */
#include "ui/app/display_check.h"
#include "ui/app/platform_start_watch.h"

#include <QLoggingCategory>
#include <QTest>
#include <cerrno>

using korvessa::ui::DisplayEnvironment;
using korvessa::ui::displayEnvironment;
using korvessa::ui::messagesOfUnusedPlatforms;
using korvessa::ui::missingDisplayMessage;
using korvessa::ui::platformFailureMessage;
using korvessa::ui::shallowScreenMessage;
using korvessa::ui::xDisplayTriedFirst;
using korvessa::ui::xServerRefusedMessage;
using korvessa::ui::xServerSilentMessage;

namespace {

// An empty string stands for an unset variable; "<empty>" for one set to nothing.
const char* value(const QByteArray& bytes) {
    // An unset row gives null; otherwise the pointer returned points into the QByteArray, so it is
    // valid only while the fetched row variable lives, which covers each call here.
    if (bytes.isEmpty()) {
        return nullptr;
    }
    return bytes == "<empty>" ? "" : bytes.constData();
}

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// What Qt 6 says when a platform named to it does not exist, and when one fails to start.
constexpr char notFound[] =
    "qt.qpa.plugin: Could not find the Qt platform plugin \"%1\" in \"\"\n"
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\n"
    "Available platform plugins are: offscreen, wayland, xcb.\n";
// Qt's report for an xcb platform that found no server at ":97", the DISPLAY that the rows using
// it set.
constexpr char notLoaded[] =
    "qt.qpa.xcb: could not connect to display :97\n"
    "qt.qpa.plugin: Could not load the Qt platform plugin \"xcb\" in \"\" even though it was "
    "found.\n"
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\n"
    "Available platform plugins are: offscreen, wayland, xcb.\n";

} // namespace

class DisplayCheckTest : public QObject {
    Q_OBJECT
private slots:
    void goesOnOnlyWithADisplayOrAChosenPlatform_data();
    void goesOnOnlyWithADisplayOrAChosenPlatform();
    void aPlatformThatFailsIsNamedWithWhatToTry_data();
    void aPlatformThatFailsIsNamedWithWhatToTry();
    void messagesOfAStartThatWorksGoOutWhenTheWatchEnds();
    void messagesOfPlatformsTriedBeforeTheOneInUseAreLeftOut_data();
    void messagesOfPlatformsTriedBeforeTheOneInUseAreLeftOut();
    void messagesOfAWaylandTryThatFailedNeverGoOut();

    void theXDisplayIsTriedFirstWhereQtGoesToItFirst_data();
    void theXDisplayIsTriedFirstWhereQtGoesToItFirst();
    void theCommandLineNamesThePlatformAndTheDisplay();
    void aWaylandSessionIsTriedAtItsDisplayOrTheUsualSocket();
    void aDisplayThatRefusesOrIsSilentOrShallowIsNamed_data();
    void aDisplayThatRefusesOrIsSilentOrShallowIsNamed();
};

// Each of the four sources is unset, set to nothing or set; only a source with a value lets the
// start go on, so the row that sets all four to nothing is refused like the one that sets none.
void DisplayCheckTest::goesOnOnlyWithADisplayOrAChosenPlatform_data() {
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("platformArgument");
    QTest::addColumn<bool>("refused");

    QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << QByteArray()
                                 << true;
    QTest::newRow("variables set to nothing")
        << QByteArray("<empty>") << QByteArray("<empty>") << QByteArray("<empty>")
        << QByteArray("<empty>") << true;
    QTest::newRow("X display") << QByteArray() << QByteArray(":0") << QByteArray() << QByteArray()
                               << false;
    QTest::newRow("Wayland display")
        << QByteArray() << QByteArray() << QByteArray("wayland-0") << QByteArray() << false;
    QTest::newRow("chosen platform")
        << QByteArray("offscreen") << QByteArray() << QByteArray() << QByteArray() << false;
    QTest::newRow("platform on the command line")
        << QByteArray() << QByteArray() << QByteArray() << QByteArray("offscreen") << false;
}

void DisplayCheckTest::goesOnOnlyWithADisplayOrAChosenPlatform() {
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, platformArgument);
    QFETCH(bool, refused);

    // A start that may go on gets an empty string, not a sentence.
    const auto message = missingDisplayMessage({
        .qpaPlatform = value(platform),
        .x11Display = value(display),
        .waylandDisplay = value(wayland),
        .platformArgument = value(platformArgument),
        .program = "/opt/bin/korvessa-npc-generator",
    });
    // The hint names the program as it was started, so it works installed or from a build.
    QCOMPARE(fromStd(message),
             refused
                 ? QStringLiteral("Cannot open the window: no graphical desktop was found (neither "
                                  "DISPLAY nor WAYLAND_DISPLAY is set); start the program from a "
                                  "desktop session, or run it under a virtual display with "
                                  "\"xvfb-run /opt/bin/korvessa-npc-generator\".")
                 : QString());
}

// Each row pairs the environment with Qt's messages from the failed start, and gives the sentence
// expected from both.
void DisplayCheckTest::aPlatformThatFailsIsNamedWithWhatToTry_data() {
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("platformArgument");
    QTest::addColumn<QString>("qtMessages");
    QTest::addColumn<QString>("sentence");

    // The advice shared by every row whose display server does not answer; the rows naming a
    // missing plugin or a named platform give other advice.
    const QString desktopOrXvfb = QStringLiteral(
        "; start the program from a desktop session, or run it under a virtual display with "
        "\"xvfb-run korvessa-npc-generator\".");
    // Only DISPLAY is set and Qt could not reach it, so the sentence names that display and the
    // variable.
    QTest::newRow("X server gone")
        << QByteArray() << QByteArray(":97") << QByteArray() << QByteArray()
        << QString::fromLatin1(notLoaded)
        << QStringLiteral("Cannot open the window: no X server answers on the display \":97\" "
                          "that DISPLAY names") +
               desktopOrXvfb;
    // Wayland's report comes ahead of Qt's xcb report; with only WAYLAND_DISPLAY set, the sentence
    // names the Wayland display.
    QTest::newRow("Wayland compositor gone")
        << QByteArray() << QByteArray() << QByteArray("wayland-9") << QByteArray()
        << QStringLiteral("Failed to create wl_display (No such file or directory)\n") +
               QString::fromLatin1(notLoaded)
        << QStringLiteral("Cannot open the window: no Wayland compositor answers on the display "
                          "\"wayland-9\" that WAYLAND_DISPLAY names") +
               desktopOrXvfb;
    // With Qt's not-found report for wayland, the advice turns to installing the platform instead
    // of finding a desktop.
    QTest::newRow("Wayland only, without Qt's Wayland platform")
        << QByteArray() << QByteArray() << QByteArray("wayland-0") << QByteArray()
        << QString::fromLatin1(notFound).arg(QStringLiteral("wayland"))
        << QStringLiteral("Cannot open the window: only a Wayland display is set "
                          "(WAYLAND_DISPLAY) and the Qt Wayland platform is not installed; "
                          "install qt6-wayland, or run it under a virtual display with "
                          "\"xvfb-run korvessa-npc-generator\".");
    // With both variables set and neither answering, one sentence names both displays.
    QTest::newRow("both displays gone")
        << QByteArray() << QByteArray(":97") << QByteArray("wayland-9") << QByteArray()
        << QString::fromLatin1(notLoaded)
        << QStringLiteral("Cannot open the window: neither the Wayland display \"wayland-9\" "
                          "(WAYLAND_DISPLAY) nor the X display \":97\" (DISPLAY) answers") +
               desktopOrXvfb;
    // The installed platforms in the sentence match those Qt's message lists.
    QTest::newRow("unknown platform variable")
        << QByteArray("nonsense") << QByteArray(":0") << QByteArray() << QByteArray()
        << QString::fromLatin1(notFound).arg(QStringLiteral("nonsense"))
        << QStringLiteral("Cannot open the window: the display platform \"nonsense\" named by "
                          "QT_QPA_PLATFORM is not installed; unset QT_QPA_PLATFORM, or name one "
                          "of the installed platforms (offscreen, wayland, xcb).");
    // The command line wins over the variable, as it does for Qt.
    QTest::newRow("unknown platform argument")
        << QByteArray("xcb") << QByteArray() << QByteArray() << QByteArray("nonsense")
        << QString::fromLatin1(notFound).arg(QStringLiteral("nonsense"))
        << QStringLiteral("Cannot open the window: the display platform \"nonsense\" named by "
                          "the -platform option is not installed; leave the -platform option "
                          "out, or name one of the installed platforms (offscreen, wayland, "
                          "xcb).");
    // When the failing platform was named, the sentence blames the variable and says nothing of
    // which display it tried.
    QTest::newRow("named platform that fails")
        << QByteArray("xcb") << QByteArray(":97") << QByteArray() << QByteArray()
        << QString::fromLatin1(notLoaded)
        << QStringLiteral("Cannot open the window: the display platform \"xcb\" named by "
                          "QT_QPA_PLATFORM could not be started; check that its display server "
                          "is running, or unset QT_QPA_PLATFORM.");
}

void DisplayCheckTest::aPlatformThatFailsIsNamedWithWhatToTry() {
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, platformArgument);
    QFETCH(QString, qtMessages);
    QFETCH(QString, sentence);

    // Kept in a named local so the text stays alive for the whole call.
    const auto messages = qtMessages.toStdString();
    const auto message = platformFailureMessage(
        {
            .qpaPlatform = value(platform),
            .x11Display = value(display),
            .waylandDisplay = value(wayland),
            .platformArgument = value(platformArgument),
            .program = "korvessa-npc-generator",
        },
        messages);
    QCOMPARE(fromStd(message), sentence);
}

namespace {

// Shared by the two tests that capture messages; each clears it first.
QStringList captured;

void capture(QtMsgType, const QMessageLogContext& context, const QString& text) {
    const QString category = context.category == nullptr ? QStringLiteral("<none>")
                                                         : QString::fromLatin1(context.category);
    captured << category + u':' + text;
}

} // namespace

// A start that works: nothing the watch held back is lost.
void DisplayCheckTest::messagesOfAStartThatWorksGoOutWhenTheWatchEnds() {
    captured.clear();
    // The handler returned here is put back at the end, so later tests log through it again.
    const QtMessageHandler before = qInstallMessageHandler(&capture);
    {
        // The watch lives only within this block; the block's end is what lets the held messages
        // out.
        const korvessa::ui::PlatformStartWatch watch({.x11Display = ":0", .program = "program"});
        qWarning("first");
        QLoggingCategory category("qt.qpa.test");
        qCWarning(category, "second");
        // Nothing reaches the handler while the watch lives, from the default category or any
        // other.
        QVERIFY(captured.isEmpty());
    }
    // Once the watch ends, both messages arrive in the order sent, each under its own category.
    QCOMPARE(captured, (QStringList {"default:first", "qt.qpa.test:second"}));
    qWarning("after");
    // With no watch, the next message goes straight through, making three.
    QCOMPARE(captured.size(), 3);
    qInstallMessageHandler(before);
}

// leftOut is how many messages at the front belong to platforms tried and dropped before the one
// in use.
void DisplayCheckTest::messagesOfPlatformsTriedBeforeTheOneInUseAreLeftOut_data() {
    QTest::addColumn<QStringList>("qtMessages");
    QTest::addColumn<QString>("platformInUse");
    QTest::addColumn<int>("leftOut");

    // What Qt and its Wayland platform say when the compositor is gone or the plugin missing.
    const QString waylandGone =
        QStringLiteral("Failed to create wl_display (No such file or directory)");
    const QString waylandNotLoaded = QStringLiteral(
        "Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found.");
    const QString waylandNotFound =
        QStringLiteral("Could not find the Qt platform plugin \"wayland\" in \"\"");
    const QString later =
        QStringLiteral("QFont::setPointSize: Point size <= 0 (0), must be greater than 0");

    // The compositor's failure and Qt's report on wayland are left out (2); the font warning that
    // follows is kept.
    QTest::newRow("Wayland display gone, X in use")
        << QStringList {waylandGone, waylandNotLoaded, later} << "xcb" << 2;
    QTest::newRow("no Wayland platform installed, X in use")
        << QStringList {waylandNotFound, later} << "xcb" << 1;
    // Here the unrelated first message goes too: all four ahead of the font warning are left out.
    QTest::newRow("two platforms tried before X")
        << QStringList {QStringLiteral("first"),
                        QStringLiteral("Could not load the Qt platform plugin \"wayland-egl\" in "
                                       "\"\" even though it was found."),
                        waylandGone, waylandNotLoaded, later}
        << "xcb" << 4;
    // With no report of another platform, nothing is left out.
    QTest::newRow("the first platform in use") << QStringList {later, later} << "xcb" << 0;
    QTest::newRow("Wayland in use") << QStringList {later} << "wayland" << 0;
    // A report naming the platform in use is not a dropped try, so it stays.
    QTest::newRow("a report naming the platform in use")
        << QStringList {QStringLiteral("Could not load the Qt platform plugin \"xcb\" in \"\" even "
                                       "though it was found."),
                        later}
        << "xcb" << 0;
    // The words count only at the start of a message; after "note:" they leave the message in.
    QTest::newRow("the words further in a message")
        << QStringList {QStringLiteral("note: Could not find the Qt platform plugin \"wayland\"")}
        << "xcb" << 0;
}

// The count is compared as std::size_t, the type the function returns.
void DisplayCheckTest::messagesOfPlatformsTriedBeforeTheOneInUseAreLeftOut() {
    QFETCH(QStringList, qtMessages);
    QFETCH(QString, platformInUse);
    QFETCH(int, leftOut);

    // messagesOfUnusedPlatforms takes standard strings, so the row's list is copied over first.
    std::vector<std::string> messages;
    for (const auto& message : qtMessages) {
        messages.push_back(message.toStdString());
    }
    QCOMPARE(messagesOfUnusedPlatforms(messages, platformInUse.toStdString()),
             static_cast<std::size_t>(leftOut));
}

// The messages a Wayland try leaves, sent as the plugin and Qt send them: only what came after
// goes out, each message as it came (a message without a category stays without one).
void DisplayCheckTest::messagesOfAWaylandTryThatFailedNeverGoOut() {
    // Cleared again, since the earlier capture test left its three messages here.
    captured.clear();
    const QtMessageHandler before = qInstallMessageHandler(&capture);
    {
        const korvessa::ui::PlatformStartWatch watch(
            {.x11Display = ":0", .waylandDisplay = "wayland-9", .program = "program"});
        // qErrnoWarning appends the text for ENOENT in parentheses, giving the same words the data
        // rows above list for a missing compositor.
        qErrnoWarning(ENOENT, "Failed to create wl_display");
        const QLoggingCategory plugin("qt.qpa.plugin");
        qCInfo(plugin, "Could not load the Qt platform plugin \"wayland\" in \"\" even though it "
                       "was found.");
        qWarning("after the try");
        qt_message_output(QtWarningMsg, QMessageLogContext(), QStringLiteral("no category"));
        QVERIFY(captured.isEmpty());
    }
    // Both Wayland messages are dropped for good; the two that follow come out unchanged.
    QCOMPARE(captured, (QStringList {"default:after the try", "<none>:no category"}));
    qInstallMessageHandler(before);
}

// tried holds the X display expected to be tried first, or nothing where X is not the first stop.
void DisplayCheckTest::theXDisplayIsTriedFirstWhereQtGoesToItFirst_data() {
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("displayArgument");
    QTest::addColumn<bool>("waylandAnswers");
    QTest::addColumn<QByteArray>("platformArgument");
    QTest::addColumn<QByteArray>("tried");

    // none is a null QByteArray, so value() turns it into an unset source.
    const QByteArray none;
    QTest::newRow("X display only")
        << none << QByteArray(":3") << none << false << none << QByteArray(":3");
    // DISPLAY set to nothing names no display.
    QTest::newRow("X display set to nothing")
        << none << QByteArray("<empty>") << none << false << none << none;
    // An answering compositor, with no platform named, is tried before X, so no X display comes
    // first.
    QTest::newRow("Wayland answers beside X, tried first")
        << none << QByteArray(":3") << none << true << none << none;
    // Qt goes on to X when no compositor answers, so X is tried then.
    QTest::newRow("Wayland silent beside X")
        << none << QByteArray(":3") << none << false << none << QByteArray(":3");
    // Naming xcb sends Qt to X even with a compositor answering.
    QTest::newRow("xcb named beside Wayland")
        << QByteArray("xcb") << QByteArray(":3") << none << true << none << QByteArray(":3");
    // Options after a colon still name xcb.
    QTest::newRow("xcb with options") << QByteArray("xcb:nograb") << QByteArray(":3") << none
                                      << false << none << QByteArray(":3");
    // Another named platform means no X display is tried first.
    QTest::newRow("another platform named")
        << QByteArray("offscreen") << QByteArray(":3") << none << false << none << none;
    // The command line wins over the variables, as it does for Qt.
    QTest::newRow("xcb on the command line over another")
        << QByteArray("offscreen") << QByteArray(":3") << none << false << QByteArray("xcb")
        << QByteArray(":3");
    QTest::newRow("another on the command line over xcb")
        << QByteArray("xcb") << QByteArray(":3") << none << false << QByteArray("offscreen")
        << none;
    // The -display option wins over DISPLAY, and serves on its own too.
    QTest::newRow("-display over DISPLAY")
        << none << QByteArray(":3") << QByteArray(":7") << false << none << QByteArray(":7");
    QTest::newRow("-display alone")
        << none << none << QByteArray(":7") << false << none << QByteArray(":7");
    // A display with a host and a screen is passed through whole, and a named xcb beats an
    // answering compositor.
    QTest::newRow("-display with xcb named") << QByteArray("xcb") << none << QByteArray("host:7.1")
                                             << true << none << QByteArray("host:7.1");
}

void DisplayCheckTest::theXDisplayIsTriedFirstWhereQtGoesToItFirst() {
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, displayArgument);
    QFETCH(bool, waylandAnswers);
    QFETCH(QByteArray, platformArgument);
    QFETCH(QByteArray, tried);

    // WAYLAND_DISPLAY is set only in the rows where the compositor answers.
    const DisplayEnvironment environment {
        .qpaPlatform = value(platform),
        .x11Display = value(display),
        .waylandDisplay = waylandAnswers ? "wayland-0" : nullptr,
        .platformArgument = value(platformArgument),
        .displayArgument = value(displayArgument),
        .program = "korvessa-npc-generator",
        .waylandAnswers = waylandAnswers,
    };
    const char* first = xDisplayTriedFirst(environment);
    // A QByteArray made from a null pointer is empty, matching the rows' none.
    QCOMPARE(QByteArray(first), tried);
    // The display named by the command line or the variable itself, not a copy.
    if (first != nullptr) {
        QVERIFY(first == environment.x11Display || first == environment.displayArgument);
    }
}

void DisplayCheckTest::aWaylandSessionIsTriedAtItsDisplayOrTheUsualSocket() {
    using korvessa::ui::waylandDisplayTriedFirst;
    // A null reply from waylandDisplayTriedFirst reads as an empty QByteArray.
    const auto tried = [](const char* wayland, const char* session) {
        return QByteArray(waylandDisplayTriedFirst(
            {.waylandDisplay = wayland, .sessionType = session, .program = {}}));
    };
    // A name given in WAYLAND_DISPLAY is used as it is, whether a bare socket name or a full path,
    // with or without a session type.
    QCOMPARE(tried("wayland-1", nullptr), QByteArray("wayland-1"));
    QCOMPARE(tried("/run/user/1000/wayland-1", "wayland"), QByteArray("/run/user/1000/wayland-1"));
    // A Wayland session without WAYLAND_DISPLAY, or with it set to nothing, falls back to
    // "wayland-0"; another session type, or none, gives nothing.
    QCOMPARE(tried(nullptr, "wayland"), QByteArray("wayland-0"));
    QCOMPARE(tried("", "wayland"), QByteArray("wayland-0"));
    QCOMPARE(tried(nullptr, "x11"), QByteArray());
    QCOMPARE(tried(nullptr, nullptr), QByteArray());
}

void DisplayCheckTest::theCommandLineNamesThePlatformAndTheDisplay() {
    // Qt takes its options with one dash or two, and a value in the next argument.
    char program[] = "korvessa-npc-generator";
    char displayOption[] = "--display";
    char display[] = ":9";
    char platformOption[] = "-platform";
    char platform[] = "xcb";
    // argv ends with a null pointer as a C argv does, and argc counts the five arguments before
    // it; the char arrays give the non-const char* that argv needs.
    char* argv[] {program, displayOption, display, platformOption, platform, nullptr};
    const auto environment = displayEnvironment(5, argv);
    QCOMPARE(QByteArray(environment.displayArgument), QByteArray(":9"));
    QCOMPARE(QByteArray(environment.platformArgument), QByteArray("xcb"));
    // program is the first argument as given, not a resolved path.
    QCOMPARE(QString::fromUtf8(environment.program), QStringLiteral("korvessa-npc-generator"));

    // An option at the end, without its value, is no option.
    char* cut[] {program, displayOption, nullptr};
    // Here argc is 2, so "--display" is the last argument and its value is missing.
    QCOMPARE(displayEnvironment(2, cut).displayArgument, nullptr);

    // The sentences then name the display the option gave.
    QCOMPARE(fromStd(xServerSilentMessage(environment, 5)),
             QStringLiteral("Cannot open the window: nothing answered on the X display \":9\" "
                            "that the -display option names within 5 seconds; check that its X "
                            "server is running and not stopped, or run it under a virtual display "
                            "with \"xvfb-run korvessa-npc-generator\"."));
    // A -display option alone is enough for the start to go on.
    QCOMPARE(fromStd(missingDisplayMessage({.displayArgument = ":9", .program = {}})), QString());
}

// The sentences are built here, one per row, and the test only compares them; the row names carry
// the reasons.
void DisplayCheckTest::aDisplayThatRefusesOrIsSilentOrShallowIsNamed_data() {
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("expected");

    // Only DISPLAY is set, so the silent row's sentence credits DISPLAY for ":5".
    const DisplayEnvironment environment {.x11Display = ":5", .program = "korvessa-npc-generator"};
    const QString orXvfb =
        QStringLiteral("run it under a virtual display with \"xvfb-run korvessa-npc-generator\".");
    const QString noCookie = QStringLiteral(
        "Cannot open the window: the X server on the display \":5\" refused the program's "
        "authorisation (%1); set XAUTHORITY to the file that holds the display's cookie (xauth "
        "list shows it), or ");
    // The reasons as X servers give them, the first two after no cookie and a wrong one.
    for (const char* reason : {"Authorization required, but no authorization protocol specified\n",
                               "Invalid MIT-MAGIC-COOKIE-1 key", "No protocol specified\n"}) {
        // The reasons are passed raw, trailing newline and all; the expected sentence quotes them
        // trimmed, in its parentheses.
        const QString trimmed = QString::fromLatin1(reason).trimmed();
        QTest::newRow(qPrintable(QStringLiteral("refused: ") + trimmed))
            << fromStd(xServerRefusedMessage(environment, reason))
            << noCookie.arg(trimmed) + orXvfb;
    }
    // Any other reason gets the general advice, without the XAUTHORITY hint.
    QTest::newRow("refused for another reason")
        << fromStd(xServerRefusedMessage(environment, "Maximum number of clients reached"))
        << QStringLiteral("Cannot open the window: the X server on the display \":5\" refused "
                          "the connection (Maximum number of clients reached); start the program "
                          "from a desktop session, or ") +
               orXvfb;
    // The 5 becomes the seconds named in the sentence.
    QTest::newRow("silent") << fromStd(xServerSilentMessage(environment, 5))
                            << QStringLiteral("Cannot open the window: nothing answered on the X "
                                              "display \":5\" that DISPLAY names within 5 "
                                              "seconds; check that its X server is running and not "
                                              "stopped, or ") +
                                   orXvfb;
    const QString shallow = QStringLiteral(
        "Cannot open the window: the screen has %1-bit colour and the window needs at least "
        "16-bit; start the X server with a deeper screen (for example \"Xvfb -screen 0 "
        "1024x768x24\").");
    // Below 16 bits a sentence names the depth; from 16 up there is none.
    QTest::newRow("1-bit screen") << fromStd(shallowScreenMessage(1)) << shallow.arg(1);
    QTest::newRow("8-bit screen") << fromStd(shallowScreenMessage(8)) << shallow.arg(8);
    QTest::newRow("15-bit screen") << fromStd(shallowScreenMessage(15)) << shallow.arg(15);
    QTest::newRow("16-bit screen") << fromStd(shallowScreenMessage(16)) << QString();
    QTest::newRow("24-bit screen") << fromStd(shallowScreenMessage(24)) << QString();
    QTest::newRow("32-bit screen") << fromStd(shallowScreenMessage(32)) << QString();
}

void DisplayCheckTest::aDisplayThatRefusesOrIsSilentOrShallowIsNamed() {
    QFETCH(QString, sentence);
    QFETCH(QString, expected);
    QCOMPARE(sentence, expected);
}

// No application object is made, so these checks run with no display at all.
QTEST_APPLESS_MAIN(DisplayCheckTest)
#include "display_check_test.moc"
