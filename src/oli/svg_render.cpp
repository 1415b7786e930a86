// Replays the records of a drawing block onto an SVG canvas.
//
// Coordinates: records hold output units (cm) with y upwards; the canvas has
// y downwards. A frame x1 x2 y1 y2 puts x1 at the left edge and y2 at the top
// edge, whichever way the axes run. Text angles (record 14) are angles on
// paper, counter-clockwise, so they become rotate(-angle) on the canvas.
#include "oli/svg_render.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

#include "platform/cp850.h"
#include "platform/oli_pictures.h"
#include "platform/text_format.h"
#include "platform/winrt.h"

namespace {

constexpr double kMargin = 0.5;           // cm around the frame
constexpr double kDefaultText = 0.3;      // text size before any record 13
constexpr double kDefaultWidth = 0.02;    // line width before any pen record
constexpr double kFontPerSize = 1.25;     // font size per unit of text size
constexpr unsigned char kCodeByte = 0xCE; // formatting code introducer
constexpr unsigned char kQuoteOpen = 0xAE, kQuoteClose = 0xAF;
constexpr unsigned char kBlank = ' ';

struct Rgb {
  int r = 0, g = 0, b = 0;
};

struct Settings {
  Rgb colour;
  Rgb fill_override;
  bool has_fill_override = false;
  double width = kDefaultWidth;
  std::vector<double> dash;
  int pattern = 0;
  double text_size = kDefaultText;
  double angle = 0.0;  // degrees, from record 14
};

// Advance widths (1/1000 of the font size) of the 256 bytes as the report
// font shows them (its metrics are those of Arial/Helvetica; signs and
// Greek letters of the report font as Oli_View_Glyph names them) and as
// DejaVu Sans, the font the SVG names first, draws those letters. A text is
// drawn at the size that gives it the report font's width, so that it fits
// the frames and gaps its writer laid out for that font.
constexpr unsigned short kReportWidth[256] = {
    278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278,
    278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278,
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584, 278,
    722, 556, 556, 556, 556, 556, 556, 500, 1000, 1000, 556, 222, 778, 222, 667, 667,
    667, 889, 1000, 556, 556, 556, 556, 556, 500, 778, 722, 611, 556, 778, 584, 556,
    556, 222, 556, 668, 556, 722, 370, 365, 611, 737, 584, 834, 834, 333, 556, 556,
    556, 708, 618, 708, 708, 667, 667, 667, 713, 708, 578, 575, 708, 556, 446, 708,
    500, 556, 708, 708, 708, 500, 576, 500, 708, 692, 708, 571, 617, 708, 708, 556,
    780, 722, 667, 440, 667, 500, 402, 278, 278, 708, 708, 708, 708, 260, 278, 708,
    578, 611, 778, 778, 556, 778, 556, 556, 667, 722, 722, 722, 713, 667, 333, 333,
    333, 584, 549, 549, 537, 556, 584, 549, 400, 333, 333, 333, 333, 333, 604, 278,
};
constexpr unsigned short kSvgFontWidth[256] = {
    318, 318, 318, 318, 318, 318, 318, 318, 318, 318, 318, 318, 318, 318, 318, 318,
    318, 318, 318, 318, 318, 318, 318, 318, 318, 318, 318, 318, 318, 318, 318, 318,
    318, 401, 460, 838, 636, 950, 780, 275, 390, 390, 500, 838, 318, 361, 318, 337,
    636, 636, 636, 636, 636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 531,
    1000, 684, 686, 698, 770, 632, 575, 775, 752, 295, 295, 656, 557, 863, 748, 787,
    603, 787, 695, 635, 611, 732, 684, 989, 685, 611, 685, 390, 337, 390, 838, 500,
    500, 613, 635, 550, 635, 615, 352, 635, 634, 278, 278, 579, 278, 974, 634, 612,
    635, 635, 411, 521, 392, 634, 592, 818, 592, 592, 525, 636, 337, 636, 838, 318,
    698, 634, 615, 613, 613, 613, 613, 550, 838, 1342, 615, 278, 787, 278, 684, 684,
    632, 982, 974, 612, 612, 612, 634, 634, 592, 787, 732, 612, 636, 787, 838, 352,
    613, 278, 612, 684, 634, 748, 471, 471, 531, 1000, 838, 969, 969, 401, 612, 612,
    612, 769, 632, 602, 602, 684, 684, 684, 660, 602, 659, 638, 602, 636, 541, 602,
    592, 634, 602, 602, 602, 592, 636, 559, 602, 602, 602, 635, 634, 602, 602, 636,
    837, 775, 632, 544, 632, 589, 602, 295, 295, 602, 602, 769, 769, 337, 295, 769,
    659, 630, 787, 787, 612, 787, 636, 635, 605, 732, 732, 732, 833, 611, 500, 500,
    361, 838, 838, 838, 636, 500, 838, 838, 500, 500, 401, 401, 401, 401, 945, 318,
};

// The report font's average letter is half its size: a style that holds n
// letters on 17 cm has the size 17 / (n · 0.5) cm.
constexpr double kAverageLetter = 0.5;
constexpr double kLineWidth = 17.0;  // cm
constexpr double kScriptScale = 0.7; // raised and lowered letters

// Widths of a text (with its codes) in units of the font size: in the report
// font and in the SVG's font.
void Text_Widths(std::string_view text, double* report, double* drawn) {
  *report = *drawn = 0.0;
  double scale = 1.0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == kCodeByte) {
      if (i + 1 >= text.size()) break;
      const char code = text[++i];
      if (code == '/' || code == '\\') scale = kScriptScale;
      if (code == 'r') scale = 1.0;
      if (code == 't') {
        *report += 2.0 * kReportWidth[kBlank] / 1000.0;
        *drawn += 2.0 * kSvgFontWidth[kBlank] / 1000.0;
      }
      if (code == '{') {
        const std::size_t end = text.find('}', i);
        i = end == std::string_view::npos ? text.size() : end;
      }
      continue;
    }
    *report += scale * kReportWidth[c] / 1000.0;
    *drawn += scale * kSvgFontWidth[c] / 1000.0;
  }
}

