/*
 * Holds the current clock and date-time formats in function-local statics, so Now, NowText and the
 * formatters read whatever SetClock and SetDateTimeFormats last installed.
 */
#include "platform/runtime/Clock.h"

#include <QLocale>

namespace vb {

namespace {
std::shared_ptr<IClock>& currentClock() {
    static std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
    return clock;
}
DateTimeFormats& currentFormats() {
    static DateTimeFormats formats;
    return formats;
}
} // namespace

void SetClock(std::shared_ptr<IClock> clock) {
    // A null clock falls back to a fresh SystemClock, so Now never dereferences null.
    currentClock() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

QDateTime Now() { return currentClock()->Now(); }

void SetDateTimeFormats(const DateTimeFormats& formats) { currentFormats() = formats; }
const DateTimeFormats& CurrentDateTimeFormats() { return currentFormats(); }

QString FormatShortDate(const QDate& date) {
    // QLocale::c() keeps the output independent of the machine's locale; only the installed
    // pattern decides it.
    return QLocale::c().toString(date, currentFormats().shortDate);
}

QString FormatLongTime(const QTime& time) {
    return QLocale::c().toString(time, currentFormats().longTime);
}

QString NowText() {
    const QDateTime now = Now();
    return FormatShortDate(now.date()) + QLatin1Char(' ') + FormatLongTime(now.time());
}

} // namespace vb
