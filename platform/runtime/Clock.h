#pragma once
// The date and time the system writes into generated text, from a clock tests can fix.
#include <QDateTime>
#include <QString>
#include <memory>

namespace vb {

class IClock {
public:
    virtual ~IClock() = default;
    virtual QDateTime Now() const = 0;
};

class SystemClock : public IClock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};

class FixedClock : public IClock {
public:
    explicit FixedClock(QDateTime when) : when_(std::move(when)) {}
    QDateTime Now() const override { return when_; }

private:
    QDateTime when_;
};

// Installs the clock every later call reads; null restores the system clock.
void SetClock(std::shared_ptr<IClock> clock);
QDateTime Now();

// The user's short date and long time; the defaults are those of an English (United States) setup.
struct DateTimeFormats {
    QString shortDate = QStringLiteral("M/d/yyyy");
    QString longTime = QStringLiteral("h:mm:ss AP");
};
void SetDateTimeFormats(const DateTimeFormats& formats);
const DateTimeFormats& CurrentDateTimeFormats();

QString FormatShortDate(const QDate& date);
QString FormatLongTime(const QTime& time);

// The platform's `Now` as text: the short date, a blank and the long time.
QString NowText();

} // namespace vb
