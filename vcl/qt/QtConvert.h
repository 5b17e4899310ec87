#pragma once

#include "vcl/AccessKey.h"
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
// A caption in the form Qt's buttons and group boxes draw it: '&' before the access key,
// every literal '&' doubled.
QString ToQMnemonic(const TShownCaption& caption);

} // namespace vcl::qt
