// The window as the user first sees it: layout, title, tab order, the status line after start,
// the once-only Activate and closing.
#include "app/linux/form1.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/remembered_folder.h"
#include "settings/remembered_music.h"
#include "tests/support/held_search.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_bound.h"
#include "widgets/linux/auto_size_label.h"
#include "widgets/linux/drop_down_list.h"
#include "widgets/linux/focus_frame.h"
#include "widgets/linux/path_field.h"
#include "widgets/linux/picture_box.h"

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

    std::string Status() const { return form.Lang_label->Caption(); }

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
        EXPECT_EQ(l.label->Caption(), l.caption.toStdString());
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

// Whether the display shows the focus cue of a picture area: every pixel of it, or none.
std::optional<bool> ShowsFocusCue(const Form1& form, const widgets::FocusFrame& frame) {
    const QImage shown = form.screen()->grabWindow(form.winId()).toImage();
    const QRgb cue = frame.FocusCueColour().rgb();
    std::size_t lit = 0;
    const std::vector<QPoint> points = frame.FocusCuePoints();
    for (const QPoint& point : points) {
        lit += shown.pixel(frame.mapTo(&form, point)) == cue;
    }
    if (lit == 0 || lit == points.size()) {
        return lit != 0;
    }
    return std::nullopt;
}

// Each of the window's tab stops shows that it holds the focus: the two picture areas draw their
// focus cue while they hold it, as the drop-down and the button draw theirs; the starfield's
// persistent image never takes it.
TEST(Form1, PicturesShowTheFocusWhileTheyHoldIt) {
    StartedForm started(std::nullopt);
    Form1& form = started.form;
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(form.Picture1),
                              testing_support::WaitBoundMs());
    win32::DeviceContext& image = form.Picture1HDC();
    const std::vector<std::uint32_t> before(image.Bits(),
                                            image.Bits() + image.Width() * image.Height());
    const auto* picture2 = dynamic_cast<const widgets::FocusFrame*>(form.Picture2);
    ASSERT_NE(picture2, nullptr) << "the panel draws no focus cue";
    const struct {
        const char* name;
        int tabs;  // pressed before the row, after the one above
        const QWidget* focused;
        bool picture1;
        bool picture2;
    } cases[] = {
        {"at start", 0, form.Picture1, true, false},
        {"Tab to the panel", 1, form.Picture2, false, true},
        {"Tab to the drop-down", 1, form.Lang_Combo, false, false},
        {"Tab to Save", 1, form.Command1, false, false},
        {"Tab round to the picture", 1, form.Picture1, true, false},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < c.tabs; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(QApplication::focusWidget(), c.focused) << c.name;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return ShowsFocusCue(form, *form.Picture1) == c.picture1 &&
                       ShowsFocusCue(form, *picture2) == c.picture2;
            },
            testing_support::WaitBoundMs()))
            << c.name;
        EXPECT_TRUE(std::equal(before.begin(), before.end(), image.Bits())) << c.name;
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

    std::string Status() const { return form.Lang_label->Caption(); }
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

// A home of its own with the game twice, as a Steam user under Proton may have it: in a Proton
// prefix and in ~/.wine, both French; nothing under ProgramFiles. The search has answered by
// the time the window starts. A case may leave one copy out, add more, remember a folder, or
// give one.
constexpr const char* kFrench = "[OV3_INIT]\r\nLanguage=French\r\n";
const std::string kWineGame = ".wine/drive_c/Program Files/Ostrevane";
const std::string kProtonGame =
    ".local/share/Steam/steamapps/compatdata/123/pfx/drive_c/Program Files (x86)/Ostrevane";
const QString kWineLabel =
    QStringLiteral("Wine \u2014 French \u2014 ~/.wine/drive_c/Program Files/Ostrevane");
const QString kProtonLabel = QStringLiteral(
    "Steam (Proton) \u2014 French \u2014 \u2026/compatdata/123/pfx/\u2026/Ostrevane");
// The Proton copy once its settings file has gone: it holds no language.
const QString kProtonGoneLabel = QStringLiteral(
    "Steam (Proton) \u2014 no language \u2014 \u2026/compatdata/123/pfx/\u2026/Ostrevane");

std::string LutrisGame(int copy) {
    return "Games/p" + std::to_string(copy) + "/drive_c/Program Files/Ostrevane";
}
QString LutrisLabel(int copy) {
    return QStringLiteral("Lutris \u2014 French \u2014 ~/Games/p%1/\u2026/Ostrevane").arg(copy);
}

