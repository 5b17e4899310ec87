#pragma once

#include <memory>
#include <string>

class QApplication;

namespace vcl::qt {

class QtFontConfigLoader;

std::string ProgramPath();
std::string ProgramName();

// The start of the toolkit, each way it can fail said in one line of ours and exit 1
// (QtStartupGuard): no display, a scale factor that leaves no usable window, a platform
// that cannot start or never answers, fonts that could not be read, a first window never
// drawn. The toolkit's warnings are kept until that window is drawn, then passed on.
namespace startup {

// Before the toolkit: what it would be given that cannot work is refused here, no session
// bus is started for the program, and what its libraries write is kept from here on.
void Prepare();
// The toolkit, made with its messages said as one line where it fails; a runtime folder
// it makes for this run alone is removed at the end.
std::unique_ptr<QApplication> MakeToolkit(int& argc, char** argv, QtFontConfigLoader& fonts);
// Fonts that show no Cyrillic letter for a reason other than their absence: a font
// configuration that could not be read, a platform with no fonts, text 0 pixels high.
void CheckFonts();
// Once the toolkit and the fonts are made: what their libraries wrote besides, as they
// wrote it.
void PassOnWhatWasWritten();
// Until the first window shown has been drawn.
void WatchFirstWindow(QApplication& app);

} // namespace startup
} // namespace vcl::qt
