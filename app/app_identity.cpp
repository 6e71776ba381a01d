#include "app/app_identity.h"

#include <QDir>
#include <QImage>
#include <QPixmap>

namespace app_identity {

QIcon ApplicationIcon() {
    // Every size the icon script drew, each on its own pixel grid; the icon picks the one
    // that fits. The folders are listed and the PNGs decoded as PNGs, without name patterns or
    // format probing: either would load a regular-expression engine or every image plugin
    // before the window's first frame.
    const QString root = QStringLiteral(":/icons/hicolor/");
    const QString file = QStringLiteral("/apps/%1.png").arg(QLatin1String(kApplicationId));
    QIcon icon;
    for (const QString& size : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QImage image(root + size + file, "PNG");
        if (!image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    return icon;
}

}  // namespace app_identity
