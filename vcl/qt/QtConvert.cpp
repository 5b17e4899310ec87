#include "vcl/qt/QtConvert.h"

#include <QApplication>
#include <QPalette>

namespace vcl::qt {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor ToQColor(TColor color) {
    if (IsSystemColor(color)) {
        const QPalette palette = QApplication::palette();
        switch (color) {
        case clWindowText:
            return palette.color(QPalette::WindowText);
        case clInfoBk:
            return palette.color(QPalette::ToolTipBase);
        case clBtnFace:
        default:
            return palette.color(QPalette::Button);
        }
    }
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

QFont ToQFont(const TFont& font) {
    QFont f;
    // The old Windows face is a bitmap font where it exists at all here; its metric
    // twin comes first, then the common sans faces that carry Cyrillic.
    if (font.Name == "MS Sans Serif")
        f.setFamilies({"Liberation Sans", "Arial", "DejaVu Sans", "sans-serif"});
    else
        f.setFamilies({QString::fromStdString(font.Name), "Liberation Sans", "DejaVu Sans",
                       "sans-serif"});
    f.setPointSizeF(font.PointSize());
    f.setBold(font.Style.Contains(TFontStyle::fsBold));
    f.setItalic(font.Style.Contains(TFontStyle::fsItalic));
    f.setUnderline(font.Style.Contains(TFontStyle::fsUnderline));
    f.setStrikeOut(font.Style.Contains(TFontStyle::fsStrikeOut));
    return f;
}

Qt::CursorShape ToQCursor(TCursor cursor) {
    return cursor == crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

} // namespace vcl::qt