// The text size of a paragraph style: the report font's size in it.
double Style_Text_Size(int style) {
  return kLineWidth / (Oli_View_Style_Chars(style) * kAverageLetter) / kFontPerSize;
}

// Number formatting for the SVG: C locale, short.
std::string Num(double v) {
  if (std::fabs(v) < 5e-7) v = 0.0;
  char text[64];
  Plat_Snprintf(text, sizeof text, "%.6g", v);
  return text;
}

std::string Colour_Text(const Rgb& c) {
  char text[16];
  Plat_Snprintf(text, sizeof text, "#%02x%02x%02x", std::clamp(c.r, 0, 255),
                std::clamp(c.g, 0, 255), std::clamp(c.b, 0, 255));
  return text;
}

std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A number of a record as an int: NaN gives 0, a value beyond int's range
// its nearest end, so that a damaged list draws wrongly but safely.
int Int_Of(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

// A count of a record: as Int_Of, and none when negative.
std::size_t Count_Of(double v) { return static_cast<std::size_t>(std::max(Int_Of(v), 0)); }

// The numbers of a record line before its quoted text or picture name.
std::vector<double> Numbers(std::string_view line) {
  const std::size_t end = std::min(line.find(static_cast<char>(kQuoteOpen)), line.find('%'));
  return Oli_View_Numbers(line.substr(0, end));
}

// The text between the guillemets (code page 850 bytes).
std::string Quoted(std::string_view line) {
  const std::size_t a = line.find(static_cast<char>(kQuoteOpen));
  const std::size_t b = line.rfind(static_cast<char>(kQuoteClose));
  if (a == std::string_view::npos || b == std::string_view::npos || b <= a) return std::string();
  return std::string(line.substr(a + 1, b - a - 1));
}

// A text with formatting codes as SVG tspans (UTF-8).
std::string Text_Spans(const std::string& text) {
  bool bold = false, underline = false;
  int script = 0;  // 1 raised, 2 lowered
  std::string out, run;
  auto flush = [&]() {
    if (run.empty()) return;
    if (!bold && !underline && script == 0) {
      out += run;
    } else {
      out += "<tspan";
      if (bold) out += " font-weight=\"bold\"";
      if (underline) out += " text-decoration=\"underline\"";
      if (script == 1) out += " baseline-shift=\"super\" font-size=\"70%\"";
      if (script == 2) out += " baseline-shift=\"sub\" font-size=\"70%\"";
      out += ">" + run + "</tspan>";
    }
    run.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c != kCodeByte) {
      if (c >= 0x80)
        run += Escape(Oli_View_Glyph(c));
      else if (c >= 0x20 && c != 0x7F)
        run += Escape(std::string_view(&text[i], 1));
      continue;
    }
    if (i + 1 >= text.size()) break;
    const char code = text[++i];
    switch (code) {
      case 'r':
        flush();
        bold = underline = false;
        script = 0;
        break;
      case 'b':
      case 'H':
        flush();
        bold = true;
        break;
      case 'u':
        flush();
        underline = true;
        break;
      case '/':
        flush();
        script = 1;
        break;
      case '\\':
        flush();
        script = 2;
        break;
      case 't': run += "  "; break;
      case '{': {
        const std::size_t end = text.find('}', i);
        i = end == std::string::npos ? text.size() : end;
        break;
      }
      default: break;
    }
  }
  flush();
  return out;
}

