/*
 * Checks, once under the desktop's light palette and once under a dark one, that text and controls
 * in the main window and the read-me window stay readable. Each test first calls usePalette, which
 * sets the palette and builds a fresh window through the driver. It then grabs the window's
 * picture, cuts out a control's part with shownPart and measures it with the contrast helpers: at
 * least 4.5 for text and 3 for other parts. cleanup drops the driver and puts back the palette
 * saved in initTestCase, so no test sees another's window or colours.
 */
#include "colour_checks.h"
#include "engine/random_source.h"
#include "main_window_driver.h"
#include "ui/app/application.h"
#include "ui/windows/form1.h"
#include "ui/windows/form2.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

using korvessa::test::contrast;
using korvessa::test::darkPalette;
using korvessa::test::darkTextContrast;
using korvessa::test::groundColour;
using korvessa::test::MainWindowDriver;
using korvessa::ui::Form1;
using korvessa::ui::Form2;

namespace names = korvessa::ui::names;
using korvessa::ui::toObjectName;

namespace {

// The part of a window's picture where one of its controls is, as the user sees it.
QImage shownPart(const QImage& window, const QWidget* control, QRect part = {}) {
    // A null rect stands for the whole control; any other rect is taken in the control's own
    // coordinates.
    if (part.isNull()) {
        part = control->rect();
    }
    // The control's origin is mapped into its top-level window, as the grabbed picture starts
    // there: a control at (10, 20) with the part (0, 0, 50, 12) copies (10, 20, 50, 12).
    return window.copy(part.translated(control->mapTo(control->window(), QPoint(0, 0))));
}

} // namespace

// The windows as they look under the desktop's light or dark palette.
class ThemeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data();
    void initTestCase();
    void init();
    void cleanup();

    void textOverThePicturesStaysDark_data();
    void textOverThePicturesStaysDark();
    void readMeTextStaysDark_data();
    void readMeTextStaysDark();
    void selectedOptionStandsOut_data();
    void selectedOptionStandsOut();
    void disabledMinusIsDimButVisible();
    void captionsStandInFromTheFrameEdge();

private:
    void usePalette();
    template <typename T> T* child(const char* name) const;
    QImage shownWindow() const;

    // Saved once before any test; it is both the light case's palette and what cleanup restores.
    QPalette desktopPalette;
    std::unique_ptr<MainWindowDriver> driver;
    // Points into the driver's window and is not owned; it is set to null when the driver goes.
    Form1* window = nullptr;
};

// Every test runs once in the desktop's own light palette and once in a dark one.
void ThemeTest::initTestCase_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void ThemeTest::initTestCase() {
    korvessa::ui::configureApplication();
    desktopPalette = QApplication::palette();
}

// Nothing is built here: each test builds its window through usePalette as its first step.
void ThemeTest::init() {}

void ThemeTest::cleanup() {
    driver.reset();
    window = nullptr;
    QApplication::setPalette(desktopPalette);
}

void ThemeTest::usePalette() {
    QFETCH_GLOBAL(bool, dark);
    // The palette is set before the driver makes the window, so the window is created under it.
    QApplication::setPalette(dark ? darkPalette() : desktopPalette);
    driver = std::make_unique<MainWindowDriver>(1);
    window = &driver->window();
    // Waiting until the window is shown keeps a grab from capturing a window that is not yet
    // painted.
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

template <typename T> T* ThemeTest::child(const char* name) const {
    return driver->child<T>(name);
}

QImage ThemeTest::shownWindow() const {
    return window->grab().toImage();
}

void ThemeTest::textOverThePicturesStaysDark_data() {
    QTest::addColumn<QString>("control");
    for (const char* control :
         {names::Frame1, names::Frame2, names::Frame3, names::Frame4, names::nosavage,
          names::mosthuman, names::numberofcharacters, names::Command1, "aqualish"}) {
        QTest::newRow(control) << control;
    }
}

void ThemeTest::textOverThePicturesStaysDark() {
    QFETCH(QString, control);
    usePalette();

    // Each data row's name is the control's object name, so the row is its own lookup key.
    const QWidget* widget = child<QWidget>(control.toUtf8().constData());
    QRect part;
    // For a group box only the caption's band of one font line is measured, since the rest of its
    // area holds other controls; any other control is measured whole.
    if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) {
        // The caption's band across the top of the frame.
        part = QRect(0, 0, frame->width(), frame->fontMetrics().height());
    }
    const double measured = darkTextContrast(shownPart(shownWindow(), widget, part));
    QVERIFY2(measured >= 4.5, qPrintable(QString::number(measured)));
}

