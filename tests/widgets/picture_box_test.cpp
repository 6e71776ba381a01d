// The picture box on the display: what a refresh shows, what shows again where the picture is
// uncovered, and the focus cue over it. Offscreen, and on a real X server
// (picture_box_tests_under_xvfb), where the picture has a window of its own.
#include "widgets/linux/picture_box.h"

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
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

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

// What the display shows of the drawing area, as colours.
QImage DrawingAreaShown(const ShownPicture& shown) {
    const QRect area = shown.picture->contentsRect().translated(shown.picture->pos());
    return shown.window.screen()
        ->grabWindow(shown.window.winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Where the display differs from the persistent image with the focus cue drawn over it (cue
// pixels in the picture box's coordinates); nothing when it shows just that.
std::optional<QPoint> FirstPixelUnlike(const ShownPicture& shown, const std::vector<QPoint>& cue,
                                       QRgb cueColour) {
    const win32::PersistentImage& image = shown.picture->hDC();
    QImage expected(image.Width(), image.Height(), QImage::Format_RGB32);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            expected.setPixel(x, y, image.Pixel(x, y));
        }
    }
    for (const QPoint& point : cue) {
        expected.setPixel(point - shown.picture->contentsRect().topLeft(), cueColour);
    }
    const QImage display = DrawingAreaShown(shown);
    if (display.size() != expected.size()) {
        return QPoint(-1, -1);
    }
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (display.pixel(x, y) != expected.pixel(x, y)) {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}

// While the picture holds the focus, a dotted rectangle one pixel inside its border shows over
// the image, every other pixel from its corner; the persistent image never holds it, and once
// the focus leaves, the display shows the image alone again.
TEST(PictureBox, ShowsTheFocusCueOverTheImageWhileFocused) {
    const struct {
        const char* what;
        bool focusLeaves;
        std::uint32_t redrawn;  // a second pattern drawn and refreshed once the focus is set, or 0
    } cases[] = {
        {"focused", false, 0},
        {"focused, then drawn and refreshed", false, 0xA5A5A5u},
        {"the focus gone to another control", true, 0},
        {"the focus gone, then drawn and refreshed", true, 0xA5A5A5u},
    };
    for (const auto& c : cases) {
        ShownPicture shown;
        auto* other = new QPushButton(QStringLiteral("Other"), &shown.window);
        other->move(0, kOuterHeight + 2);  // beside the picture, past the window's edge
        other->show();
        shown.picture->setFocusPolicy(Qt::StrongFocus);
        shown.Draw(0x123456u);
        shown.picture->Refresh();
        shown.window.activateWindow();
        shown.picture->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.picture->hasFocus(); },
                                    testing_support::WaitBoundMs()))
            << c.what;
        if (c.focusLeaves) {
            other->setFocus();
            ASSERT_TRUE(other->hasFocus()) << c.what;
        }
        if (c.redrawn != 0) {
            shown.Draw(c.redrawn);
            shown.picture->Refresh();
        }
        const std::vector<QPoint> cue =
            c.focusLeaves ? std::vector<QPoint>{} : shown.picture->FocusCuePoints();
        std::optional<QPoint> unlike;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                unlike = FirstPixelUnlike(shown, cue, shown.picture->FocusCueColour().rgb());
                return !unlike;
            },
            testing_support::WaitBoundMs()))
            << c.what << ": first pixel unlike at " << unlike->x() << "," << unlike->y();
        ShownPicture drawnOnly;
        drawnOnly.Draw(c.redrawn != 0 ? c.redrawn : 0x123456u);
        const win32::PersistentImage& image = shown.picture->hDC();
        const win32::PersistentImage& expected = drawnOnly.picture->hDC();
        EXPECT_TRUE(std::equal(image.Bits(), image.Bits() + image.Width() * image.Height(),
                               expected.Bits()))
            << c.what << ": the cue reached the persistent image";
    }
}

// The cue: every other pixel of the rectangle one pixel inside the drawing area, counted from
// its top-left corner as on a checkerboard, and nothing else.
TEST(PictureBox, FocusCueIsADottedRectangleInsideTheBorder) {
    QWidget window;
    const widgets::PictureBox picture(&window, 8, 7, Qt::black);
    // Inside the border: the drawing area is (1,1)-(6,5), the cue's rectangle (2,2)-(5,4).
    const std::vector<QPoint> expected = {{2, 2}, {4, 2}, {5, 3}, {2, 4}, {4, 4}};
    std::vector<QPoint> cue = picture.FocusCuePoints();
    const auto order = [](const QPoint& a, const QPoint& b) {
        return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x());
    };
    std::sort(cue.begin(), cue.end(), order);
    std::vector<QPoint> sorted = expected;
    std::sort(sorted.begin(), sorted.end(), order);
    EXPECT_EQ(cue, sorted);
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
