#include "vcl/qt/QtClassicStyle.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>

namespace vcl::qt {

QtClassicStyle::QtClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

void QtClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    // Only where the copy is the same picture: drawn over the window's own face colour, which
    // is what lies under an indicator, at the device's own scale.
    const bool copy = element == PE_IndicatorRadioButton && option && painter->device() &&
                      painter->device()->devicePixelRatio() == 1 &&
                      painter->transform().type() <= QTransform::TxTranslate &&
                      !option->rect.isEmpty();
    if (!copy) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Each widget has a palette of its own: the colours are the key, not the palette.
    QString key = QStringLiteral("vcl_radio_%1_%2x%3")
                      .arg(static_cast<uint>(option->state))
                      .arg(option->rect.width())
                      .arg(option->rect.height());
    for (QPalette::ColorRole role :
         {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::Light, QPalette::Midlight,
          QPalette::Dark, QPalette::Mid, QPalette::Shadow, QPalette::Text, QPalette::WindowText,
          QPalette::ButtonText})
        key += QLatin1Char('_') + QString::number(option->palette.color(role).rgba(), 16);
    const QColor face = option->palette.color(QPalette::Window);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(option->rect.size());
        // Short of memory the copy may not come to be: then the indicator is drawn where it
        // stands, and no blank copy is kept for the rest of the run.
        if (picture.isNull() || !picture.paintEngine()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        picture.fill(face);
        QPainter p(&picture);
        QStyleOption at = *option;
        at.rect.moveTo(0, 0);
        QProxyStyle::drawPrimitive(element, &at, &p, widget);
        p.end();
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(option->rect.topLeft(), picture);
}

} // namespace vcl::qt
