#include "ui/app/application.h"
#include "ui/controls/count_box.h"

#include <QTest>
#include <string>

using korvessa::ui::CountBox;
using korvessa::ui::countReadsOne;
using korvessa::ui::steppedCount;

class CountBoxTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void stepsWithinTheRange_data();
    void stepsWithinTheRange();
    void readsOne_data();
    void readsOne();
    void countLeavesOutTheWhitespaceAround_data();
    void countLeavesOutTheWhitespaceAround();
    void showsTheWholeCount_data();
    void showsTheWholeCount();
};

void CountBoxTest::initTestCase() {
    korvessa::ui::configureApplication();
}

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

void CountBoxTest::countLeavesOutTheWhitespaceAround_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("count");

    QTest::newRow("plain") << "12"
                           << "12";
    QTest::newRow("blanks") << " 12 "
                            << "12";
    QTest::newRow("a copied line") << "12\r\n"
                                   << "12";
    QTest::newRow("no-break spaces") << "\u00a0-12\u00a0"
                                     << "-12";
    QTest::newRow("tabs") << "\t+12\t"
                          << "+12";
    QTest::newRow("narrow and ideographic spaces") << "\u202f12\u3000"
                                                   << "12";
    QTest::newRow("whitespace inside is kept") << "1\u00a02"
                                               << "1\u00a02";
    QTest::newRow("only whitespace") << " \t\n"
                                     << "";
}

void CountBoxTest::countLeavesOutTheWhitespaceAround() {
    QFETCH(QString, text);
    QFETCH(QString, count);
    const CountBox box(text, nullptr);
    QCOMPARE(QString::fromStdString(box.count()), count);
}

void CountBoxTest::showsTheWholeCount_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fullSize"); // shown at 13.5 point

    QTest::newRow("1") << "1" << true;
    QTest::newRow("99") << "99" << true;
    QTest::newRow("100") << "100" << false;
    QTest::newRow("-1") << "-1" << true;
    QTest::newRow("2000") << "2000" << false;
    QTest::newRow("32767") << "32767" << false;
    QTest::newRow("-32768") << "-32768" << false;
}

void CountBoxTest::showsTheWholeCount() {
    QFETCH(QString, text);
    QFETCH(bool, fullSize);

    QWidget window;
    auto* box = new CountBox(QStringLiteral("1"), &window);
    box->setGeometry(32, 24, 33, 33); // its size in the main window
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->setText(text);

    // The cursor moves from one end to the other across the whole width of the text; were
    // part of it out of view, the line would scroll and the way would be shorter.
    const auto wholeTextShown = [box] {
        box->home(false);
        box->repaint();
        const int start = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
        box->end(false);
        box->repaint();
        const int end = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
        return end - start >= qRound(QFontMetricsF(box->font()).horizontalAdvance(box->text()));
    };
    QVERIFY(wholeTextShown());
    QVERIFY(box->font().bold());
    const qreal size = box->font().pointSizeF();
    QCOMPARE(size == 13.5, fullSize);
    if (!fullSize) {
        // Shrunk no further than needed: half a point larger and it no longer fits.
        QFont larger = box->font();
        larger.setPointSizeF(size + 0.5);
        box->setFont(larger);
        QVERIFY2(!wholeTextShown(), qPrintable(QString::number(size)));
        // A short count brings the full size back.
        box->setText(QStringLiteral("7"));
        QCOMPARE(box->font().pointSizeF(), 13.5);
    }
}

QTEST_MAIN(CountBoxTest)
#include "count_box_test.moc"
