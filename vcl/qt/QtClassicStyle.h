#pragma once

#include <QProxyStyle>

namespace vcl::qt {

// The classic look the designs were drawn for, with one saving: a radio button's indicator
// is drawn once for each look it can have and copied from then on. Sixteen of them, each
// a handful of antialiased paths, were a fifth of the first frame's painting.
class QtClassicStyle : public QProxyStyle {
public:
    QtClassicStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

} // namespace vcl::qt
