#include "widgets/linux/path_field.h"

#include <QFile>

namespace widgets {

std::string PathField::Text() const {
    // A byte that is not UTF-8 shows as U+FFFD.
    if (QFile::decodeName(bytes_) == text()) {
        return bytes_.toStdString();
    }
    return QFile::encodeName(text()).toStdString();
}

void PathField::SetText(std::string_view text) {
    bytes_ = QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    setText(QFile::decodeName(bytes_));
}

}  // namespace widgets
