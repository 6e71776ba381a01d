#include "settings/game_folder_text.h"

#include <QFile>
#include <QLineEdit>
#include <QVariant>

namespace settings {
namespace {

// The field's dynamic property that holds the bytes.
constexpr const char* kBytesProperty = "gameFolderBytes";

// What the field shows for the bytes: a byte that is not UTF-8 shows as U+FFFD.
QString ShownText(const QByteArray& bytes) {
    return QFile::decodeName(bytes);
}

}  // namespace

void SetGameFolder(QLineEdit& pathText, std::string_view binFolder) {
    const QByteArray bytes(binFolder.data(), static_cast<qsizetype>(binFolder.size()));
    pathText.setProperty(kBytesProperty, bytes);
    pathText.setText(ShownText(bytes));
}

std::string GameFolder(const QLineEdit& pathText) {
    const QVariant bytes = pathText.property(kBytesProperty);
    if (bytes.isValid() && ShownText(bytes.toByteArray()) == pathText.text()) {
        return bytes.toByteArray().toStdString();
    }
    return QFile::encodeName(pathText.text()).toStdString();
}

}  // namespace settings
