#include "ui/count_box.h"

#include <QTest>
#include <string>

using korvessa::ui::countReadsOne;
using korvessa::ui::steppedCount;

class CountBoxTest : public QObject {
    Q_OBJECT
private slots:
    void stepsWithinTheRange_data();
    void stepsWithinTheRange();
    void readsOne_data();
    void readsOne();
};

void CountBoxTest::stepsWithinTheRange_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("stepped");
    QTest::addColumn<QString>("result");

    QTest::newRow("one up") << "1" << 1 << true << "2";
    QTest::newRow("one down") << "1" << -1 << true << "0";
    QTest::newRow("below zero") << "0" << -1 << true << "-1";
    QTest::newRow("blanks and sign are read") << " +7 " << 1 << true << "8";
    QTest::newRow("top of the range") << "32766" << 1 << true << "32767";
    QTest::newRow("past the top") << "32767" << 1 << false << "";
    QTest::newRow("bottom of the range") << "-32767" << -1 << true << "-32768";
    QTest::newRow("past the bottom") << "-32768" << -1 << false << "";
    QTest::newRow("back from the bottom") << "-32768" << 1 << true << "-32767";
    QTest::newRow("empty") << "" << 1 << false << "";
    QTest::newRow("letters") << "abc" << -1 << false << "";
    QTest::newRow("too large to read") << "40000" << -1 << false << "";
    QTest::newRow("fraction") << "1.5" << 1 << false << "";
}

void CountBoxTest::stepsWithinTheRange() {
    QFETCH(QString, text);
    QFETCH(int, step);
    QFETCH(bool, stepped);
    QFETCH(QString, result);

    const auto next = steppedCount(text.toStdString(), step);
    QCOMPARE(next.has_value(), stepped);
    if (stepped) {
        QCOMPARE(QString::fromStdString(*next), result);
    }
}

void CountBoxTest::readsOne_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("one");

    QTest::newRow("1") << "1" << true;
    QTest::newRow("with blanks") << " 1 " << true;
    QTest::newRow("with a sign") << "+1" << true;
    QTest::newRow("leading zero") << "01" << true;
    QTest::newRow("2") << "2" << false;
    QTest::newRow("-1") << "-1" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letters") << "one" << false;
}

void CountBoxTest::readsOne() {
    QFETCH(QString, text);
    QFETCH(bool, one);
    QCOMPARE(countReadsOne(text.toStdString()), one);
}

QTEST_APPLESS_MAIN(CountBoxTest)
#include "count_box_test.moc"
