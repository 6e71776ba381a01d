#include "app/app_identity.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace app_identity {

QIcon ApplicationIcon() {
    // Every size the icon script drew, each on its own pixel grid; the icon picks the one
    // that fits. The folders are listed and the PNGs read by the toolkit's own reader, without
    // name patterns or asking every image plugin: either would load a regular-expression engine
    // or each plugin and the libraries behind it.
    const QString root = QStringLiteral(":/icons/hicolor/");
    const QString file = QStringLiteral("/apps/%1.png").arg(QLatin1String(kApplicationId));
    QIcon icon;
    for (const QString& size : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QImageReader reader(root + size + file, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    return icon;
}

}  // namespace app_identity
