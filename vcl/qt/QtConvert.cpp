#include "vcl/qt/QtConvert.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>

#include <map>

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

namespace {
// The first installed candidate, looked up once per name. Given several families, Qt asks
// fontconfig for a fallback list each time it loads a font; given one, only for a missing glyph.
const QString& FamilyFor(const std::string& name) {
    static std::map<std::string, QString> chosen;
    if (auto it = chosen.find(name); it != chosen.end())
        return it->second;
    // The old Windows face is a bitmap font where it exists at all here; its metric
    // twin comes first, then the common sans faces that carry Cyrillic.
    QStringList candidates{"Liberation Sans", "Arial", "DejaVu Sans"};
    if (name != "MS Sans Serif")
        candidates = {QString::fromStdString(name), "Liberation Sans", "DejaVu Sans"};
    // The installed families as they are: hasFamily would first have fontconfig resolve
    // each name as an alias, which costs as much as a font's whole first load.
    const QStringList installed = QFontDatabase::families();
    QString family = QStringLiteral("sans-serif");
    for (const QString& candidate : candidates)
        if (installed.contains(candidate, Qt::CaseInsensitive)) {
            family = candidate;
            break;
        }
    return chosen.emplace(name, family).first->second;
}
} // namespace

QFont ToQFont(const TFont& font) {
    QFont f;
    f.setFamily(FamilyFor(font.Name));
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

QString ToQMnemonic(const TShownCaption& caption) {
    const auto literal = [](std::string_view text) {
        return ToQString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
    };
    const std::string_view text = caption.Text;
    if (caption.AccessKey < 0)
        return literal(text);
    const auto at = static_cast<std::size_t>(caption.AccessKey);
    return literal(text.substr(0, at)) + QLatin1Char('&') + literal(text.substr(at));
}

} // namespace vcl::qt
