#include "widgets/linux/event_pump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace widgets {

void PumpEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void WaitForEvents(std::chrono::nanoseconds maxWait) {
    if (maxWait <= std::chrono::nanoseconds::zero()) {
        PumpEvents();
        return;
    }
    // A timer bounds the wait: the dispatcher sleeps until the first event, the timer's included.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.start(std::chrono::ceil<std::chrono::milliseconds>(maxWait));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    PumpEvents();
}

}  // namespace widgets
