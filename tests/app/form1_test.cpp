// The window as the user first sees it: layout, title, tab order, the status line after start,
// the once-only Activate and closing.
#include "app/form1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "tests/support/held_search.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_bound.h"
#include "widgets/auto_size_label.h"
#include "widgets/picture_box.h"

namespace {

using testing_support::ScriptedPrompts;
using testing_support::TempDir;

// A started window over a programs folder that holds the game's settings file (or not).
class StartedForm {
public:
    explicit StartedForm(std::optional<std::string> settingsFile, StartOptions options = {})
        : form(
              prompts, [this] { ++endings; }, std::move(options)) {
        if (settingsFile) {
            programFiles_.Write("Ostrevane/bin/OV3Init.ini", *settingsFile);
        }
        setenv("ProgramFiles", programFiles_.Path().c_str(), 1);
        form.ShowForm();
        form.PumpEvents();
    }

    std::string Status() const { return form.Lang_label->Caption().toStdString(); }

    TempDir programFiles_;
    ScriptedPrompts prompts;
    int endings = 0;
    Form1 form;
};

QRect InWindow(const QWidget& form, const QWidget& control) {
    return {control.mapTo(&form, QPoint(0, 0)), control.size()};
}

TEST(Form1, NothingExistsBeforeItIsShown) {
    ScriptedPrompts prompts;
    Form1 form(prompts, [] {});
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(form.Lang_label, nullptr);
    EXPECT_FALSE(form.isVisible());
}

TEST(Form1, LayoutAsStored) {
    StartedForm started(std::nullopt);
    const Form1& form = started.form;
    EXPECT_EQ(form.windowTitle(), "Ostrevane - Language Selector *Multi 5*");
    EXPECT_EQ(form.size(), QSize(328, 196));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
    const QPoint offCentre =
        form.geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 2) << "centred on the screen when first shown";

    // Positions in the window; children of Picture2 sit inside its one-pixel border.
    const struct {
        const QWidget* control;
        QRect geometry;
    } controls[] = {
        {form.Path_Text, {16, 48, 257, 20}}, {form.Picture2, {4, 104, 320, 88}},
        {form.Command1, {239, 145, 80, 20}}, {form.Lang_Combo, {89, 145, 140, 20}},
        {form.Picture1, {4, 4, 320, 97}},
    };
    for (const auto& c : controls) {
        EXPECT_EQ(InWindow(form, *c.control), c.geometry) << c.control->metaObject()->className();
    }
    // The stored widths are those of the captions in the window's font, 7 pixels a character.
    const struct {
        const widgets::AutoSizeLabel* label;
        QPoint position;
        QString caption;
        int width;
    } labels[] = {
        {form.Lang_label, {9, 121}, "Current Language : Language not found", 259},
        {form.Label2, {9, 149}, "Language :", 70},
        {form.Name_Label, {9, 177}, "Ostrevane 2013", 98},
    };
    for (const auto& l : labels) {
        EXPECT_EQ(InWindow(form, *l.label).topLeft(), l.position) << l.caption.toStdString();
        EXPECT_EQ(l.label->Caption(), l.caption);
        EXPECT_EQ(l.label->size(), l.label->sizeHint()) << "sizes itself to its caption";
        EXPECT_EQ(l.label->width(), l.width) << l.caption.toStdString();
    }
    EXPECT_FALSE(form.Name_Label->isEnabled());
    EXPECT_EQ(form.Name_Label->Caption(), "Ostrevane 2013") << "the credit names no one";

    EXPECT_TRUE(form.Path_Text->isHidden());
    EXPECT_FALSE(form.Lang_Combo->isEditable());
    QStringList items;
    for (int i = 0; i < form.Lang_Combo->count(); ++i) {
        items << form.Lang_Combo->itemText(i);
    }
    EXPECT_EQ(items, QStringList({"English", "German", "French", "Italian", "Spanish"}));
    EXPECT_EQ(form.Command1->text(), "Save");
    EXPECT_FALSE(form.Command1->isDefault());

