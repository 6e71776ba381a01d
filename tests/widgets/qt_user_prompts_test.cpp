// The real boxes and folder picker the user sees, driven while they are open.
#include "widgets/linux/qt_user_prompts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <functional>

#include "tests/support/temp_dir.h"

namespace {

// Runs inspect on the modal dialog once it is open (the prompt's own event loop runs meanwhile).
void WhenModalOpens(std::function<void(QWidget&)> inspect) {
    // On the heap because this function returns before the prompt opens. Call it before the
    // prompt, which blocks until inspect has closed the dialog; whatever inspect captures by
    // reference must live until then.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, inspect] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before inspect runs, since inspect can set off event handling in which
            // another tick would inspect the dialog a second time. deleteLater leaves the timer
            // alive until its own handler has returned.
            poll->stop();
            poll->deleteLater();
            inspect(*modal);
        }
    });
    poll->start(10);
}

// The values are copied out while the box is open and compared once MsgBox has returned. The click
// on OK is what lets it return, so it comes last in the handler.
TEST(QtUserPrompts, MessageBoxesHaveTheirIconAndOneOkButton) {
    const struct {
        int style;
        QMessageBox::Icon icon;
    } cases[] = {{48, QMessageBox::Warning}, {64, QMessageBox::Information}};
    for (const auto& c : cases) {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString text, title;
        int buttons = 0;
        WhenModalOpens([&](QWidget& modal) {
            auto& box = dynamic_cast<QMessageBox&>(modal);
            icon = box.icon();
            text = box.text();
            title = box.windowTitle();
            buttons = static_cast<int>(box.buttons().size());
            box.button(QMessageBox::Ok)->click();
        });
        widgets::QtUserPrompts().MsgBox("Sucess!", "Sucess!!!", c.style);
        EXPECT_EQ(icon, c.icon) << c.style;
        EXPECT_EQ(text, "Sucess!");
        EXPECT_EQ(title, "Sucess!!!");
        EXPECT_EQ(buttons, 1);
    }
}

// The picker shows the prompt, offers folders only, says "OK", and gives the chosen folder's
// full path, or nothing when cancelled.
TEST(QtUserPrompts, FolderPickerGivesTheChosenFolderOrNothing) {
    testing_support::TempDir root;
    const std::string folder = (root.Path() / "Ostrevane").string();
    // Written for the sake of the folders above it: the picker is asked to select Ostrevane, which
    // has to exist.
    root.Write("Ostrevane/bin/OV3Init.ini", "");
    for (const bool accept : {true, false}) {
        QString prompt, acceptText;
        bool foldersOnly = false;
        WhenModalOpens([&](QWidget& modal) {
            // Looks at direct children only, because the file dialog inside the modal has labels
            // of its own that a deeper search could find instead.
            prompt = modal.findChild<QLabel*>("", Qt::FindDirectChildrenOnly)->text();
            auto* picker = modal.findChild<QFileDialog*>();
            foldersOnly = picker->fileMode() == QFileDialog::Directory &&
                          picker->testOption(QFileDialog::ShowDirsOnly);
            auto* buttons = picker->findChild<QDialogButtonBox*>();
            // Without an Open button the first one is read, so the test depends on the text shown
            // and not on which standard button carries it.
            acceptText = buttons->button(QDialogButtonBox::Open) != nullptr
                             ? buttons->button(QDialogButtonBox::Open)->text()
                             : buttons->buttons().constFirst()->text();
            if (accept) {
                picker->selectFile(QString::fromStdString(folder));
                // QFileDialog declares accept() protected, but it is a slot and can be invoked by
                // name.
                QMetaObject::invokeMethod(picker, "accept");
            } else {
                QMetaObject::invokeMethod(picker, "reject");
            }
        });
        const auto chosen = widgets::QtUserPrompts().BrowseForFolder("Pick the game folder.");
        EXPECT_EQ(prompt, "Pick the game folder.");
        EXPECT_TRUE(foldersOnly);
        EXPECT_EQ(acceptText, "OK");
        EXPECT_EQ(chosen, accept ? std::optional(folder) : std::nullopt);
    }
}

