// Letting the font configuration go: fontconfig's current configuration goes, and the next font
// looked up has fontconfig load one anew by itself, so that text still draws.
#include "app/font_configuration.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

namespace {

// Draws a line of text in font on white and says whether any pixel took ink.
bool DrawsInk(const QFont& font) {
    QImage image(240, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Langue actuelle : Français"));
    painter.end();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                return true;
            }
        }
    }
    return false;
}

// The fonts added to the current configuration by the program; asking loads one if none is.
int AddedFonts() {
    const FcFontSet* added = FcConfigGetFonts(nullptr, FcSetApplication);
    return added == nullptr ? 0 : added->nfont;
}

// A font file of the system's, added to the current configuration to tell it from a new one.
bool MarkTheConfiguration() {
    const FcFontSet* system = FcConfigGetFonts(nullptr, FcSetSystem);
    FcChar8* file = nullptr;
    return system != nullptr && system->nfont > 0 &&
           FcPatternGetString(system->fonts[0], FC_FILE, 0, &file) == FcResultMatch &&
           FcConfigAppFontAddFile(nullptr, file) == FcTrue;
}

TEST(FontConfiguration, LetGoDropsTheConfigurationAndTheNextLookupLoadsItAnew) {
    font_configuration::WarmUp();
    const QFont windowFont(QStringLiteral("DejaVu Sans Mono"), 9);
    ASSERT_TRUE(DrawsInk(windowFont));
    ASSERT_TRUE(MarkTheConfiguration());
    ASSERT_EQ(AddedFonts(), 1);

    font_configuration::LetGo();

    // A face the program has not used yet is looked up through the configuration.
    const QFont another(QStringLiteral("DejaVu Serif"), 13);
    EXPECT_EQ(QFontInfo(another).family(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(DrawsInk(another));
    EXPECT_TRUE(DrawsInk(windowFont));
    EXPECT_EQ(AddedFonts(), 0) << "the configuration in use is still the one let go";
}

}  // namespace