struct Installs {
    bool wine = true;
    bool proton = true;
    // A game folder below the home to remember, or to give on the command line.
    std::optional<std::string> remembered;
    std::optional<std::string> given;
    bool playMusic = true;
    bool musicKeptOff = false;
    // More copies, each in a Lutris prefix of its own: ~/Games/p1, ~/Games/p2...
    int more = 0;

    Installs& Only(bool wineCopy, bool protonCopy) {
        wine = wineCopy;
        proton = protonCopy;
        return *this;
    }
    Installs& More(int copies) {
        more = copies;
        return *this;
    }
    Installs& Remember(std::string game) {
        remembered = std::move(game);
        return *this;
    }
    Installs& Give(std::string game) {
        given = std::move(game);
        return *this;
    }
    Installs& NoMusic() {
        playMusic = false;
        return *this;
    }
    Installs& MusicKeptOff() {
        musicKeptOff = true;
        return *this;
    }
};

class StartedOnInstalls {
public:
    explicit StartedOnInstalls(const Installs& installs)
        : oldHome_(std::getenv("HOME")),
          search_({root_.Path() / "home", std::nullopt, std::nullopt, std::nullopt}),
          form(
              prompts, [] {}, Options(installs)) {
        setenv("HOME", Home().c_str(), 1);
        setenv("ProgramFiles", (root_.Path() / "pf").c_str(), 1);
        if (installs.wine) {
            root_.Write("home/" + kWineGame + "/bin/OV3Init.ini", kFrench);
        }
        if (installs.proton) {
            root_.Write("home/" + kProtonGame + "/bin/OV3Init.ini", kFrench);
        }
        for (int copy = 1; copy <= installs.more; ++copy) {
            root_.Write("home/" + LutrisGame(copy) + "/bin/OV3Init.ini", kFrench);
        }
        root_.Write("home/other/Ostrevane/bin/OV3Init.ini", kFrench);
        if (installs.remembered) {
            settings::RememberGameFolder(settings::ToolSettingsFile(), Bin(*installs.remembered));
        }
        if (installs.musicKeptOff) {
            settings::RememberMusicOn(settings::ToolSettingsFile(), false);
        }
        search_.Prepare();
        search_.Answer();
        search_.AnswerGiven();
        form.ShowForm();
        form.PumpEvents();
    }
    ~StartedOnInstalls() {
        setenv("HOME", oldHome_.c_str(), 1);
        unsetenv("ProgramFiles");
    }

    std::string Home() const { return (root_.Path() / "home").string(); }
    std::string Bin(const std::string& game) const { return Home() + "/" + game + "/bin"; }
    std::string File(const std::string& game) const {
        return testing_support::ReadBytes(Bin(game) + "/OV3Init.ini");
    }
    std::string Status() const { return form.Lang_label->Caption(); }
    std::string Folder() const { return form.Path_Text->Text(); }
    std::optional<std::string> Remembered() const {
        return settings::StoredGameFolder(settings::ToolSettingsFile());
    }
    void Write(const std::string& game, const std::string& bytes) {
        root_.Write("home/" + game + "/bin/OV3Init.ini", bytes);
    }
    // The menu's items as shown (a digit or letter after & is the item's key), with a mark on
    // the checked ones.
    std::vector<QString> MenuItems() {
        std::vector<QString> items;
        for (const QAction* action : form.ContextMenu().actions()) {
            if (action->isSeparator()) {
                items.push_back(action->isVisible() ? "--" : "(hidden --)");
            } else {
                items.push_back((action->isChecked() ? "[x] " : "") + action->text());
            }
        }
        return items;
    }
    QAction& Item(const QString& text) {
        for (QAction* action : form.ContextMenu().actions()) {
            if (action->text().contains(text)) {
                return *action;
            }
        }
        ADD_FAILURE() << "no menu item " << text.toStdString();
        static QAction none;
        return none;
    }
    void Save() { QTest::mouseClick(form.Command1, Qt::LeftButton); }

private:
    StartOptions Options(const Installs& installs) const {
        StartOptions options;
        if (installs.given) {
            options.binFolder = Bin(*installs.given);
        }
        options.playMusic = installs.playMusic;
        return options;
    }

    TempDir root_;
    std::string oldHome_;
    settings_testing::HeldSearch search_;

public:
    ScriptedPrompts prompts;
    Form1 form;
};

// The status line names the file it shows, pointing at it and to a screen reader.
void ExpectDescribes(const Form1& form, const std::string& binFolder, const char* name) {
    const QString file = QFile::decodeName(QByteArray::fromStdString(binFolder + "/OV3Init.ini"));
    EXPECT_EQ(form.Lang_label->toolTip(), file) << name;
    EXPECT_EQ(form.Lang_label->accessibleDescription(),
              "The language in the game's settings file " + file)
        << name;
}

