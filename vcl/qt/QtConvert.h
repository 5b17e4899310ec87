#pragma once

#include "vcl/Graphics.h"
#include "vcl/TFont.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QString>

#include <string_view>

namespace vcl::qt {

QString ToQString(std::string_view text);
QColor ToQColor(TColor color);
QFont ToQFont(const TFont& font);
Qt::CursorShape ToQCursor(TCursor cursor);

} // namespace vcl::qt
