#include "app/linux/app_identity.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <iterator>
#include <map>

namespace app_identity {
namespace {

// The icon's PNGs compiled into the executable, read when a size is asked for and not kept: the
// window system copies the icon when it is set, so holding every size decoded (the largest alone
// is 256 KiB) would only cost the process memory for as long as it runs (the figure is in
// app/linux/process_tuning.h).
class ResourceIconEngine : public QIconEngine {
public:
    // Every size the icon script drew, each on its own pixel grid, in folders named "NxN".
    ResourceIconEngine() {
        const QString root = QStringLiteral(":/icons/hicolor/");
        const QString file = QStringLiteral("/apps/%1.png").arg(QLatin1String(kApplicationId));
        for (const QString& folder : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const int side = folder.section(QLatin1Char('x'), 0, 0).toInt();
            if (side > 0 && QFile::exists(root + folder + file)) {
                files_.emplace(side, root + folder + file);
            }
        }
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        if (files_.empty() || size.isEmpty()) {
            return {};
        }
        QImage image(Nearest(size)->second);
        if (image.isNull()) {
            return {};
        }
        if (const QSize shown = Shown(image.size(), size); shown != image.size()) {
            image = image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        QPixmap pixmap = QPixmap::fromImage(std::move(image));
        if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QStyleOption option;
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        return pixmap;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        if (files_.empty() || size.isEmpty()) {
            return {};
        }
        const int side = Nearest(size)->first;
        return Shown(QSize(side, side), size);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const auto& [side, file] : files_) {
            sizes.append(QSize(side, side));
        }
        return sizes;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QIconEngine* clone() const override { return new ResourceIconEngine(*this); }

    QString key() const override { return QStringLiteral("ResourceIconEngine"); }

private:
    // A drawn size as it is given for a request: as drawn when it fits, else scaled down to fit.
    static QSize Shown(const QSize& drawn, const QSize& asked) {
        const bool fits = drawn.width() <= asked.width() && drawn.height() <= asked.height();
        return fits ? drawn : drawn.scaled(asked, Qt::KeepAspectRatio);
    }

    // The smallest drawn size that covers the request, else the largest: scaling down keeps the
    // detail that scaling up would have to invent.
    std::map<int, QString>::const_iterator Nearest(const QSize& size) const {
        const auto covering = files_.lower_bound(std::max(size.width(), size.height()));
        return covering != files_.end() ? covering : std::prev(files_.end());
    }

    std::map<int, QString> files_;
};

}  // namespace

QIcon ApplicationIcon() {
    // QIcon takes ownership of the engine.
    return QIcon(new ResourceIconEngine);
}

}  // namespace app_identity
