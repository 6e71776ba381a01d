// The picture box on the display: what a refresh shows, and what shows again where the picture
// is uncovered. Offscreen, and on a real X server (picture_box_tests_under_xvfb), where the
// picture has a window of its own.
#include "widgets/picture_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "tests/support/wait_bound.h"

namespace {

constexpr int kOuterWidth = 320;
constexpr int kOuterHeight = 97;

// A picture box in a window of its own, shown, with its border one pixel from the window's edge.
class ShownPicture {
public:
    ShownPicture()
        : picture(new widgets::PictureBox(&window, kOuterWidth, kOuterHeight, Qt::black)) {
        window.setFixedSize(kOuterWidth + 2, kOuterHeight + 2);
        picture->move(1, 1);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Draws a pattern into the persistent image: every pixel differs from its neighbours.
    void Draw(std::uint32_t seed) {
        win32::DeviceContext& image = picture->hDC();
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                const auto mix = static_cast<std::uint32_t>(x * 0x010305 + y * 0x070B0D) ^ seed;
                image.SetPixel(x, y, 0xFF000000u | (mix & 0xFFFFFFu));
            }
        }
    }

    // Whether the display shows the persistent image in the drawing area, pixel for pixel.
    bool DisplayShowsImage() const {
        const win32::DeviceContext& image = picture->hDC();
        const QRect area = picture->contentsRect().translated(picture->pos());
        const QImage shown =
            window.screen()
                ->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        if (shown.size() != QSize(image.Width(), image.Height())) {
            return false;
        }
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                if (shown.pixel(x, y) != image.Pixel(x, y)) {
                    return false;
                }
            }
        }
        return true;
    }

    QWidget window;
    widgets::PictureBox* picture;  // owned by window
};

void Refresh(ShownPicture& shown) {
    shown.picture->Refresh();
}

// Hides the window and shows it again, without a refresh: the picture is uncovered.
void Uncover(ShownPicture& shown) {
    shown.window.hide();
    shown.window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
}

TEST(PictureBox, DisplayShowsThePersistentImage) {
    const struct {
        const char* what;
        std::function<void(ShownPicture&)> then;  // once a second pattern is drawn
    } cases[] = {
        {"a refresh shows what was drawn", Refresh},
        {"an uncovered picture shows the image as it is, without a refresh", Uncover},
    };
    for (const auto& c : cases) {
        ShownPicture shown;
        shown.Draw(0x123456u);
        shown.picture->Refresh();
        shown.Draw(0xA5A5A5u);
        c.then(shown);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown.DisplayShowsImage(); },
                                    testing_support::WaitBoundMs()))
            << c.what;
    }
}

// On an X display the drawing area is a window of its own; a click there still reaches the
// picture box, which takes the focus as any control does.
TEST(PictureBox, AClickOnThePictureGivesItTheFocus) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "clicks through the X server";
    }
    ShownPicture shown;
    shown.picture->setFocusPolicy(Qt::StrongFocus);
    auto* other = new QPushButton(QStringLiteral("Other"), &shown.window);
    other->show();
    shown.window.activateWindow();
    other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == other; },
                                testing_support::WaitBoundMs()));
    const QPoint centre = shown.picture->mapToGlobal(shown.picture->rect().center());
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                 QString::number(centre.x()), QString::number(centre.y()),
                                 QStringLiteral("click"), QStringLiteral("1")}),
              0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == shown.picture; },
                                testing_support::WaitBoundMs()));
}

}  // namespace