class Canvas {
 public:
  Canvas(bool has_frame, const double frame[4], const std::vector<std::string>& records) {
    if (has_frame) {
      x1_ = frame[0];
      x2_ = frame[1];
      y1_ = frame[2];
      y2_ = frame[3];
    } else {
      Bounds_Of(records);
    }
    sx_ = x2_ >= x1_ ? 1.0 : -1.0;
    sy_ = y2_ >= y1_ ? 1.0 : -1.0;
    width_ = std::fabs(x2_ - x1_);
    height_ = std::fabs(y2_ - y1_);
  }

  std::string Run(const std::vector<std::string>& records) {
    for (const std::string& r : records) Record(r);
    // The canvas: the frame, widened to what was drawn outside it, and a margin.
    const double left = std::min(0.0, content_[0]) - kMargin;
    const double top = std::min(0.0, content_[1]) - kMargin;
    const double w = std::max(width_, content_[2]) + kMargin - left;
    const double h = std::max(height_, content_[3]) + kMargin - top;
    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << Num(w)
        << "cm\" height=\"" << Num(h) << "cm\" viewBox=\"" << Num(left) << ' ' << Num(top)
        << ' ' << Num(w) << ' ' << Num(h) << "\">\n";
    if (!defs_.empty()) svg << "<defs>\n" << defs_ << "</defs>\n";
    svg << "<rect x=\"" << Num(left) << "\" y=\"" << Num(top) << "\" width=\"" << Num(w)
        << "\" height=\"" << Num(h) << "\" fill=\"#ffffff\"/>\n";
    svg << "<g font-family=\"DejaVu Sans, Arial, sans-serif\" stroke-linecap=\"round\" "
           "stroke-linejoin=\"round\">\n"
        << body_ << "</g>\n</svg>\n";
    return svg.str();
  }

 private:
  double X(double x) const { return (x + offset_x_ - x1_) * sx_; }
  double Y(double y) const { return (y2_ - y - offset_y_) * sy_; }

  // Grows the drawn part by a canvas point.
  void Cover(double px, double py) {
    if (!std::isfinite(px) || !std::isfinite(py)) return;
    content_[0] = std::min(content_[0], px);
    content_[1] = std::min(content_[1], py);
    content_[2] = std::max(content_[2], px);
    content_[3] = std::max(content_[3], py);
  }

