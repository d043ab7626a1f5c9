#pragma once

#include <QAccessibleWidget>

namespace korvessa::ui {

// A widget that a screen reader reads and edits as text: what the output box's and the count
// box's accessible interfaces share. The whole text is one attribute run (it looks alike
// throughout), its value is the whole text, and every edit over the bus (insert, delete,
// replace, set contents, paste) comes to one replacement of a range that lies within the text.
class AccessibleText : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    enum class Lines { one, many };

    AccessibleText(QWidget* widget, Lines lines);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;

    // A run must hold the offset asked about; screen readers read a range of text as the runs
    // that cover it, and one that asks run by run through the text needs a single call.
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    // Any program on the desktop may ask for any range. One that reaches past the end stops at
    // the end, a negative end means the end (as in a read of the whole text), and a range given
    // backwards removes nothing: no edit takes away text its caller did not name.
    void replaceText(int startOffset, int endOffset, const QString& text) final;

protected:
    virtual bool readOnly() const = 0;
    // Replaces the characters from `start` to `end`, both within the text, `start <= end`.
    virtual void replaceWithin(int start, int end, const QString& text) = 0;

private:
    Lines lines;
};

} // namespace korvessa::ui