void ThemeTest::readMeTextStaysDark_data() {
    QTest::addColumn<int>("part");
    for (int part = 0; part < 6; ++part) {
        QTest::addRow("part %d", part + 1) << part;
    }
}

void ThemeTest::readMeTextStaysDark() {
    QFETCH(int, part);
    usePalette();

    // Parented to the main window, the read-me window goes with it when cleanup drops the driver.
    auto* readMe = new Form2(window);
    readMe->setEnabled(true);
    readMe->show();
    QVERIFY(QTest::qWaitForWindowExposed(readMe));
    auto labels = readMe->findChildren<QLabel*>();
    // Sorting by height puts the labels in on-screen order, top to bottom, so part 0 is the
    // topmost label.
    std::ranges::sort(labels, {}, [](const QLabel* label) { return label->y(); });
    const QLabel* label = labels.at(part);
    // Only where the words are: the label may be wider than its text.
    const QRect words = label->fontMetrics().boundingRect(
        label->rect(), static_cast<int>(Qt::TextWordWrap | label->alignment().toInt()),
        label->text());
    // This grab is of the read-me window, not the main one, so the label's part is mapped within
    // it.
    const double measured = darkTextContrast(
        shownPart(readMe->grab().toImage(), label, words.intersected(label->rect())));
    QVERIFY2(measured >= 4.5, qPrintable(QString::number(measured)));
}

void ThemeTest::selectedOptionStandsOut_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("unselected");
    QTest::newRow("species") << "randomrace"
                             << "aqualish";
    QTest::newRow("type") << "randomclass"
                          << "pilot";
    QTest::newRow("level") << "exlevel1"
                           << "exlevel2";
}

void ThemeTest::selectedOptionStandsOut() {
    QFETCH(QString, selected);
    QFETCH(QString, unselected);
    usePalette();

    // Both parts are cut from one grab, so the two faces are compared in the same picture.
    const QImage shown = shownWindow();
    const QImage on = shownPart(shown, child<QWidget>(selected.toUtf8().constData()));
    const QImage off = shownPart(shown, child<QWidget>(unselected.toUtf8().constData()));
    // The faces differ as much as a control's parts must (3:1), and the caption stays readable.
    const double faces = contrast(groundColour(on), groundColour(off));
    QVERIFY2(faces >= 3, qPrintable(QString::number(faces)));
    const double caption = darkTextContrast(on);
    QVERIFY2(caption >= 4.5, qPrintable(QString::number(caption)));
}

void ThemeTest::disabledMinusIsDimButVisible() {
    usePalette();

    auto* minus = child<QPushButton>(names::Command3);
    QVERIFY(!minus->isEnabled());
    const double disabled = darkTextContrast(shownPart(shownWindow(), minus));
    // The click on Command2 is what enables the minus button here, so the second measure is of the
    // same button enabled.
    QTest::mouseClick(child<QPushButton>(names::Command2), Qt::LeftButton);
    QVERIFY(minus->isEnabled());
    const double enabled = darkTextContrast(shownPart(shownWindow(), minus));
    // Readable, yet plainly weaker than the enabled "-".
    QVERIFY2(disabled >= 3 && enabled >= 2 * disabled,
             qPrintable(QStringLiteral("%1 disabled, %2 enabled").arg(disabled).arg(enabled)));
}

void ThemeTest::captionsStandInFromTheFrameEdge() {
    usePalette();

    const QImage shown = shownWindow();
    for (const char* name : {names::Frame1, names::Frame2, names::Frame3, names::Frame4}) {
        const auto* frame = child<QGroupBox>(name);
        const QImage band =
            shownPart(shown, frame, QRect(0, 0, frame->width(), frame->fontMetrics().height()));
        const QColor ground = groundColour(band);
        // Any pixel that contrasts 3 or more with the band's ground counts as ink; left and right
        // start outside the band and close in on the outermost inked columns.
        int left = band.width();
        int right = -1;
        for (int y = 0; y < band.height(); ++y) {
            for (int x = 0; x < band.width(); ++x) {
                if (contrast(ground, QColor(band.pixel(x, y))) >= 3) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        // Set in from the left edge, and still wholly inside the frame.
        QVERIFY2(left >= 3 && right <= band.width() - 3,
                 qPrintable(QStringLiteral("%1: ink from %2 to %3 of %4")
                                .arg(QString::fromLatin1(name))
                                .arg(left)
                                .arg(right)
                                .arg(band.width())));
    }
}

QTEST_MAIN(ThemeTest)
#include "theme_test.moc"
