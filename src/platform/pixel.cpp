// Headless screen: a fixed palette and a log of the drawing calls.
#include "platform/pixel.h"

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

#include "platform/window_backend.h"

namespace {

// Holds the 256-register palette, the drawing state and a bounded log that stands in for the
// screen. A drawing call goes through Log, which stamps the record with the current foreground and
// font, stores it under the lock and hands it to the window backend if there is one. Setting a
// colour or font is not itself logged and shows only in later records. Colour lookups search
// either the working palette, which pxSCR changes, or the constant start-up table.
struct Rgb {
  int r, g, b;
};

// Registers 0 to 15 are the named colours, 16 to 231 the cube and 232 to 255 the greys. Literal
// indices such as 9 and 15 in kColourDefaults rely on this order.
constexpr std::array<Rgb, 256> Default_Palette() {
  std::array<Rgb, 256> p{};
  const Rgb named[16] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                         {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                         {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                         {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  for (int i = 0; i < 16; ++i) p[i] = named[i];
  const int level[6] = {0, 95, 135, 175, 215, 255};
  // i counts in base 6 with red as the highest digit: i = 100 gives the digits 2, 4, 4, so
  // register 116 is (135, 215, 215).
  for (int i = 0; i < 216; ++i) p[16 + i] = {level[i / 36], level[(i / 6) % 6], level[i % 6]};
  for (int i = 0; i < 24; ++i) p[232 + i] = {8 + 10 * i, 8 + 10 * i, 8 + 10 * i};
  return p;
}

constexpr std::array<Rgb, 256> kDefaultPalette = Default_Palette();

constexpr int Nearest_In(const std::array<Rgb, 256>& p, int r, int g, int b) {
  int best = 0;
  long best_d = -1;
  for (int i = 0; i < 256; ++i) {
    long dr = p[i].r - r, dg = p[i].g - g, db = p[i].b - b;
    long d = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lowest index on a tie: white is in registers 15 and 231, and
    // 15 wins. The negative start value lets register 0 always be taken first.
    if (best_d < 0 || d < best_d) {
      best_d = d;
      best = i;
    }
  }
  return best;
}

// The host's fixed colours of its dialogs.
constexpr int kDialogCI = Nearest_In(kDefaultPalette, 212, 208, 200);
constexpr int kLightCI = Nearest_In(kDefaultPalette, 255, 255, 255);
constexpr int kLineCI = Nearest_In(kDefaultPalette, 0, 0, 0);
constexpr int kButtonCI = Nearest_In(kDefaultPalette, 192, 192, 192);
constexpr int kShadowCI = Nearest_In(kDefaultPalette, 128, 128, 128);

std::array<Rgb, 256> palette = kDefaultPalette;
std::vector<Plat_Draw_Op> draw_log;
// The wait animation of the message box draws from a second thread: the log
// is kept under a lock, the drawing state it reads is atomic.
std::mutex log_mutex;
constexpr std::size_t kMaxLog = 100000;  // a long run keeps the latest calls
std::atomic<int> buffer{0};
std::atomic<int> foreground{0};
int background = 0;
std::atomic<int> palette_generation{0};
std::atomic<int> font{4096};
std::vector<int> font_stack;
int view[4] = {0, 0, 0, 0};

void Log(const char* op, int a = 0, int b = 0, int c = 0, int d = 0, const char* text = nullptr,
         int key = -1) {
  std::lock_guard<std::mutex> lock(log_mutex);
  // Dropping the older half at once means the remaining records are moved once in 50000 calls
  // instead of on every call when the log is full.
  if (draw_log.size() >= kMaxLog) draw_log.erase(draw_log.begin(), draw_log.begin() + kMaxLog / 2);
  Plat_Draw_Op o;
  o.op = op;
  o.a = a;
  o.b = b;
  o.c = c;
  o.d = d;
  if (text) o.text = text;
  o.colour = foreground;
  o.font = font;
  o.key = key;
  draw_log.push_back(o);
  // The backend draws while log_mutex is still held, so its draw must not make a logged call or
  // clear the log: the mutex is not recursive.
  if (const Plat_Window_Backend* w = Plat_Window()) w->draw(o);
}

int Clamp_Index(int i) { return i < 0 ? 0 : (i > 255 ? 255 : i); }

}  // namespace

int NPIXEL_X = 1280;
int NPIXEL_Y = 1024;

namespace {
// The colour variables and their initial values, in one order.
enum Colour_Variable {
  // kColourVariables stays last because it is the count that sizes both tables below.
  kBlack, kWhite, kRed, kGreen, kBlue, kYellow, kLGrey, kMGrey, kDGrey,
  kButton, kMenue, kMenueShad, kMenueLin, kMenueSun, kEditBg, kColourVariables
};
// Plain numbers are registers of the start-up palette, for example 9 for (255, 0, 0). The dark
// grey (64, 64, 64) resolves to register 238, which holds (68, 68, 68).
constexpr int kColourDefaults[kColourVariables] = {
    0, 15, 9, 10, 12, 11, 7, 8, Nearest_In(kDefaultPalette, 64, 64, 64),
    kButtonCI, kDialogCI, kShadowCI, kLineCI, kLightCI, 15};
}  // namespace

// These start values are compile-time constants, so static initialisers in other files already see
// them.
int BLACK_CI = kColourDefaults[kBlack], WHITE_CI = kColourDefaults[kWhite],
    RED_CI = kColourDefaults[kRed], GREEN_CI = kColourDefaults[kGreen],
    BLUE_CI = kColourDefaults[kBlue], YELLOW_CI = kColourDefaults[kYellow];
int LGREY_CI = kColourDefaults[kLGrey], MGREY_CI = kColourDefaults[kMGrey],
    DGREY_CI = kColourDefaults[kDGrey];
int BUTTON_CI = kColourDefaults[kButton], MENUE_CI = kColourDefaults[kMenue],
    MENUE_SHAD_CI = kColourDefaults[kMenueShad], MENUE_LIN_CI = kColourDefaults[kMenueLin],
    MENUE_SUN_CI = kColourDefaults[kMenueSun], EDIT_BG_CI = kColourDefaults[kEditBg];

namespace {
// The order must be that of Colour_Variable, since Plat_Reset_Screen writes default i through
// pointer i. An entry left out at the end would be null and be written through there.
int* const kColourVariablePointers[kColourVariables] = {
    &BLACK_CI,  &WHITE_CI, &RED_CI,        &GREEN_CI,     &BLUE_CI,      &YELLOW_CI,
    &LGREY_CI,  &MGREY_CI, &DGREY_CI,      &BUTTON_CI,    &MENUE_CI,     &MENUE_SHAD_CI,
    &MENUE_LIN_CI, &MENUE_SUN_CI, &EDIT_BG_CI};
}  // namespace

// Searches the working palette, so the same colour can give another register after pxSCR.
int Nearest_RGB_Color(int red, int green, int blue) { return Nearest_In(palette, red, green, blue); }

// Replaces the three values in place, and all three pointers must be set. (250, 10, 5) becomes
// (255, 0, 0).
void Plat_Nearest_Default_Colour(int* red, int* green, int* blue) {
  const int i = Nearest_In(kDefaultPalette, *red, *green, *blue);
  const Rgb& c = kDefaultPalette[static_cast<std::size_t>(i)];
  *red = c.r;
  *green = c.g;
  *blue = c.b;
}

int Nearest_Color_Index(int red, int green, int blue) {
  return Nearest_In(palette, red, green, blue);
}

// The host colours are indices fixed against the start-up palette, while the default case reads
// BLACK_CI at the call and so follows a reassignment.
int GetJOVColor(int symbolic) {
  switch (symbolic) {
    case -1: return kDialogCI;
    case -2: return kLightCI;
    case -3: return kLineCI;
    case -4: return kButtonCI;
    case -15: return kShadowCI;
    default: return BLACK_CI;
  }
}

void pxSCR(int index, int red, int green, int blue) {
  // An index outside the palette is ignored here, whereas pxQCR clamps it and answers with
  // register 0 or 255.
  if (index < 0 || index > 255) return;
  palette[index] = {red, green, blue};
  // Counted up even if the colour is unchanged; a Px_Kept_Colour then repeats its search at its
  // next use.
  ++palette_generation;
}

int Plat_Palette_Generation() {
  return palette_generation;
}

void pxQCR(int index, int* red, int* green, int* blue) {
  const Rgb& c = palette[Clamp_Index(index)];
  if (red) *red = c.r;
  if (green) *green = c.g;
  if (blue) *blue = c.b;
}

int pxBuff(int b) {
  int previous = buffer.exchange(b);
  Log("Buff", b);
  return previous;
}

void pxFlsh() { Log("Flsh"); }
void pxFgc(int colour_index) { foreground = colour_index; }
int pxQFgc() { return foreground; }
void pxBgc(int colour_index) { background = colour_index; }
// The background goes into the record's first number, because Log stamps only the foreground and
// the font.
void pxCls() { Log("Cls", background); }
void pxSBop(int mode) { Log("SBop", mode); }
void pxSFnt(int f) { font = f; }

void pxView(int x1, int y1, int x2, int y2) {
  view[0] = x1;
  view[1] = y1;
  view[2] = x2;
  view[3] = y2;
  Log("View", x1, y1, x2, y2);
}

void pxQVwp(int* x1, int* y1, int* x2, int* y2) {
  if (x1) *x1 = view[0];
  if (y1) *y1 = view[1];
  if (x2) *x2 = view[2];
  if (y2) *y2 = view[3];
}

void pxRect(int x1, int y1, int x2, int y2) { Log("Rect", x1, y1, x2, y2); }
void pxLine(int x1, int y1, int x2, int y2) { Log("Line", x1, y1, x2, y2); }
void pxText(int x, int y, const char* text) { Log("Text", x, y, 0, 0, text); }
void pxBTxt(int x, int y, int align, const char* text) { Log("BTxt", x, y, align, 0, text); }

// Headless, every font is 8 pixels a character; the window measures the
// text in the face it draws.
void pxQTxX(const char* text, int* x1, int* y1, int* x2, int* y2) {
  // Counts bytes up to the terminating zero, so "abc" is 24 pixels wide; a null text has width 0.
  int width = text ? 8 * static_cast<int>(std::strlen(text)) : 0;
  if (const Plat_Window_Backend* w = Plat_Window(); w && text) width = w->text_width(text, font);
  if (x1) *x1 = 0;
  if (y1) *y1 = 0;
  if (x2) *x2 = width;
  if (y2) *y2 = 16;
}

void Pop_RFont(int f) {
  font_stack.push_back(font);
  font = f;
}

void Push_RFont() {
  // A call without a matching Pop_RFont leaves the font as it is.
  if (font_stack.empty()) return;
  font = font_stack.back();
  font_stack.pop_back();
}

void pxDrawTransparentDIB(const char* file, int x1, int y1, int x2, int y2, int, int, int r, int g,
                          int b) {
  const bool keyed = r >= 0 && g >= 0 && b >= 0;
  // The key packs the colour as 0xRRGGBB: (255, 0, 128) gives 0xFF0080. Black packs to 0, so
  // "none" needs the separate value -1, used as soon as one component is negative.
  Log("DrawTransparentDIB", x1, y1, x2, y2, file ? file : "",
      keyed ? ((r & 255) << 16) | ((g & 255) << 8) | (b & 255) : -1);
}

int Draw_RPC_File(const char* file, int x, int y) {
  Log("DrawRPC", x, y, 0, 0, file ? file : "");
  return 0;
}

// This is the live log, not a copy: later drawing calls add to it and may move or drop records a
// caller still refers to.
const std::vector<Plat_Draw_Op>& Plat_Draw_Log() { return draw_log; }

void Plat_Clear_Draw_Log() {
  std::lock_guard<std::mutex> lock(log_mutex);
  draw_log.clear();
}

void Plat_Reset_Screen() {
  palette = kDefaultPalette;
  // The count goes on rather than back to its start; otherwise a Px_Kept_Colour could meet a count
  // it already knows and keep an outdated register.
  ++palette_generation;
  for (int i = 0; i < kColourVariables; ++i) *kColourVariablePointers[i] = kColourDefaults[i];
  // These values repeat the initialisers at the top, so a changed start value has to be changed in
  // both places.
  buffer = 0;
  foreground = 0;
  background = 0;
  font = 4096;
  font_stack.clear();
  Plat_Clear_Draw_Log();
}

void Plat_Log_Draw(const char* op, int a, int b, int c, int d, const char* text) {
  Log(op, a, b, c, d, text);
}
