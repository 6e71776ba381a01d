// The floor: the smallest Qt Widgets program that does the tool's animation work. One widget
// shows a 318 x 95 image; a timer runs the same 400-star pass on it once per 1/64 s step of the
// tick count and asks for a repaint, and the tune plays through the same player, linked in and
// started with the program as a bare program would have it. No controls, no logo, no settings:
// bench/compare.sh measures the tool against it.
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <chrono>

#include "intro/starfield.h"
#include "music/player_linux.h"
#include "resources/resource_index.h"
#include "win32/device_context_linux.h"
#include "win32/random.h"
#include "win32/ticks.h"

namespace {

constexpr int kWidth = 318;
constexpr int kHeight = 95;

class FloorWidget : public QWidget {
public:
    FloorWidget() {
        setFixedSize(kWidth, kHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
        frameTimer_.setSingleShot(true);
        frameTimer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&frameTimer_, &QTimer::timeout, [this] { Frame(); });
    }

    void Start() {
        win32::Randomize();
        intro::SetUpStars({kWidth, kHeight});
        Frame();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QImage view(reinterpret_cast<const uchar*>(image_.Bits()), kWidth, kHeight,
                          kWidth * 4, QImage::Format_RGB32);
        QPainter(this).drawImage(0, 0, view);
    }

private:
    // The star pass, a repaint, and a timer for the moment the tick count next moves.
    void Frame() {
        const std::int64_t frameStart = win32::GetTickCount();
        intro::StarPass(image_);
        update();
        const auto wait = win32::TimeUntilTickCountExceeds(frameStart + intro::kFrameMs);
        frameTimer_.start(std::chrono::ceil<std::chrono::milliseconds>(wait));
    }

    win32::DeviceContext image_{kWidth, kHeight};
    QTimer frameTimer_;
};

}  // namespace

int main(int argc, char** argv) {
    // Pixels down the X socket, no shared memory, as the tool's picture goes.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
    QApplication application(argc, argv);
    FloorWidget widget;
    widget.show();
    music::Player player;
    player.SetVolume(40);
    player.Play(*resources::FindOwnResource(win32::kTypeRcData, 1));
    widget.Start();
    return QApplication::exec();
}