  void Bounds_Of(const std::vector<std::string>& records) {
    double xmin = 1e100, xmax = -1e100, ymin = 1e100, ymax = -1e100;
    auto add = [&](double x, double y) {
      xmin = std::min(xmin, x);
      xmax = std::max(xmax, x);
      ymin = std::min(ymin, y);
      ymax = std::max(ymax, y);
    };
    for (const std::string& r : records) {
      std::vector<double> v = Numbers(r);
      if (v.empty()) continue;
      const int code = Int_Of(v[0]);
      std::size_t first = 1, count = 0;
      if (code == 1 || code == 24) count = 2;
      if (code == 2 || code == 3 || code == 9 || code == 10) count = 1;
      if (code == 18) count = v.size() > 1 ? Count_Of(v[1]) : 0, first = 2;
      for (std::size_t k = 0; k < count && first + 2 * k + 1 < v.size(); ++k)
        add(v[first + 2 * k], v[first + 2 * k + 1]);
    }
    if (xmin > xmax) xmin = xmax = ymin = ymax = 0.0;
    x1_ = xmin;
    x2_ = xmax;
    y1_ = ymin;
    y2_ = ymax;
  }

  std::string Stroke() const {
    std::string s = " stroke=\"" + Colour_Text(now_.colour) + "\" stroke-width=\"" +
                    Num(std::max(now_.width, 0.004)) + "\"";
    if (!now_.dash.empty()) {
      s += " stroke-dasharray=\"";
      for (std::size_t k = 0; k < now_.dash.size(); ++k) {
        if (k) s += ' ';
        s += Num(std::max(now_.dash[k], 0.005));
      }
      s += "\"";
    }
    return s;
  }

  // The fill of areas in the current pattern and colour.
  std::string Fill() {
    const Rgb c = now_.has_fill_override ? now_.fill_override : now_.colour;
    const int p = now_.pattern;
    if (p <= 0) return "#ffffff";
    if (p == 55 || p == 64 || now_.has_fill_override) return Colour_Text(c);
    char id[64];
    Plat_Snprintf(id, sizeof id, "p%d_%02x%02x%02x", p, c.r & 255, c.g & 255, c.b & 255);
    if (!patterns_[id]) {
      patterns_[id] = true;
      defs_ += Pattern_Def(id, p, c);
    }
    return std::string("url(#") + id + ")";
  }

  static std::string Pattern_Def(const char* id, int p, const Rgb& c) {
    std::ostringstream d;
    const std::string colour = Colour_Text(c);
    if (p <= 10) {
      d << "<pattern id=\"" << id << "\" patternUnits=\"userSpaceOnUse\" width=\"1\" height=\"1\">"
        << "<rect width=\"1\" height=\"1\" fill=\"" << colour << "\" fill-opacity=\""
        << Num(0.08 * p) << "\"/></pattern>\n";
      return d.str();
    }
    const int k = p - 11;
    static const int kAngles[4] = {45, -45, 0, 90};
    const double spacing = 0.1 + 0.08 * ((k / 4) % 3);
    const bool cross = (k / 12) % 2 == 1;
    d << "<pattern id=\"" << id << "\" patternUnits=\"userSpaceOnUse\" width=\"" << Num(spacing)
      << "\" height=\"" << Num(spacing) << "\" patternTransform=\"rotate(" << kAngles[k % 4]
      << ")\"><rect width=\"" << Num(spacing) << "\" height=\"" << Num(spacing)
      << "\" fill=\"#ffffff\"/><line x1=\"0\" y1=\"0\" x2=\"" << Num(spacing)
      << "\" y2=\"0\" stroke=\"" << colour << "\" stroke-width=\"0.012\"/>";
    if (cross)
      d << "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"" << Num(spacing) << "\" stroke=\"" << colour
        << "\" stroke-width=\"0.012\"/>";
    d << "</pattern>\n";
    return d.str();
  }

