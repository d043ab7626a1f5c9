#include "ui/display_check.h"

#include <QTest>

using korvessa::ui::DisplayEnvironment;
using korvessa::ui::missingDisplayMessage;

class DisplayCheckTest : public QObject {
    Q_OBJECT
private slots:
    void goesOnOnlyWithADisplayOrAChosenPlatform_data();
    void goesOnOnlyWithADisplayOrAChosenPlatform();
};

void DisplayCheckTest::goesOnOnlyWithADisplayOrAChosenPlatform_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<bool>("platformArgument");
    QTest::addColumn<bool>("refused");

    // An empty string here stands for an unset variable; "<empty>" for one set to nothing.
    QTest::newRow("nothing set") << ""
                                 << ""
                                 << "" << false << true;
    QTest::newRow("variables set to nothing") << "<empty>"
                                              << "<empty>"
                                              << "<empty>" << false << true;
    QTest::newRow("X display") << ""
                               << ":0"
                               << "" << false << false;
    QTest::newRow("Wayland display") << ""
                                     << ""
                                     << "wayland-0" << false << false;
    QTest::newRow("chosen platform") << "offscreen"
                                     << ""
                                     << "" << false << false;
    QTest::newRow("platform on the command line") << ""
                                                  << ""
                                                  << "" << true << false;
}

void DisplayCheckTest::goesOnOnlyWithADisplayOrAChosenPlatform() {
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(bool, platformArgument);
    QFETCH(bool, refused);

    const auto platformBytes = platform.toUtf8();
    const auto displayBytes = display.toUtf8();
    const auto waylandBytes = wayland.toUtf8();
    const auto value = [](const QByteArray& bytes) -> const char* {
        if (bytes.isEmpty()) {
            return nullptr;
        }
        return bytes == "<empty>" ? "" : bytes.constData();
    };
    const auto message = missingDisplayMessage({
        .qpaPlatform = value(platformBytes),
        .x11Display = value(displayBytes),
        .waylandDisplay = value(waylandBytes),
        .platformArgument = platformArgument,
    });
    QCOMPARE(!message.empty(), refused);
    if (refused) {
        // One sentence that names what is missing and what to do about it.
        const auto text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
        QVERIFY(text.contains(QStringLiteral("DISPLAY")));
        QVERIFY(text.contains(QStringLiteral("xvfb-run")));
        QVERIFY(text.endsWith(u'.'));
        QCOMPARE(text.count(QStringLiteral(". ")), 0);
    }
}

QTEST_APPLESS_MAIN(DisplayCheckTest)
#include "display_check_test.moc"
