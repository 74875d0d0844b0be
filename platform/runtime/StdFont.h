#pragma once
// The platform's standard font object. Its type name is "Font", the name under which the platform
// reports the font of a form as well, so a font read back from a property bag is a font again.
#include "platform/runtime/Object.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <cstdint>

namespace vb {

class StdFont : public Object {
public:
    QString TypeName() const override { return QStringLiteral("Font"); }

    const QString& Name() const { return name_; }
    void setName(const QString& Name) { name_ = Name; }

    // Points, held as the platform holds them: a Currency, four decimals; 0 to 2160.
    CurrencyValue Size() const { return size_; }
    void setSize(double Size);

    // 400 normal, 700 bold; Bold reads a weight above 550 as bold and writes 700 or 400.
    int16_t Weight() const { return weight_; }
    void setWeight(int16_t Weight) { weight_ = Weight; }
    bool Bold() const { return weight_ > 550; }
    void setBold(bool Bold) { weight_ = Bold ? 700 : 400; }

    bool Italic() const { return italic_; }
    void setItalic(bool Italic) { italic_ = Italic; }
    bool Underline() const { return underline_; }
    void setUnderline(bool Underline) { underline_ = Underline; }
    bool Strikethrough() const { return strikethrough_; }
    void setStrikethrough(bool Strikethrough) { strikethrough_ = Strikethrough; }
    int16_t Charset() const { return charset_; }
    void setCharset(int16_t Charset) { charset_ = Charset; }

private:
    QString name_ = QStringLiteral("MS Sans Serif");
    CurrencyValue size_{82500};
    int16_t weight_ = 400;
    bool italic_ = false;
    bool underline_ = false;
    bool strikethrough_ = false;
    int16_t charset_ = 0;
};

} // namespace vb
