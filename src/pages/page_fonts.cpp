// Loading and measuring the page fonts (see page_fonts.h).
#include "pages/page_fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <cmath>
#include <mutex>

namespace {

// Debian's fonts-dejavu-core.
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
// Page_Font picks between these two families, each with its regular and bold face.
constexpr const char* kFontFiles[] = {"DejaVuSansCondensed.ttf", "DejaVuSansCondensed-Bold.ttf",
                                      "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

// Load runs once, through whichever of Page_Font and Page_Fonts_Loaded is called first; loaded and
// load_error are written only there.
std::once_flag loaded_once;
bool loaded = false;
QString load_error;

// A failed file does not end the loop, so load_error names every unreadable path, separated by
// commas.
void Load() {
  loaded = true;
  for (const char* file : kFontFiles) {
    const QString path = QString::fromLatin1(kFontFolder) + QString::fromLatin1(file);
    if (QFontDatabase::addApplicationFont(path) < 0) {
      loaded = false;
      load_error += (load_error.isEmpty() ? QString() : QStringLiteral(", ")) + path;
    }
  }
  if (!loaded) load_error = QStringLiteral("Schriftdateien nicht lesbar: ") + load_error;
}

}  // namespace

QFont Page_Font(double size, bool bold, bool condensed) {
  std::call_once(loaded_once, Load);
  QFont font(condensed ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans"));
  // Qt takes whole pixel sizes above zero: 12.6 becomes 13, and 0.3, which rounds to 0, becomes 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  font.setBold(bold);
  font.setKerning(false);
  // Without hinting, glyph widths scale with the size instead of snapping to the pixel grid of a
  // device.
  font.setHintingPreference(QFont::PreferNoHinting);
  // No ligatures: "ff" and "fl" stay two letters in the PDF's text, so that
  // a search for "Öffnung" finds it.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

double Page_Text_Width(const QFont& font, const QString& text) {
  return QFontMetricsF(font).horizontalAdvance(text);
}

bool Page_Fonts_Loaded(QString* why) {
  std::call_once(loaded_once, Load);
  // On success this clears the caller's string, since load_error is then empty.
  if (why) *why = load_error;
  return loaded;
}