  void Line(double ax, double ay, double bx, double by) {
    Cover(X(ax), Y(ay));
    Cover(X(bx), Y(by));
    body_ += "<line x1=\"" + Num(X(ax)) + "\" y1=\"" + Num(Y(ay)) + "\" x2=\"" + Num(X(bx)) +
             "\" y2=\"" + Num(Y(by)) + "\"" + Stroke() + "/>\n";
  }

  void Polygon(const std::vector<double>& v, std::size_t first, std::size_t n) {
    std::string points;
    for (std::size_t k = 0; k < n && first + 2 * k + 1 < v.size(); ++k) {
      const double px = X(v[first + 2 * k]), py = Y(v[first + 2 * k + 1]);
      Cover(px, py);
      if (k) points += ' ';
      points += Num(px) + "," + Num(py);
    }
    body_ += "<polygon points=\"" + points + "\" fill=\"" + Fill() + "\" stroke=\"none\"/>\n";
  }

  // v: 0 top, 4 middle, other bottom; h: 3 start, 4 centre, 1 end.
  void Text(double x, double y, const std::string& text, int v, int h, double angle) {
    const std::string spans = Text_Spans(text);
    if (spans.empty()) return;
    // The room the report font gives the text, and the size at which the
    // SVG's font takes the same room.
    const double em = now_.text_size * kFontPerSize;
    double report = 0.0, drawn = 0.0;
    Text_Widths(text, &report, &drawn);
    const double length = em * report;
    const double size = drawn > 0.0 ? length / drawn : em;
    const char* anchor = h == 4 ? "middle" : (h == 1 ? "end" : "start");
    const double dy = v == 0 ? 0.75 * size : (v == 4 ? 0.35 * size : 0.0);
    const double px = X(x), py = Y(y);
    if (std::fabs(angle) > 1e-9) {
      Cover(px - length, py - length);
      Cover(px + length, py + length);
    } else {
      const double from = h == 4 ? px - length / 2 : (h == 1 ? px - length : px);
      Cover(from, py + dy - size);
      Cover(from + length, py + dy + 0.25 * size);
    }
    body_ += "<text x=\"" + Num(px) + "\" y=\"" + Num(py) + "\" dy=\"" + Num(dy) +
             "\" font-size=\"" + Num(size) + "\" text-anchor=\"" + anchor + "\" fill=\"" +
             Colour_Text(now_.colour) + "\"";
    if (std::fabs(angle) > 1e-9)
      body_ += " transform=\"rotate(" + Num(-angle) + " " + Num(px) + " " + Num(py) + ")\"";
    body_ += ">" + spans + "</text>\n";
  }

  void Aligned(const std::vector<double>& v, std::string_view line, bool rotated) {
    if (v.size() < 6) return;
    int code = std::clamp(Int_Of(v[5]), 0, 1023);  // the alignment codes lie far below
    double angle = rotated ? now_.angle : 0.0;
    if (!rotated && code >= 256) {
      code -= 256;
      angle = 90.0;
    }
    const int rest = code - 192;
    const int vv = rest & 8 ? 0 : (rest & 16 ? 4 : 2);
    const int hh = rest & 4 ? 1 : (rest & 2 ? 4 : 3);
    Text(v[1], v[2], Quoted(line), vv, hh, angle);
  }

  // A picture of the host's picture folder: its records drawn with its top
  // left corner at the record's point, at its own size. A missing picture
  // is named on standard error by the loader and leaves no mark.
  void Picture(const std::vector<double>& v, std::string_view line) {
    if (v.size() < 3 || in_picture_) return;
    Oli_Picture picture;
    if (!Oli_Picture_Load(line, &picture)) return;
    const Settings outer = now_;
    const std::vector<Settings> outer_saved = std::move(saved_);
    const std::size_t outer_colours = colours_.size();
    saved_.clear();
    now_ = Settings();
    const double ox = offset_x_, oy = offset_y_;
    offset_x_ += v[1];
    offset_y_ += v[2] - picture.height;
    in_picture_ = true;
    for (const std::string& r : picture.records) Record(r);
    in_picture_ = false;
    offset_x_ = ox;
    offset_y_ = oy;
    now_ = outer;
    saved_ = outer_saved;
    colours_.resize(std::min(colours_.size(), outer_colours));
  }

