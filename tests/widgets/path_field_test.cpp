// The game folder the window's hidden field holds is bytes: a name that is not UTF-8 comes back
// as it was set, while the field shows what it decodes to.
#include "widgets/linux/path_field.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PathField, KeepsTheBytesAndShowsTheirText) {
    const struct {
        const char* name;
        std::string bytes;
        QString shown;
    } cases[] = {
        {"ASCII", "/games/Ostrevane/bin", "/games/Ostrevane/bin"},
        {"UTF-8", "/jeux/\xC3\xA9t\xC3\xA9/bin", QString::fromUtf8("/jeux/\xC3\xA9t\xC3\xA9/bin")},
        // Qt decodes a byte that is not UTF-8 to U+FFFD, and encodes that back as three bytes.
        {"Latin-1", "/lat\xE9/bin", QString::fromUtf8("/lat\xEF\xBF\xBD/bin")},
        {"a lone continuation byte", "/a\x80/bin", QString::fromUtf8("/a\xEF\xBF\xBD/bin")},
        {"a sequence cut short", "/a\xC3/bin", QString::fromUtf8("/a\xEF\xBF\xBD/bin")},
        {"a newline and a tab", "/a\nb\tc/bin", "/a\nb\tc/bin"},
    };
    for (const auto& c : cases) {
        widgets::PathField pathText;
        pathText.SetText(c.bytes);
        EXPECT_EQ(pathText.Text(), c.bytes) << c.name;
        EXPECT_EQ(pathText.text(), c.shown) << c.name;
    }
}

// A text set on the field by other means wins over bytes set before it, so that no writer of the
// field is overruled by a folder it replaced.
TEST(PathField, ATextSetOtherwiseIsTheFolder) {
    widgets::PathField pathText;
    pathText.SetText("/lat\xE9/bin");
    pathText.setText(QString::fromUtf8("/jeux/\xC3\xA9t\xC3\xA9/bin"));
    EXPECT_EQ(pathText.Text(), "/jeux/\xC3\xA9t\xC3\xA9/bin");
}

}  // namespace