// Games under Wine sit below dot folders: the picker opens where it is told (the home folder
// when told nothing, never the working folder), shows hidden folders, offers the folders found
// in its side panel, and takes a typed ~/ for the home folder.
TEST(QtUserPrompts, FolderPickerPlaces) {
    testing_support::TempDir root;
    root.Write(".wine/drive_c/Program Files/Ostrevane/bin/OV3Init.ini", "");
    const std::string prefix = (root.Path() / ".wine").string();
    const std::string game = prefix + "/drive_c/Program Files/Ostrevane";
    const QString home = QDir::homePath();
    // The ~/typed entered below has to exist, as a folder picker accepts no missing folder.
    std::filesystem::create_directories(home.toStdString() + "/typed");
    // Qt names files with UTF-8 text: it lists no folder whose name is not UTF-8, nor can open it.
    const std::string unnamed = (root.Path() /
                                 "pr\xE9"
                                 "fix")
                                    .string();
    // Made on disk, so that its absence from the side panel comes from its name and not from a
    // missing folder.
    std::filesystem::create_directories(unnamed);
    const struct {
        const char* name;
        // Gives the start folder and then the shortcuts. It is left empty in the "told nothing"
        // case, which must open at the home folder.
        std::function<win32::FolderPickerPlaces()> places;
        QString start;
        QList<QUrl> shortcuts;
    } cases[] = {
        {"told",
         [&] {
             return win32::FolderPickerPlaces{prefix, {game, prefix}};
         },
         QString::fromStdString(prefix),
         {QUrl::fromLocalFile(QString::fromStdString(game)),
          QUrl::fromLocalFile(QString::fromStdString(prefix))}},
        {"told nothing", {}, home, {}},
        {"told folders Qt cannot name",
         [&] {
             // The start can't be named, so the picker opens at home. Of the two shortcuts only
             // the unnameable one is dropped; prefix must still be offered.
             return win32::FolderPickerPlaces{unnamed, {unnamed, prefix}};
         },
         home,
         {QUrl::fromLocalFile(QString::fromStdString(prefix))}},
    };
    for (const auto& c : cases) {
        QString start;
        bool hidden = false;
        QList<QUrl> sidebar;
        WhenModalOpens([&](QWidget& modal) {
            auto* picker = modal.findChild<QFileDialog*>();
            start = picker->directory().absolutePath();
            hidden = picker->filter().testFlag(QDir::Hidden);
            sidebar = picker->sidebarUrls();
            // Finds the name field by the object name it has in Qt's own file dialog, so the
            // picker must not be a native one. The tilde is left for the picker to expand.
            picker->findChild<QLineEdit*>("fileNameEdit")->setText("~/typed");
            QMetaObject::invokeMethod(picker, "accept");
        });
        const auto chosen = widgets::QtUserPrompts(c.places).BrowseForFolder("Pick.");
        EXPECT_EQ(start, c.start) << c.name;
        // Needs the tests to run from a folder other than home, or a picker that rightly opens at
        // home would fail here.
        EXPECT_NE(start, QDir::currentPath()) << c.name;
        EXPECT_TRUE(hidden) << c.name;
        // The panel may hold other entries, such as home, so each shortcut is looked for by itself
        // and the lists are not compared.
        for (const QUrl& shortcut : c.shortcuts) {
            EXPECT_TRUE(sidebar.contains(shortcut))
                << c.name << " " << shortcut.toString().toStdString();
        }
        EXPECT_TRUE(sidebar.contains(QUrl::fromLocalFile(home))) << c.name;
        // decodeName turns the E9 byte into U+FFFD, which gives the URL the folder would have had
        // if it had been handed to Qt all the same.
        EXPECT_FALSE(sidebar.contains(QUrl::fromLocalFile(QFile::decodeName(unnamed.c_str()))))
            << c.name;
        EXPECT_EQ(chosen, home.toStdString() + "/typed") << c.name;
    }
}

// The list shows the prompt and the choices, the first selected; OK, a double click or Return
// take the selected one, Cancel or Escape give nothing.
TEST(QtUserPrompts, ChoiceFromAList) {
    const std::vector<std::string> choices = {"Wine \u2014 ~/.wine", "Steam (Proton) \u2014 \u2026",
                                              "Choose another folder\u2026"};
    const struct {
        const char* name;
        // Acts on the open box and must close it, or ChooseFromList does not return.
        std::function<void(QDialog&, QListWidget&)> answer;
        // The index into choices, counted from 0, or nothing when the box is cancelled.
        std::optional<std::size_t> chosen;
    } cases[] = {
        {"OK on the first",
         [](QDialog& box, QListWidget&) {
             box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
         },
         0},
        {"Down and Return",
         [](QDialog&, QListWidget& list) {
             // The list opens on row 0, so one Down moves to row 1 and Return takes index 1.
             QTest::keyClick(&list, Qt::Key_Down);
             QTest::keyClick(&list, Qt::Key_Return);
         },
         1},
        {"a double click on the last",
         [](QDialog&, QListWidget& list) {
             QListWidgetItem* last = list.item(2);
             // The signal is emitted by hand in place of a double click and selects nothing
             // itself, so the item is made current first, as a real click would do.
             list.setCurrentItem(last);
             emit list.itemActivated(last);
         },
         2},
        {"Cancel",
         [](QDialog& box, QListWidget&) {
             box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
         },
         std::nullopt},
        {"Escape", [](QDialog&, QListWidget& list) { QTest::keyClick(&list, Qt::Key_Escape); },
         std::nullopt},
    };
    for (const auto& c : cases) {
        QString title, prompt;
        QStringList shown;
        int selected = -1;
        WhenModalOpens([&](QWidget& modal) {
            auto& box = dynamic_cast<QDialog&>(modal);
            title = box.windowTitle();
            prompt = box.findChild<QLabel*>()->text();
            auto* list = box.findChild<QListWidget*>();
            for (int i = 0; i < list->count(); ++i) {
                shown << list->item(i)->text();
            }
            selected = list->currentRow();
            // Comes after the readings: the answer closes the box, and a Down key would already
            // have moved the current row away from the first.
            c.answer(box, *list);
        });
        const auto chosen = widgets::QtUserPrompts().ChooseFromList("Which?", "Pick one.", choices);
        EXPECT_EQ(chosen, c.chosen) << c.name;
        EXPECT_EQ(title, "Which?");
        EXPECT_EQ(prompt, "Pick one.");
        EXPECT_EQ(shown, QStringList({QString::fromStdString(choices[0]),
                                      QString::fromStdString(choices[1]),
                                      QString::fromStdString(choices[2])}));
        EXPECT_EQ(selected, 0) << c.name;
    }
}

}  // namespace
