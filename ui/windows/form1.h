#pragma once

#include "engine/sheet_writer.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QMessageBox;
class QPushButton;

namespace korvessa {
class RandomSource;
struct GenerationOptions;
} // namespace korvessa

namespace korvessa::ui {

class CountBox;
class Form2;
class OptionFrame;
class SheetView;

// The main window: the user's choices, the buttons that act on them and the box that shows the
// sheets. It only moves values between its controls and the engine; the random source belongs
// to whoever builds the window, so tests can script it.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(RandomSource& random, QWidget* parent = nullptr);
    ~Form1() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildFrames();
    void buildCountFrame();
    void connectHandlers();

    GenerationOptions chosenOptions() const;

    void addOne();
    void subtractOne();
    void countChanged();
    void clearText();
    void showReadMe();
    void generate();

    void stepCount(int step);
    void showCountMessage(const QString& message);

    RandomSource& random;
    SheetWriter writer;
    QPixmap background;

    SheetView* Text = nullptr;
    OptionFrame* Frame1 = nullptr; // species
    OptionFrame* Frame2 = nullptr; // type
    OptionFrame* Frame3 = nullptr; // experience level
    QGroupBox* Frame4 = nullptr;
    CountBox* numberofcharacters = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QCheckBox* nosavage = nullptr;
    QCheckBox* mosthuman = nullptr;

    QPointer<Form2> readMe;
    QPointer<QMessageBox> countMessage;
};

} // namespace korvessa::ui