// Every install found, the one the window is on checked (and the folder it is on first when it
// is none of them), then the picker and the music switch, checked unless it is off.
TEST(Form1ContextMenu, ListsTheInstallsWithTheCurrentOneChecked) {
    const QString fixed[] = {"--", "&Choose another folder\u2026"};
    const struct {
        const char* name;
        Installs installs;
        std::vector<QString> items;
        std::string folder;
    } cases[] = {
        {"nothing remembered",
         {},
         {"[x] &1 " + kWineLabel, "&2 " + kProtonLabel, fixed[0], fixed[1], "[x] &Play music"},
         kWineGame},
        {"the Proton copy remembered",
         Installs().Remember(kProtonGame),
         {"&1 " + kWineLabel, "[x] &2 " + kProtonLabel, fixed[0], fixed[1], "[x] &Play music"},
         kProtonGame},
        {"another folder given, without music",
         Installs().Give("other/Ostrevane").NoMusic(),
         {"[x] &1 This folder \u2014 French \u2014 ~/other/Ostrevane", "&2 " + kWineLabel,
          "&3 " + kProtonLabel, fixed[0], fixed[1], "&Play music"},
         "other/Ostrevane"},
        // No single key presses "10": the tenth install and those after it have no key.
        {"ten installs",
         Installs().More(8),
         {"[x] &1 " + kWineLabel, "&2 " + kProtonLabel, "&3 " + LutrisLabel(1),
          "&4 " + LutrisLabel(2), "&5 " + LutrisLabel(3), "&6 " + LutrisLabel(4),
          "&7 " + LutrisLabel(5), "&8 " + LutrisLabel(6), "&9 " + LutrisLabel(7), LutrisLabel(8),
          fixed[0], fixed[1], "[x] &Play music"},
         kWineGame},
        {"nothing found",
         Installs().Only(false, false),
         {"(hidden --)", fixed[1], "[x] &Play music"},
         ""},
    };
    for (const auto& c : cases) {
        StartedOnInstalls started(c.installs);
        EXPECT_EQ(started.MenuItems(), c.items) << c.name;
        if (!c.folder.empty()) {
            EXPECT_EQ(started.Folder(), started.Bin(c.folder)) << c.name;
            EXPECT_EQ(started.Status(), "Current Language : French") << c.name;
            ExpectDescribes(started.form, started.Bin(c.folder), c.name);
        }
    }
}

// Each item gives the language its own copy holds, read again each time the menu opens.
TEST(Form1ContextMenu, EachInstallGivesTheLanguageItHolds) {
    StartedOnInstalls started({});
    started.Write(kWineGame, "[OV3_INIT]\r\nSound=1\r\n");
    started.Write(kProtonGame, "[OV3_INIT]\r\nLanguage=Spanish\r\n");
    const std::vector<QString> items = started.MenuItems();
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0],
              "[x] &1 Wine \u2014 no language \u2014 ~/" + QString::fromStdString(kWineGame));
    EXPECT_EQ(items[1],
              "&2 Steam (Proton) \u2014 Spanish \u2014 \u2026/compatdata/123/pfx/\u2026/Ostrevane");
}

TEST(Form1ContextMenu, InstallsCarryTheirFullPath) {
    StartedOnInstalls started({});
    const QAction& proton = started.Item(kProtonLabel);
    const QString full =
        QFile::decodeName(QByteArray::fromStdString(started.Home() + "/" + kProtonGame));
    EXPECT_EQ(proton.toolTip(), full);
    EXPECT_EQ(proton.statusTip(), full);
}

// A right click, the Menu key (a context menu event from the keyboard) and Shift+F10 open the
// menu, from whichever control has the focus.
TEST(Form1ContextMenu, OpensFromTheMouseAndTheKeyboard) {
    const struct {
        const char* name;
        std::function<void(Form1&)> open;
    } cases[] = {
        {"right click",
         [](Form1& form) {
             QContextMenuEvent event(QContextMenuEvent::Mouse, {20, 150},
                                     form.mapToGlobal(QPoint(20, 150)));
             QApplication::sendEvent(form.Picture2, &event);
         }},
        {"Menu key",
         [](Form1& form) {
             QContextMenuEvent event(QContextMenuEvent::Keyboard, {}, {});
             QApplication::sendEvent(form.Picture1, &event);
         }},
        {"Shift+F10",
         [](Form1& form) { QTest::keyClick(form.Command1, Qt::Key_F10, Qt::ShiftModifier); }},
    };
    for (const auto& c : cases) {
        StartedOnInstalls started({});
        QMenu& menu = started.form.ContextMenu();
        c.open(started.form);
        QTRY_VERIFY_WITH_TIMEOUT(menu.isVisible(), testing_support::WaitBoundMs());
        EXPECT_EQ(menu.actions().size(), 5) << c.name;
        menu.close();
    }
}

