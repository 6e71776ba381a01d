#include "widgets/linux/qt_user_prompts.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QVBoxLayout>

namespace widgets {
namespace {

QMessageBox::Icon IconOf(int style) {
    switch (style & 0xF0) {
        case 16:
            return QMessageBox::Critical;
        case 32:
            return QMessageBox::Question;
        case win32::kStyleExclamation:
            return QMessageBox::Warning;
        case win32::kStyleInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// A folder as Qt names it, or nothing when Qt cannot: its names are UTF-8 text, and a folder
// whose path is not UTF-8 is one it neither lists nor opens.
std::optional<QString> QtName(const std::string& folder) {
    const QByteArray bytes = QByteArray::fromStdString(folder);
    QString name = QFile::decodeName(bytes);
    return QFile::encodeName(name) == bytes ? std::optional(std::move(name)) : std::nullopt;
}

// Opens the picker in places' start folder (never the working folder) and adds places'
// folders to its side panel; the home folder, and no shortcut, stand for folders Qt cannot name.
void PlacePicker(QFileDialog& picker, const win32::FolderPickerPlaces& places) {
    const std::optional<QString> start = QtName(places.startFolder);
    picker.setDirectory(start && !start->isEmpty() ? *start : QDir::homePath());
    QList<QUrl> sidebar = picker.sidebarUrls();
    for (const std::string& folder : places.shortcuts) {
        const std::optional<QString> name = QtName(folder);
        if (!name) {
            continue;
        }
        const QUrl url = QUrl::fromLocalFile(*name);
        if (!sidebar.contains(url)) {
            sidebar.append(url);
        }
    }
    picker.setSidebarUrls(sidebar);
}

}  // namespace

QtUserPrompts::QtUserPrompts(std::function<win32::FolderPickerPlaces()> places)
    : places_(std::move(places)) {}

void QtUserPrompts::MsgBox(const std::string& text, const std::string& title, int style) {
    // Modal to the window that is active, as a box opened from one of its handlers.
    QMessageBox box(IconOf(style), QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::optional<std::string> QtUserPrompts::BrowseForFolder(const std::string& prompt) {
    // The picker has no owner window. Qt's own dialog is embedded under the prompt, since the
    // prompt tells the user what to pick and to click OK.
    QDialog window;
    window.setWindowTitle(QStringLiteral("Browse For Folder"));
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QString::fromStdString(prompt), &window);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    layout->addWidget(label);

    auto* picker = new QFileDialog(&window);
    picker->setWindowFlags(Qt::Widget);
    picker->setOption(QFileDialog::DontUseNativeDialog, true);
    picker->setOption(QFileDialog::ShowDirsOnly, true);
    picker->setFileMode(QFileDialog::Directory);
    // Games under Wine live below dot folders (~/.wine, ~/.local/share/Steam).
    picker->setFilter(picker->filter() | QDir::Hidden);
    PlacePicker(*picker, places_ ? places_() : win32::FolderPickerPlaces{});
    picker->setLabelText(QFileDialog::Accept, QStringLiteral("OK"));
    layout->addWidget(picker);
    QObject::connect(picker, &QFileDialog::accepted, &window, &QDialog::accept);
    QObject::connect(picker, &QFileDialog::rejected, &window, &QDialog::reject);

    if (window.exec() != QDialog::Accepted || picker->selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // The path's bytes as Qt names the folder to the file system.
    return QFile::encodeName(picker->selectedFiles().constFirst()).toStdString();
}

std::optional<std::size_t> QtUserPrompts::ChooseFromList(const std::string& title,
                                                         const std::string& prompt,
                                                         const std::vector<std::string>& choices) {
    // Modal to the active window, as the message box.
    QDialog window(QApplication::activeWindow());
    window.setWindowTitle(QString::fromStdString(title));
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QString::fromStdString(prompt), &window);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    layout->addWidget(label);

    auto* list = new QListWidget(&window);
    for (const std::string& choice : choices) {
        list->addItem(QString::fromStdString(choice));
    }
    list->setCurrentRow(0);
    label->setBuddy(list);
    list->setAccessibleName(QString::fromStdString(prompt));
    // Wide enough for a shortened path, without a scroll bar for a handful of installs.
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() + 8);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemActivated, &window, &QDialog::accept);
    list->setFocus();

    if (window.exec() != QDialog::Accepted || list->currentRow() < 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(list->currentRow());
}

}  // namespace widgets
