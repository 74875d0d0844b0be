#pragma once
// The platform's text box with MultiLine set: the same members and events as TextBox (TextBox.h),
// over several lines. Its text holds CR LF between lines, and positions, lengths and MaxLength count
// each line break as those two characters. Enter types a line break (KeyAscii 13); Tab moves the
// focus on.
#include <QPlainTextEdit>
#include <cstdint>

namespace vb::forms {

class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget* parent = nullptr);

    QString Text() const;
    void setText(const QString& Text);
    int32_t SelStart() const;
    void setSelStart(int32_t SelStart);
    int32_t SelLength() const;
    void setSelLength(int32_t SelLength);
    QString SelText() const;
    void setSelText(const QString& SelText);
    int32_t MaxLength() const { return maxLength_; }
    void setMaxLength(int32_t MaxLength);
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool Locked) { setReadOnly(Locked); }
    bool DataChanged() const { return dataChanged_; }
    void setDataChanged(bool DataChanged) { dataChanged_ = DataChanged; }

signals:
    void Change();
    void KeyDown(int16_t& KeyCode, int16_t Shift);
    void KeyPress(int16_t& KeyAscii);
    void KeyUp(int16_t& KeyCode, int16_t Shift);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Positions in the text as the platform counts them, and in the document.
    int32_t platformPosition(int documentPosition) const;
    int documentPosition(int32_t platformPosition) const;
    // How many characters the text may still take in place of the selection.
    qsizetype room() const;
    void insertLimited(const QString& platformText);

    bool settingText_ = false;
    bool dataChanged_ = false;
    int32_t maxLength_ = 0;
};

} // namespace vb::forms