// Taking an install from the menu moves the window to it at once: the status line is read from
// its file and names it, the folder is remembered, and Save writes there without asking.
TEST(Form1ContextMenu, SwitchingReadsTheInstallAndRemembersIt) {
    StartedOnInstalls started({});
    started.Write(kProtonGame, "[OV3_INIT]\r\nLanguage=Spanish\r\n");
    started.Item("Steam (Proton)").trigger();
    EXPECT_EQ(started.Folder(), started.Bin(kProtonGame));
    EXPECT_EQ(started.Status(), "Current Language : Spanish");
    ExpectDescribes(started.form, started.Bin(kProtonGame), "Proton");
    EXPECT_EQ(started.Remembered(), started.Bin(kProtonGame));
    EXPECT_TRUE(started.Item("Steam (Proton)").isChecked());

    started.Item("Wine").trigger();
    EXPECT_EQ(started.Status(), "Current Language : French");
    ExpectDescribes(started.form, started.Bin(kWineGame), "Wine");
    started.form.Lang_Combo->setCurrentText("German");
    started.Save();
    EXPECT_EQ(started.prompts.Count("ChooseFromList"), 0u);
    EXPECT_EQ(started.File(kWineGame), "[OV3_INIT]\r\nLanguage=German\r\n");
    EXPECT_EQ(started.File(kProtonGame), "[OV3_INIT]\r\nLanguage=Spanish\r\n");
}

// "Choose another folder…" is the picker as Save opens it: a folder with the settings file is
// taken and remembered; a folder without it, then a cancel, leaves the window where it was.
TEST(Form1ContextMenu, AnotherFolderThroughThePicker) {
    const struct {
        const char* name;
        std::vector<std::optional<std::string>> answers;
        std::string folder;
        std::size_t notFoundBoxes;
    } cases[] = {
        {"a game folder", {"other/Ostrevane"}, "other/Ostrevane", 0},
        {"a wrong folder, then cancel", {"other", std::nullopt}, kWineGame, 1},
    };
    for (const auto& c : cases) {
        StartedOnInstalls started({});
        for (const auto& answer : c.answers) {
            started.prompts.NextFolder(answer ? std::optional(started.Home() + "/" + *answer)
                                              : std::nullopt);
        }
        started.Item("Choose another folder").trigger();
        EXPECT_EQ(started.prompts.Count("BrowseForFolder"), c.answers.size()) << c.name;
        EXPECT_EQ(started.prompts.Count("MsgBox"), c.notFoundBoxes) << c.name;
        EXPECT_EQ(started.Folder(), started.Bin(c.folder)) << c.name;
        EXPECT_EQ(started.Status(), "Current Language : French") << c.name;
        ExpectDescribes(started.form, started.Bin(c.folder), c.name);
        EXPECT_EQ(started.Remembered(),
                  c.notFoundBoxes == 0 ? std::optional(started.Bin(c.folder)) : std::nullopt)
            << c.name;
    }
}

// The music switch is kept for the next start; --no-music starts without the tune and leaves
// the switch as it was kept.
TEST(Form1ContextMenu, MusicSwitchIsRemembered) {
    const struct {
        const char* name;
        Installs installs;
        bool onAtStart;
        bool keptAtStart;
    } cases[] = {
        {"nothing kept", Installs(), true, true},
        {"kept off", Installs().MusicKeptOff(), false, false},
        {"--no-music", Installs().NoMusic(), false, true},
    };
    for (const auto& c : cases) {
        StartedOnInstalls started(c.installs);
        const auto kept = [] { return settings::RememberedMusicOn(settings::ToolSettingsFile()); };
        EXPECT_EQ(started.form.MusicOn(), c.onAtStart) << c.name;
        EXPECT_EQ(started.Item("Play music").isChecked(), c.onAtStart) << c.name;
        EXPECT_EQ(kept(), c.keptAtStart) << c.name;
        started.Item("Play music").trigger();
        EXPECT_EQ(started.form.MusicOn(), !c.onAtStart) << c.name;
        EXPECT_EQ(kept(), !c.onAtStart) << c.name;
        started.Item("Play music").trigger();
        EXPECT_EQ(started.form.MusicOn(), c.onAtStart) << c.name;
        EXPECT_EQ(kept(), c.onAtStart) << c.name;
    }
}