  void Record(const std::string& raw) {
    const std::string_view line = Trim(raw);
    if (line.empty() || line.substr(0, 4) == "@OLI") return;
    const std::vector<double> v = Numbers(line);
    if (v.empty()) return;
    const int code = Int_Of(v[0]);
    switch (code) {
      case 1:
        if (v.size() >= 5) Line(v[1], v[2], v[3], v[4]);
        break;
      case 2:
        if (v.size() >= 3) Text(v[1], v[2], Quoted(line), 2, 3, 0.0);
        break;
      case 3:
        if (v.size() >= 3) Text(v[1], v[2], Quoted(line), 2, 3, now_.angle);
        break;
      case 4:
        if (v.size() >= 2) {
          static const double kPens[5] = {0.01, 0.015, 0.025, 0.035, 0.05};
          const int pen = Int_Of(v[1]);
          now_.width = pen >= 0 && pen < 5 ? kPens[pen] : 0.05;
        }
        break;
      case 6:
        if (v.size() >= 2) now_.width = v[1] > 0.0 ? v[1] : 0.005;
        break;
      case 9: Aligned(v, line, false); break;
      case 10: Aligned(v, line, true); break;
      case 7:  // paragraph style of the texts that follow: the report font's size in it
        if (v.size() >= 2) now_.text_size = Style_Text_Size(Int_Of(v[1]));
        break;
      case 13:
        if (v.size() >= 2 && v[1] > 0.0) now_.text_size = v[1];
        break;
      case 14:
        if (v.size() >= 2) now_.angle = v[1];
        break;
      case 18:
        if (v.size() >= 2 && v[1] > 0) Polygon(v, 2, Count_Of(v[1]));
        break;
      case 20:
        if (v.size() >= 2) now_.pattern = Int_Of(v[1]);
        break;
      case 24:
        if (v.size() >= 5) {
          std::vector<double> r = {0, v[1], v[2], v[3], v[2], v[3], v[4], v[1], v[4]};
          Polygon(r, 1, 4);
        }
        break;
      case 27: Picture(v, line); break;
      case 30: saved_.push_back(now_); break;
      case 31:
        if (!saved_.empty()) {
          now_ = saved_.back();
          saved_.pop_back();
        }
        break;
      case 38: {
        now_.dash.clear();
        const int count = v.size() >= 2 ? Int_Of(v[1]) : 0;
        for (int k = 0; k < count && 2 + static_cast<std::size_t>(k) < v.size(); ++k)
          now_.dash.push_back(v[2 + k]);
        break;
      }
      case 50:
        if (v.size() >= 4) now_.colour = {Int_Of(v[1]), Int_Of(v[2]),
                                          Int_Of(v[3])};
        break;
      case 52: colours_.push_back(now_.colour); break;
      case 53:
        if (!colours_.empty()) {
          now_.colour = colours_.back();
          colours_.pop_back();
        }
        break;
      case 61: now_.has_fill_override = false; break;
      case 62:
        if (v.size() >= 2) {
          const int c = Int_Of(v[1]);
          now_.fill_override = {c & 255, (c >> 8) & 255, (c >> 16) & 255};
          now_.has_fill_override = true;
        }
        break;
      case 60: now_.has_fill_override = false; break;
      default: break;  // style and value records without a picture of their own
    }
  }

  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0, sx_ = 1, sy_ = 1, width_ = 0, height_ = 0;
  // A picture's records are drawn moved by its place; pictures do not nest.
  double offset_x_ = 0.0, offset_y_ = 0.0;
  bool in_picture_ = false;
  double content_[4] = {0.0, 0.0, 0.0, 0.0};  // left, top, right, bottom on the canvas
  Settings now_;
  std::vector<Settings> saved_;
  std::vector<Rgb> colours_;
  std::map<std::string, bool> patterns_;
  std::string defs_, body_;
};

}  // namespace