    EXPECT_EQ(started.form.Picture1ScaleSize().width, 318);
    EXPECT_EQ(started.form.Picture1ScaleSize().height, 95);
    EXPECT_EQ(started.form.Picture1OuterSize().width, 320);
    EXPECT_EQ(started.form.Picture1OuterSize().height, 97);
    EXPECT_EQ(started.form.Picture1HDC().Pixel(0, 0), 0xFF000000u);
}

// The icon comes in every size the icon script draws, so no size is scaled from another. It is
// set once the first picture is shown.
TEST(Form1, WindowIconInEverySize) {
    StartedForm started(std::nullopt);
    started.form.RefreshPicture1();
    const QList<QSize> sizes = started.form.windowIcon().availableSizes();
    for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
    }
}

// A size asked for comes from the nearest drawn size that covers it, or from the largest, scaled
// down to fit; it is decoded for the request and not kept, so asking twice decodes twice.
TEST(Form1, WindowIconDecodesEachSizeWhenAskedAndKeepsNone) {
    StartedForm started(std::nullopt);
    started.form.RefreshPicture1();
    const QIcon icon = started.form.windowIcon();
    const struct {
        QSize asked, given;
    } cases[] = {{{16, 16}, {16, 16}},
                 {{40, 40}, {40, 40}},
                 {{40, 20}, {20, 20}},
                 {{256, 256}, {256, 256}},
                 {{512, 512}, {256, 256}}};
    for (const auto& c : cases) {
        const QPixmap first = icon.pixmap(c.asked);
        EXPECT_EQ(first.size(), c.given) << c.asked.width() << "x" << c.asked.height();
        EXPECT_EQ(icon.actualSize(c.asked), c.given) << c.asked.width() << "x" << c.asked.height();
        EXPECT_NE(icon.pixmap(c.asked).cacheKey(), first.cacheKey()) << c.asked.width();
    }
}

// A maximise button drawn by the toolkit (Wayland) or a compositor's request leaves the
// window at its fixed size.
TEST(Form1, MaximisingIsUndone) {
    StartedForm started(std::nullopt);
    for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        started.form.setWindowState(state);
        QTRY_COMPARE_WITH_TIMEOUT(started.form.windowState(), Qt::WindowNoState,
                                  testing_support::WaitBoundMs());
        EXPECT_EQ(started.form.size(), QSize(328, 196));
    }
}

TEST(Form1, TabOrderStartsOnThePicture) {
    StartedForm started(std::nullopt);
    Form1& form = started.form;
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(form.Picture1),
                              testing_support::WaitBoundMs());
    const QWidget* expected[] = {form.Picture2, form.Lang_Combo, form.Command1, form.Picture1};
    for (const QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
    }
}

