#include "app/app_identity.h"

#include <QDirIterator>

namespace app_identity {

QIcon ApplicationIcon() {
    // Every size the icon script drew, each on its own pixel grid; the icon picks the one
    // that fits.
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons/hicolor"),
                       {QStringLiteral("%1.png").arg(QLatin1String(kApplicationId))}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (sizes.hasNext()) {
        icon.addFile(sizes.next());
    }
    return icon;
}

}  // namespace app_identity