// With more than one install and nothing that chose among them, the first Save asks which one
// to write to, once; the answer is written to and remembered, a cancel writes nothing.
TEST(Form1, FirstSaveAsksWhichInstallWhenSeveralAndNoneChosen) {
    const std::string german = "[OV3_INIT]\r\nLanguage=German\r\n";
    const struct {
        const char* name;
        Installs installs;
        std::vector<std::optional<std::size_t>> choices;  // one per Save
        std::optional<std::string> picked;
        std::size_t lists;
        std::string writtenTo;    // "" for nowhere
        bool protonGone = false;  // between the search and the save
    } cases[] = {
        {"the Proton copy chosen", {}, {1, 0}, std::nullopt, 1, kProtonGame},
        {"another folder chosen", {}, {2}, "other/Ostrevane", 1, "other/Ostrevane"},
        {"cancelled", {}, {std::nullopt}, std::nullopt, 1, ""},
        {"cancelled, then asked again", {}, {std::nullopt, 0}, std::nullopt, 2, kWineGame},
        {"one install", Installs().Only(true, false), {1}, std::nullopt, 0, kWineGame},
        {"one remembered", Installs().Remember(kProtonGame), {0}, std::nullopt, 0, kProtonGame},
        {"one given", Installs().Give(kProtonGame), {0}, std::nullopt, 0, kProtonGame},
        {"the copy chosen gone: not found, the picker cancelled",
         Installs(),
         {1},
         std::nullopt,
         1,
         "",
         true},
    };
    for (const auto& c : cases) {
        StartedOnInstalls started(c.installs);
        if (c.picked) {
            started.prompts.NextFolder(started.Home() + "/" + *c.picked);
        }
        if (c.protonGone) {
            std::filesystem::remove(started.Bin(kProtonGame) + "/OV3Init.ini");
        }
        started.form.Lang_Combo->setCurrentText("German");
        for (const auto& choice : c.choices) {
            started.prompts.NextChoice(choice);
            started.Save();
        }
        EXPECT_EQ(started.prompts.Count("ChooseFromList"), c.lists) << c.name;
        if (c.lists > 0) {
            EXPECT_EQ(started.prompts.LastChoices(),
                      (std::vector<std::string>{
                          ("Wine \u2014 French \u2014 ~/" + kWineGame),
                          (c.protonGone ? kProtonGoneLabel : kProtonLabel).toStdString(),
                          "Choose another folder\u2026"}))
                << c.name;
        }
        for (const std::string& game : {kWineGame, kProtonGame, std::string("other/Ostrevane")}) {
            const bool there = (game != kWineGame || c.installs.wine) &&
                               (game != kProtonGame || (c.installs.proton && !c.protonGone));
            EXPECT_EQ(started.File(game), !there                ? ""
                                          : game == c.writtenTo ? german
                                                                : kFrench)
                << c.name << ": " << game;
        }
        if (c.writtenTo.empty()) {
            EXPECT_EQ(started.prompts.Count("MsgBox"), c.protonGone ? 1u : 0u) << c.name;
            EXPECT_EQ(started.prompts.Count("BrowseForFolder"), c.protonGone ? 1u : 0u) << c.name;
            EXPECT_EQ(started.Status(), c.protonGone ? "Current Language : Language not found"
                                                     : "Current Language : French")
                << c.name;
            EXPECT_EQ(started.Remembered(), std::nullopt) << c.name;
        } else {
            EXPECT_EQ(started.Status(), "Current Language : German") << c.name;
            if (!c.installs.given) {
                EXPECT_EQ(started.Remembered(), started.Bin(c.writtenTo)) << c.name;
            }
        }
    }
}

// The installs come with the search's answer when the window started before it.
TEST(Form1ContextMenu, FilledWhenTheSearchAnswers) {
    StartedBeforeTheSearch started;
    EXPECT_EQ(started.form.ContextMenu().actions().size(), 3);
    ExpectDescribes(started.form, started.Under("pf/Ostrevane/bin"), "before the answer");
    started.Answer();
    const QList<QAction*> actions = started.form.ContextMenu().actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_TRUE(actions[0]->isChecked());
    EXPECT_TRUE(actions[0]->text().startsWith("&1 Wine \u2014 "))
        << actions[0]->text().toStdString();
    ExpectDescribes(started.form, started.Under("home/.wine/drive_c/Program Files/Ostrevane/bin"),
                    "after the answer");
    unsetenv("ProgramFiles");
}

}  // namespace