// The keyboard alone saves: Return, keypad Enter and Space press Save once the Tab key has
// brought the focus to it, and Return on the control that has the focus at start does not.
TEST(Form1, KeysPressTheFocusedSaveButton) {
    const struct {
        const char* name;
        int tabs;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool saves;
    } cases[] = {
        {"Return on Save", 3, Qt::Key_Return, Qt::NoModifier, true},
        {"keypad Enter on Save", 3, Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Space on Save", 3, Qt::Key_Space, Qt::NoModifier, true},
        {"Return on the picture", 0, Qt::Key_Return, Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        StartedForm started("[OV3_INIT]\r\nLanguage=German\r\n");
        Form1& form = started.form;
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.Picture1));
        for (int i = 0; i < c.tabs; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        form.Lang_Combo->setCurrentText("Italian");
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        EXPECT_EQ(started.prompts.Count("MsgBox"), c.saves ? 1u : 0u) << c.name;
        EXPECT_EQ(started.Status(),
                  c.saves ? "Current Language : Italian" : "Current Language : German")
            << c.name;
    }
}

TEST(Form1, StatusLineAfterStart) {
    const std::string longValue(300, 'x');
    const struct {
        const char* name;
        std::optional<std::string> file;
        std::string status;
    } cases[] = {
        {"German", "[OV3_INIT]\r\nLanguage=German\r\n", "Current Language : German"},
        {"missing file", std::nullopt, "Current Language : Language not found"},
        {"empty value", "[OV3_INIT]\r\nLanguage=\r\n", "Current Language : "},
        {"the not-found text", "[OV3_INIT]\r\nLanguage=Language not found\r\n",
         "Current Language : Language not found"},
        {"300 characters", "[OV3_INIT]\r\nLanguage=" + longValue + "\r\n",
         "Current Language : " + longValue.substr(0, 254)},
        // Not UTF-8: the game's own code page.
        {"Windows-1252 value",
         "[OV3_INIT]\r\nLanguage=Fran\xE7"
         "ais\r\n",
         "Current Language : Fran\xC3\xA7"
         "ais"},
    };
    for (const auto& c : cases) {
        StartedForm started(c.file);
        EXPECT_TRUE(started.form.HasActivated()) << c.name;
        EXPECT_EQ(started.Status(), c.status) << c.name;
        EXPECT_EQ(started.form.Lang_Combo->currentText(), "English") << c.name;
        EXPECT_EQ(started.form.Path_Text->text().toStdString(),
                  (started.programFiles_.Path() / "Ostrevane/bin").string());
    }
}

// A game folder from the command line replaces the default one; nothing else changes. Its name
// is bytes, UTF-8 or not: the status line shows its language and Save writes there.
TEST(Form1, StartsOnTheFolderFromTheCommandLine) {
    for (const std::string name : {"Ostrevane", "Ostr\xC3\xA9vane", "Ostr\xE9vane"}) {
        TempDir elsewhere;
        const auto file =
            elsewhere.Write(name + "/bin/OV3Init.ini", "[OV3_INIT]\r\nLanguage=Spanish\r\n");
        const std::string bin = (elsewhere.Path() / name / "bin").string();
        StartedForm started("[OV3_INIT]\r\nLanguage=German\r\n", StartOptions{bin, false});
        EXPECT_EQ(started.form.Path_Text->text(),
                  QFile::decodeName(QByteArray::fromStdString(bin)));
        EXPECT_EQ(started.Status(), "Current Language : Spanish") << name;
        EXPECT_EQ(started.form.Lang_Combo->currentText(), "English");

        started.form.Lang_Combo->setCurrentText("Italian");
        QTest::mouseClick(started.form.Command1, Qt::LeftButton);
        EXPECT_EQ(started.prompts.Count("BrowseForFolder"), 0u) << name;
        EXPECT_EQ(started.Status(), "Current Language : Italian") << name;
        EXPECT_EQ(testing_support::ReadBytes(file), "[OV3_INIT]\r\nLanguage=Italian\r\n") << name;
    }
}

// A window started while the search still runs: nothing under ProgramFiles, the game (German) in
// a home's ~/.wine that only the search finds, and the search held back until answered.
class StartedBeforeTheSearch {
public:
    StartedBeforeTheSearch()
        : search_({root_.Path() / "home", std::nullopt, std::nullopt, std::nullopt}),
          form(prompts, [] {}) {
        root_.Write("home/.wine/drive_c/Program Files/Ostrevane/bin/OV3Init.ini",
                    "[OV3_INIT]\r\nLanguage=German\r\n");
        setenv("ProgramFiles", (root_.Path() / "pf").c_str(), 1);
        search_.Prepare();
        form.ShowForm();
        form.PumpEvents();
    }

    // Lets the search answer, and the window take up what its event loop then holds.
    void Answer() {
        search_.Answer();
        search_.AnswerGiven();
        form.PumpEvents();
    }

    std::string Status() const { return form.Lang_label->Caption().toStdString(); }
    std::string Folder() const { return form.Path_Text->text().toStdString(); }
    std::string Under(const std::string& relative) const {
        return (root_.Path() / relative).string();
    }

    TempDir root_;
    settings_testing::HeldSearch search_;
    ScriptedPrompts prompts;
    Form1 form;
};

// The window neither waits for the search nor misses its answer: it starts on the folder under
// ProgramFiles and takes the folder found as its start folder when the search answers, unless
// the user has picked a folder or saved meanwhile; an answer that comes while a box of the Save
// command is open waits for the command's end.
TEST(Form1, TakesTheSearchsAnswerUnlessTheUserChose) {
    const std::string foundBin = "home/.wine/drive_c/Program Files/Ostrevane/bin";
    const struct {
        const char* name;
        std::function<void(StartedBeforeTheSearch&)> meanwhile;
        std::string folder;
        std::string status;
    } cases[] = {
        {"nothing meanwhile", [](StartedBeforeTheSearch&) {}, foundBin,
         "Current Language : German"},
        {"a folder picked and saved there",
         [](StartedBeforeTheSearch& s) {
             s.root_.Write("picked/bin/OV3Init.ini", "[OV3_INIT]\r\nLanguage=Spanish\r\n");
             s.prompts.NextFolder(s.Under("picked"));
             QTest::mouseClick(s.form.Command1, Qt::LeftButton);
         },
         "picked/bin", "Current Language : English"},
        {"Save pressed, the picker cancelled",
         [](StartedBeforeTheSearch& s) {
             s.prompts.NextFolder(std::nullopt);
             QTest::mouseClick(s.form.Command1, Qt::LeftButton);
         },
         foundBin, "Current Language : German"},
        {"the answer while Save's box is open",
         [](StartedBeforeTheSearch& s) {
             s.prompts.NextFolder(std::nullopt);
             s.prompts.onMsgBox = [&s](const ScriptedPrompts::Call&) {
                 s.Answer();
                 EXPECT_EQ(s.Status(), "Current Language : Language not found");
                 EXPECT_EQ(s.Folder(), s.Under("pf/Ostrevane/bin"));
             };
             QTest::mouseClick(s.form.Command1, Qt::LeftButton);
         },
         foundBin, "Current Language : German"},
    };
    for (const auto& c : cases) {
        StartedBeforeTheSearch started;
        EXPECT_TRUE(started.form.HasActivated()) << c.name;
        EXPECT_EQ(started.Folder(), started.Under("pf/Ostrevane/bin")) << c.name;
        EXPECT_EQ(started.Status(), "Current Language : Language not found") << c.name;
        c.meanwhile(started);
        started.Answer();
        EXPECT_EQ(started.Folder(), started.Under(c.folder)) << c.name;
        EXPECT_EQ(started.Status(), c.status) << c.name;
        EXPECT_EQ(started.form.Lang_Combo->currentText(), "English") << c.name;
    }
    unsetenv("ProgramFiles");
}

// Coming back to the window (from another program or a box) neither reads the file again nor
// restarts anything.
TEST(Form1, ActivateRunsOncePerRun) {
    StartedForm started("[OV3_INIT]\r\nLanguage=German\r\n");
    started.programFiles_.Write("Ostrevane/bin/OV3Init.ini", "[OV3_INIT]\r\nLanguage=French\r\n");
    QEvent deactivate(QEvent::WindowDeactivate);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&started.form, &deactivate);
    QApplication::sendEvent(&started.form, &activate);
    started.form.PumpEvents();
    EXPECT_EQ(started.Status(), "Current Language : German");
}

TEST(Form1, SaveButtonRunsTheSaveCommand) {
    StartedForm started("[OV3_INIT]\r\nLanguage=German\r\n");
    started.form.Lang_Combo->setCurrentText("Italian");
    QTest::mouseClick(started.form.Command1, Qt::LeftButton);
    EXPECT_EQ(started.prompts.Count("MsgBox"), 1u);
    EXPECT_EQ(started.Status(), "Current Language : Italian");
}

// Closing is never refused, and ends the process without touching the settings file.
TEST(Form1, ClosingEndsTheProcess) {
    const std::string file = "[OV3_INIT]\r\nLanguage=German\r\n";
    StartedForm started(file);
    started.form.Lang_Combo->setCurrentText("Spanish");
    EXPECT_TRUE(started.form.close());
    EXPECT_EQ(started.endings, 1);
    EXPECT_EQ(
        testing_support::ReadBytes(started.programFiles_.Path() / "Ostrevane/bin/OV3Init.ini"),
        file);
}

}  // namespace