std::string Oli_Svg_Render(const std::vector<std::string>& records, bool has_frame,
                           const double frame[4]) {
  Canvas canvas(has_frame && frame, frame, records);
  return canvas.Run(records);
}

double Oli_Svg_Text_Length(std::string_view text, int style) {
  double report = 0.0, drawn = 0.0;
  Text_Widths(text, &report, &drawn);
  return Style_Text_Size(style) * kFontPerSize * report;
}

std::string Oli_Svg_Render_Block(const Oli_View_Block& block) {
  return Oli_Svg_Render(block.lines, block.has_frame, block.frame);
}

int Oli_Svg_Write_File(const Oli_View_Block& block, const char* path, const char* fresh_for) {
  if (!path) return 1;
  const std::string svg = Oli_Svg_Render_Block(block);
  FILE* const out = Plat_Open_Whole_File(path, "wb", fresh_for);
  if (!out) return 1;
  return Plat_Close_Whole_File(out, std::fwrite(svg.data(), 1, svg.size(), out) == svg.size());
}

std::string Oli_Svg_File_Name(const std::string& base, int number) {
  char suffix[32];
  Plat_Snprintf(suffix, sizeof suffix, "_zeichnung_%03d.svg", number);
  return base + suffix;
}

std::string Oli_Svg_Base_Of(const std::string& list_path) {
  const std::size_t slash = list_path.find_last_of("/\\");
  const std::size_t dot = list_path.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
    return list_path.substr(0, dot);
  return list_path;
}

std::string Oli_Svg_Drawings_Name(const std::string& base) { return base + "_zeichnung.svg"; }

std::string Oli_Svg_Graphic_Renderer(const Oli_View_Block& block, int number, void* data) {
  Oli_Svg_Output* output = static_cast<Oli_Svg_Output*>(data);
  if (block.kind != Oli_View_Kind::Graphic || !output)
    return Oli_View_Graphic_Placeholder(block, number, nullptr);
  const std::string path = Oli_Svg_File_Name(output->base, number);
  // An earlier version wrote the drawing through the fresh names of this
  // file: what a view of it killed here left goes once its writer is gone.
  Plat_Remove_Dead_Temporaries({path});
  // A formula set as a picture reads as its text.
  std::string text;
  if (Oli_View_Picture_Text(block, &text)) return text;
  const std::size_t slash = path.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  char size[64] = "";
  if (block.has_frame)
    Plat_Snprintf(size, sizeof size, " %.1f x %.1f cm", std::fabs(block.frame[1] - block.frame[0]),
                  std::fabs(block.frame[3] - block.frame[2]));
  if (Oli_Svg_Write_File(block, path.c_str(), Oli_Svg_Drawings_Name(output->base).c_str()) != 0)
    return std::string("[Zeichnung") + size + ": " + name + " nicht geschrieben]\n";
  output->written.push_back(path);
  return std::string("[Zeichnung") + size + ": " + name + "]\n";
}

namespace {

// The files of the list that the reader's default renderer draws for.
Oli_Svg_Output installed_output;

}  // namespace

void Oli_Svg_Install_For_List(const char* list_path) {
  if (!list_path) {
    Oli_View_Set_Graphic_Renderer(nullptr, nullptr);
    return;
  }
  installed_output.base = Oli_Svg_Base_Of(list_path);
  installed_output.written.clear();
  Oli_View_Set_Graphic_Renderer(Oli_Svg_Graphic_Renderer, &installed_output);
}
