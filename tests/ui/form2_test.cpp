#include "ui/app/application.h"
#include "ui/windows/form2.h"

#include <QLabel>
#include <QTest>

using korvessa::ui::Form2;

class Form2Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void waitsDisabledUntilShown();
    void showsTheSixPartsInOrder_data();
    void showsTheSixPartsInOrder();
};

void Form2Test::initTestCase() {
    korvessa::ui::configureApplication();
}

void Form2Test::waitsDisabledUntilShown() {
    QWidget owner;
    auto* readMe = new Form2(&owner);
    QVERIFY(readMe->isWindow());
    QVERIFY(!readMe->isVisible());
    QVERIFY(!readMe->isEnabled());
    QCOMPARE(readMe->windowTitle(), QStringLiteral("Read me"));
    QCOMPARE(readMe->size(), QSize(637, 356));
    QVERIFY(readMe->testAttribute(Qt::WA_DeleteOnClose));
}

void Form2Test::showsTheSixPartsInOrder_data() {
    QTest::addColumn<int>("part");
    QTest::addColumn<QStringList>("phrases");
    QTest::addColumn<bool>("bold");

    QTest::newRow("thanks") << 0
                            << QStringList {"Thank you for downloading",
                                            "Korvessa D6 NPC Generator ver. 1.2"}
                            << true;
    QTest::newRow("what it does") << 1
                                  << QStringList {"unique non-player characters",
                                                  "species, type and experience level",
                                                  "above the attribute ranges",
                                                  "copy them into any text editor"}
                                  << false;
    QTest::newRow("contact") << 2 << QStringList {"Comments, ideas and criticism", "@example.org"}
                             << false;
    QTest::newRow("abbreviations")
        << 3 << QStringList {"BR stands for blast radius", "FR for fire rate"} << false;
    QTest::newRow("share") << 4 << QStringList {"share this program"} << true;
    QTest::newRow("signature") << 5 << QStringList {"Korvessa D6 NPC generator project", "2026"}
                               << false;
}

void Form2Test::showsTheSixPartsInOrder() {
    QFETCH(int, part);
    QFETCH(QStringList, phrases);
    QFETCH(bool, bold);

    QWidget owner;
    auto* readMe = new Form2(&owner);
    readMe->setEnabled(true);
    readMe->show();
    QVERIFY(QTest::qWaitForWindowExposed(readMe));

    // Real text, top to bottom, so screen readers read the message in its order.
    auto labels = readMe->findChildren<QLabel*>();
    QCOMPARE(labels.size(), 6);
    std::ranges::sort(labels, {}, [](const QLabel* label) { return label->y(); });
    const QLabel* label = labels.at(part);
    for (const QString& phrase : phrases) {
        QVERIFY2(label->text().contains(phrase), qPrintable(label->text()));
    }
    QCOMPARE(label->font().bold(), bold);
    QVERIFY(label->geometry().bottom() < readMe->height());
    if (part == 5) {
        QVERIFY(label->alignment() & Qt::AlignRight);
    }
}

QTEST_MAIN(Form2Test)
#include "form2_test.moc"
