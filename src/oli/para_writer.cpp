// Styled paragraph writer. One process-wide state: whether a block is open,
// the attributes of the open block (current), the attributes the next text
// will carry (pending) and the tab stops.
#include "oli/para_writer.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "oli/oli_format.h"
#include "platform/host.h"
#include "platform/text_format.h"

// Setters only change pending attributes; nothing reaches the file until text is written. Text
// then opens a block, continues the open one, or closes it and chains a new one when the pending
// attributes differ from the current ones. Ending a block puts the pending attributes back to
// these defaults. Short lines are gathered in a buffer that must be flushed before an attribute
// callback writes to the file itself. The state is shared by the whole process, so paragraphs for
// two files cannot be interleaved. The Put functions further down write single parts of the format
// without touching that state.
const Oli_Para_Attributes Oli_Para_Defaults = {
    0, nullptr, nullptr, 4, 0.0, 0.0, 2, 2, 0.0, 0.0, 2, 2, 1.0, {0, 0}, nullptr, 0,
};

namespace {

// The last two states tell whether the output stands after a line feed. At a line start the next
// piece needs a leading blank; within a line a line feed is due before a keyword.
enum State { kNotInitialised = 0, kNoBlock = 1, kLineStart = 2, kInLine = 3 };

constexpr int kMaxTabs = 100;

struct Oli_Para_State {
  int state = kNotInitialised;
  Oli_Para_Attributes current = Oli_Para_Defaults;
  Oli_Para_Attributes pending = Oli_Para_Defaults;
  unsigned pending_counter = 0;
  unsigned written_counter = 0;
  int tab_count = 0;  // -1: one repeated tab
  double tab_positions[kMaxTabs] = {};
  std::uint32_t tab_kinds[kMaxTabs] = {};
};

Oli_Para_State para;

// The formatted write of the host's stdio table; -1 when it fails.
int Put(FILE* file, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
int Put(FILE* file, const char* fmt, ...) {
  if (!file) return -1;
  va_list args;
  va_start(args, fmt);
  va_list copy;
  // An argument list can be walked only once, so the second formatting of a long text needs its
  // own copy.
  va_copy(copy, args);
  char line[512];
  const int n = Plat_Vsnprintf(line, sizeof line, fmt, args);
  va_end(args);
  std::string long_text;
  const char* text = line;
  // A result of exactly 512 does not fit either, because the terminating zero needs a byte; the
  // text is then formatted again at its full size.
  if (n >= static_cast<int>(sizeof line)) {
    long_text.assign(static_cast<std::size_t>(n) + 1, '\0');
    Plat_Vsnprintf(long_text.data(), long_text.size(), fmt, copy);
    text = long_text.data();
  }
  va_end(copy);
  if (n < 0) return -1;
  // Written up to its first zero byte, as "%s" would write it.
  const std::size_t size = strnlen(text, static_cast<std::size_t>(n));
  return JOVGetStdioFctPtr()->fwrite_fct(text, 1, size, file) != size ? -1 : 0;
}

// Text written as it stands through the host's stdio table; -1 when it fails.
int Put_Text(FILE* file, const char* text, std::size_t n) {
  if (!file) return -1;
  return JOVGetStdioFctPtr()->fwrite_fct(text, 1, n, file) != n ? -1 : 0;
}

// Short lines gathered for one write (a paragraph's head or close is a few
// numbers); a line that does not fit goes out on its own.
struct Lines {
  FILE* file;
  char text[512];
  // Stays below the buffer size, so Add has at least one byte left for the formatter's terminating
  // zero.
  std::size_t used = 0;
  // Stays set once a line or write has failed, so callers may add several lines and test only at
  // the end.
  bool failed = false;

  explicit Lines(FILE* f) : file(f) {}
  void Add(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  // The common lines without the formatter: a fixed text, "%d\n", "0x%x\n".
  void Text(const char* s) { Bytes(s, std::strlen(s)); }
  void Text_Line(const char* s) {
    Text(s);
    Bytes("\n", 1);
  }
  // The digits are placed backward in front of the line feed at the buffer's end, so the finished
  // line is one contiguous piece.
  void Int_Line(int v) {
    char digits[24];
    char* end = digits + sizeof digits;
    *--end = '\n';
    const char* first = Plat_Int_Digits_Backward(v, end);
    Bytes(first, static_cast<std::size_t>(digits + sizeof digits - first));
  }
  // Builds the word from its lowest digit backward: 0x1004 yields 4, 0, 0, 1 and then the prefix.
  // The loop runs at least once, so zero becomes "0x0". Eight digits, prefix and line feed take 11
  // of the 16 bytes.
  void Hex_Line(std::uint32_t v) {
    char digits[16];
    char* p = digits + sizeof digits;
    *--p = '\n';
    do {
      *--p = "0123456789abcdef"[v & 15u];
      v >>= 4;
    } while (v);
    *--p = 'x';
    *--p = '0';
    Bytes(p, static_cast<std::size_t>(digits + sizeof digits - p));
  }
  void Bytes(const char* s, std::size_t n) {
    if (used + n < sizeof text) {
      std::memcpy(text + used, s, n);
      used += n;
      return;
    }
    // What was gathered earlier must go out first, or the long piece would overtake it in the
    // file.
    Flush();
    if (Put_Text(file, s, n) < 0) failed = true;
  }
  // Writes what is gathered; -1 when a line or the write failed.
  int Flush() {
    if (used && Put_Text(file, text, used) < 0) failed = true;
    used = 0;
    return failed ? -1 : 0;
  }
};

void Lines::Add(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list again;
  va_copy(again, args);
  // Formats straight into the free tail. If the line does not fit, used is left unchanged, so the
  // cut-off text there is never written and the line is formatted again from the copied arguments.
  const int n = Plat_Vsnprintf(text + used, sizeof text - used, fmt, args);
  va_end(args);
  if (n < 0) {
    failed = true;
  } else if (used + static_cast<std::size_t>(n) < sizeof text) {
    // Up to its first zero byte, as "%s" would write it.
    used += strnlen(text + used, static_cast<std::size_t>(n));
  } else {
    Flush();
    std::string long_text(static_cast<std::size_t>(n) + 1, '\0');
    Plat_Vsnprintf(long_text.data(), long_text.size(), fmt, again);
    if (Put_Text(file, long_text.data(), strnlen(long_text.data(), static_cast<std::size_t>(n))) < 0)
      failed = true;
  }
  va_end(again);
}

// The tab writer: the module's tab stops as attribute lines; 1 or 0.
int Write_Tab_Lines(FILE* file, std::uintptr_t) {
  if (para.tab_count < 0)
    return Oli_Para_Put_Tab_Step(file, para.tab_kinds[0], para.tab_positions[0]);
  return Oli_Para_Put_Tabs(file, 0, para.tab_kinds, para.tab_positions, para.tab_count);
}

// Doubles are compared exactly. A value that was changed and set back before the next text
// therefore starts no new block.
bool Same_Attributes(const Oli_Para_Attributes& a, const Oli_Para_Attributes& b) {
  return a.flags == b.flags && a.first_writer == b.first_writer &&
         a.second_writer == b.second_writer && a.style == b.style && a.distance == b.distance &&
         a.second_distance == b.second_distance && a.distance_unit == b.distance_unit &&
         a.second_distance_unit == b.second_distance_unit && a.first_offset == b.first_offset &&
         a.second_offset == b.second_offset && a.first_offset_unit == b.first_offset_unit &&
         a.second_offset_unit == b.second_offset_unit && a.factor == b.factor &&
         a.integers[0] == b.integers[0] && a.integers[1] == b.integers[1] &&
         a.tab_writer == b.tab_writer && a.data == b.data;
}

// Leaves the pending attributes alone, so values set before the very first text still take effect.
void Initialise() {
  para.current = Oli_Para_Defaults;
  para.pending_counter = 0;
  para.written_counter = 0;
  para.state = kNoBlock;
}

void Clear_Tabs_If_Set() {
  if (para.tab_count == 0) return;
  para.tab_count = 0;
  // The tab writer stays set although the count is now zero: the next header then states an empty
  // tab list, "0x0 0", instead of leaving the tabs unmentioned.
  para.pending.tab_writer = Write_Tab_Lines;
  ++para.pending_counter;
}

// The attribute lines; the mask word announces the optional lines. The
// writers of the attributes write to the file themselves: what is gathered
// goes out before them.
int Put_Attributes(Lines* out, bool with_keyword, const Oli_Para_Attributes* given) {
  const Oli_Para_Attributes& a = given ? *given : Oli_Para_Defaults;
  FILE* file = out->file;
  if (with_keyword) {
    out->Text("\n");
    out->Text_Line(kOliShowPara);
  }
  // Bits that announce optional lines are taken from the values, not from the caller's flags, so
  // the mask cannot promise a line that is not written. Flags 0x180 with a factor of 1.5 give
  // 0x580; plain defaults give 0x0.
  std::uint32_t mask = (given ? given->flags : 0u) &
                       ~(0x1u | 0x2u | 0x10u | 0x20u | 0x40u | 0x200u | 0x400u | 0x800u);
  if (a.first_writer) mask |= 0x1;
  if (a.second_writer) mask |= 0x2;
  if (a.distance != 0.0) mask |= 0x10;
  if (a.first_offset != 0.0 || a.second_offset != 0.0) mask |= 0x20;
  if (a.tab_writer) mask |= 0x40;
  if (a.integers[0] != 0 || a.integers[1] != 0) mask |= 0x200;
  if (a.factor != 1.0) mask |= 0x400;
  if (a.second_distance != 0.0) mask |= 0x800;
  out->Hex_Line(mask);
  // Callbacks return zero for failure, unlike the writers here that return -1. The flush puts the
  // mask line into the file before the callback's own lines.
  if (a.first_writer && (out->Flush() < 0 || !a.first_writer(file, a.data))) return -1;
  if (a.second_writer && (out->Flush() < 0 || !a.second_writer(file, a.data))) return -1;
  // The style line is written whatever the mask says. The optional lines follow in a fixed order
  // that is not the order of their bits: 0x800 comes before 0x200.
  out->Int_Line(static_cast<int>(a.style));
  if (mask & 0x10) out->Add("%d %.6g\n", Oli_Para_Unit_Code(a.distance_unit), a.distance);
  if (mask & 0x20)
    out->Add("%d %.6g %d %.6g\n", Oli_Para_Unit_Code(a.first_offset_unit), a.first_offset,
             Oli_Para_Unit_Code(a.second_offset_unit), a.second_offset);
  if (a.tab_writer && (out->Flush() < 0 || !a.tab_writer(file, a.data))) return -1;
  if (mask & 0x400) out->Add("%.6g\n", a.factor);
  if (mask & 0x800)
    out->Add("%d %.6g\n", Oli_Para_Unit_Code(a.second_distance_unit), a.second_distance);
  if (mask & 0x200)
    out->Add("%d %d\n", static_cast<int>(a.integers[0]), static_cast<int>(a.integers[1]));
  // A result of 0 does not mean that the lines are in the file yet; the caller still has to flush
  // and check that result.
  return out->failed ? -1 : 0;
}

bool Both_Hold_0x80() {
  return (para.pending.flags & 0x80) && (para.current.flags & 0x80);
}

}  // namespace

// Bit 0x2 wins over bit 0x1, so 3 gives 2; a word with neither bit gives 4.
int Oli_Para_Unit_Code(std::uint32_t word) {
  if (word & 0x2) return 2;
  if (word & 0x1) return 1;
  return 4;
}

// Does not close an open block: the next text compares that block with the fresh attributes and
// chains a new one if they differ.
void Oli_Para_Begin() {
  if (para.state == kNotInitialised) Initialise();
  para.pending = Oli_Para_Defaults;
  para.tab_count = 0;
  ++para.pending_counter;
}

void Oli_Para_Set_Style(std::uint32_t style) {
  para.pending.style = style;
}
std::uint32_t Oli_Para_Get_Style() {
  return para.pending.style;
}
// Distances add up until they are used: 0.5 and then 0.25 leave 0.75 pending.
void Oli_Para_Add_Distance(double d) {
  para.pending.distance += d;
}
void Oli_Para_Set_Second_Distance(double d) {
  para.pending.second_distance = d;
}
double Oli_Para_Get_Second_Distance() {
  return para.pending.second_distance;
}
void Oli_Para_Set_Factor(double f) {
  para.pending.factor = f;
}
double Oli_Para_Get_Factor() {
  return para.pending.factor;
}
void Oli_Para_Set_First_Offset(double d) {
  para.pending.first_offset = d;
}
double Oli_Para_Get_First_Offset() {
  return para.pending.first_offset;
}
void Oli_Para_Set_Second_Offset(double d) {
  para.pending.second_offset = d;
}
double Oli_Para_Get_Second_Offset() {
  return para.pending.second_offset;
}

// Takes over only bits 0x100, 0x80 and 0x8; other pending bits keep their value, and other bits
// passed in are ignored.
void Oli_Para_Set_Flags(std::uint32_t flags) {
  para.pending.flags = (para.pending.flags & ~0x188u) | (flags & 0x188u);
}

// Marks the block that is already open, and its closing word then carries 0x2000. Call it after
// the block's first text, because opening a block copies the pending attributes over the current
// ones. The mark also makes the two sets differ, so further text starts a chained block.
void Oli_Para_Set_Bit13() {
  para.current.flags |= 0x2000;
}

void Oli_Para_Set_Tabs(std::uint32_t kind, const std::uint32_t* kinds, const double* positions,
                       int n) {
  if (n <= 0 || !positions) {
    Clear_Tabs_If_Set();
    return;
  }
  if (n > kMaxTabs) n = kMaxTabs;
  for (int i = 0; i < n; ++i) {
    // Positions and kinds are copied, so the caller's arrays need not outlive the call. Without a
    // kinds array every stop gets the common kind.
    para.tab_positions[i] = positions[i];
    para.tab_kinds[i] = kinds ? kinds[i] : kind;
  }
  para.tab_count = n;
  para.pending.tab_writer = Write_Tab_Lines;
}

void Oli_Para_Clear_Tabs() {
  Clear_Tabs_If_Set();
}

void Oli_Para_Set_Tab_Step(std::uint32_t kind, double step) {
  if (step <= 0.0) {
    Clear_Tabs_If_Set();
    return;
  }
  // The count -1 selects the repeated tab, whose kind and step share slot 0 with the ordinary
  // stops; setting one form replaces the other.
  para.tab_count = -1;
  para.tab_kinds[0] = kind;
  para.tab_positions[0] = step;
  para.pending.tab_writer = Write_Tab_Lines;
  ++para.pending_counter;
}

namespace {

// The text with what it needs before it (the block opened, or the open block
// closed and the next opened when the attributes changed) into out; -1 when
// a line or a write failed. Each piece up to a line feed goes as " " (at line
// start) and the piece.
int Text_Into(Lines* out, const char* text) {
  if (para.state == kNotInitialised) Initialise();
  if (para.state == kLineStart || para.state == kInLine) {
    if (!Same_Attributes(para.current, para.pending)) {
      // Close the open block with a joining word; the next block follows at once.
      if (para.state == kInLine) out->Text("\n");
      out->Text_Line(kOliEndOfText);
      // Bit 0x4 says that the next block's attributes follow directly, without a new keyword. With
      // 0x80 in both blocks and a pending distance of 0.5 the word becomes 0x1104, followed by the
      // line "2 0.5".
      std::uint32_t word = 0x4;
      if (Both_Hold_0x80()) word |= 0x100;
      if (para.pending.distance != 0.0) word |= 0x1000;
      if (para.current.flags & 0x2000) word |= 0x2000;
      out->Hex_Line(word);
      if (para.pending.distance != 0.0) out->Add("%d %.6g\n", 2, para.pending.distance);
      // The closing lines already carry the distance. Cleared here, it does not appear a second
      // time in the new block's attributes.
      para.pending.distance = 0.0;
      if (Put_Attributes(out, false, &para.pending) < 0) return -1;
      out->Text("-1\n");
      if (out->failed) return -1;
      // Taken over only after the header succeeded, so a failed change leaves the old attributes
      // as current.
      para.current = para.pending;
      para.written_counter = para.pending_counter;
      para.state = kLineStart;
    }
  } else {
    // No block is open, so the header starts with the keyword, and "-1" then ends its closing
    // section before the text.
    if (Put_Attributes(out, true, &para.pending) < 0) return -1;
    out->Text("-1\n");
    if (out->failed) return -1;
    para.current = para.pending;
    para.written_counter = para.pending_counter;
    para.state = kLineStart;
  }
  // The text "a\nb" goes out as " a", a line feed and " b" and leaves the state within the line; a
  // following "c" joins the b without a blank. An empty text opens the block but writes no line.
  for (const char* p = text; *p;) {
    const char* nl = std::strchr(p, '\n');
    const std::size_t length = nl ? static_cast<std::size_t>(nl - p) : std::strlen(p);
    if (para.state == kLineStart) out->Bytes(" ", 1);
    out->Bytes(p, length);
    if (nl) out->Bytes("\n", 1);
    if (out->failed) return -1;
    if (!nl) {
      para.state = kInLine;
      break;
    }
    para.state = kLineStart;
    p = nl + 1;
  }
  return 0;
}

// The end of the open block into out and the state back to no block; 0, or
// -1 when no block was open or a line failed.
int End_Into(Lines* out) {
  if (para.state == kNotInitialised) {
    Initialise();
    return -1;
  }
  int result = -1;
  if (para.state != kNoBlock) {
    result = 0;
    // The word lacks the joining bit 0x4, so the chain ends here. Without shared bits, distance or
    // mark the close is "0x0" and then "-1".
    std::uint32_t word = Both_Hold_0x80() ? 0x100u : 0u;
    if (para.pending.distance != 0.0) word |= 0x1000;
    if (para.current.flags & 0x2000) word |= 0x2000;
    if (para.state == kInLine) out->Text("\n");
    out->Text_Line(kOliEndOfText);
    out->Hex_Line(word);
    if (para.pending.distance != 0.0) out->Add("%d %.6g\n", 2, para.pending.distance);
    out->Text("-1\n");
    if (out->failed) result = -1;
  }
  // This happens even when no block was open or a line failed, so attributes never carry over to
  // the next paragraph.
  para.pending = Oli_Para_Defaults;
  ++para.pending_counter;
  para.state = kNoBlock;
  para.tab_count = 0;
  return result;
}

}  // namespace

int Oli_Para_Write_Text(FILE* file, const char* text) {
  if (!file) return -1;
  Lines out(file);
  const int result = Text_Into(&out, text ? text : "");
  // The flush comes first in the test, so lines gathered before a failure still go out and a
  // failed write overrides a good result.
  return out.Flush() < 0 ? -1 : result;
}

int Oli_Para_Write(FILE* file, const char* fmt, ...) {
  if (!file) return -1;
  // Formatted text is cut at 1000 characters; Oli_Para_Write_Text has no such limit.
  char text[1001];
  text[0] = '\0';
  va_list args;
  va_start(args, fmt);
  int n = fmt ? Plat_Vsnprintf(text, sizeof text, fmt, args) : 0;
  va_end(args);
  if (n < 0) text[0] = '\0';
  return Oli_Para_Write_Text(file, text);
}

int Oli_Para_End(FILE* file) {
  if (!file) return -1;
  Lines out(file);
  const int result = End_Into(&out);
  return out.Flush() < 0 ? -1 : result;
}

int Oli_Para_Write_Paragraph(FILE* file, const char* text) {
  if (!file) return -1;
  Lines out(file);
  const int written = Text_Into(&out, text ? text : "");
  // Runs even when the text failed, so that the state returns to no block; the failure is still
  // reported below.
  const int ended = End_Into(&out);
  return out.Flush() < 0 || written < 0 ? -1 : ended;
}

int Oli_Para_Write_Header(FILE* file, int with_keyword, const Oli_Para_Attributes* attributes) {
  if (!file) return -1;
  Lines out(file);
  const int result = Put_Attributes(&out, with_keyword != 0, attributes);
  return out.Flush() < 0 ? -1 : result;
}

int Oli_Para_Put_Header(FILE* file, const Oli_Para_Attributes* attributes) {
  return Oli_Para_Write_Header(file, 1, attributes);
}

int Oli_Para_Put_Empty(FILE* file) {
  return Put(file, "0\n\n");
}

// The closing word and distance are written directly, before the gathering buffer exists, which
// keeps them ahead of the attributes. Bit 0x1000 follows the distance, not the caller's word:
// 0x2000 becomes 0x2004 without a distance and 0x3004 with one. The "-1" line is left to the
// caller.
int Oli_Para_Put_Chained_Close(FILE* file, const Oli_Para_Closing* closing,
                               const Oli_Para_Attributes* attributes) {
  if (!file) return -1;
  if (!closing) {
    if (Put(file, "0x%x\n", 0x4u) < 0) return -1;
  } else if (closing->distance == 0.0) {
    if (Put(file, "0x%x\n", (closing->word & ~0x1000u) | 0x4u) < 0) return -1;
  } else {
    if (Put(file, "0x%x\n", closing->word | 0x1004u) < 0 ||
        Put(file, "%d %.6g\n", Oli_Para_Unit_Code(closing->unit), closing->distance) < 0)
      return -1;
  }
  Lines out(file);
  const int result = Put_Attributes(&out, false, attributes);
  return out.Flush() < 0 ? -1 : result;
}

// Removes the joining bit 0x4 even if the caller set it, and sets 0x1000 only together with a
// distance line: 0x2004 without a distance becomes 0x2000.
int Oli_Para_Put_Close(FILE* file, const Oli_Para_Closing* closing) {
  if (!file) return -1;
  if (!closing) {
    if (Put(file, "0x%x\n", 0u) < 0) return -1;
  } else if (closing->distance == 0.0) {
    if (Put(file, "0x%x\n", closing->word & ~(0x4u | 0x1000u)) < 0) return -1;
  } else {
    if (Put(file, "0x%x\n", (closing->word & ~0x4u) | 0x1000u) < 0 ||
        Put(file, "%d %.6g\n", Oli_Para_Unit_Code(closing->unit), closing->distance) < 0)
      return -1;
  }
  return Put(file, "%d\n", -1);
}

int Oli_Para_Put_Attr_End(FILE* file) {
  return Put(file, "-1\n");
}

int Oli_Para_Put_End_Of_Text(FILE* file) {
  return Put(file, "%s\n", kOliEndOfText);
}

// Returns 1 or 0, the convention of the attribute callbacks, so that Write_Tab_Lines can pass the
// result on. Two stops start with "0x0 2" and one line each; a negative count is written as zero,
// and missing positions as 0.
int Oli_Para_Put_Tabs(FILE* file, std::uint32_t kind, const std::uint32_t* kinds,
                      const double* positions, int n) {
  if (!file) return 0;
  if (n < 0) n = 0;
  Lines out(file);  // the lines gathered for one write
  out.Text("0x0 ");
  out.Int_Line(n);
  for (int i = 0; i < n; ++i)
    out.Add("%d %.6g\n", Oli_Para_Unit_Code(kinds ? kinds[i] : kind),
            positions ? positions[i] : 0.0);
  return out.Flush() < 0 ? 0 : 1;
}

// The word 0x2 distinguishes the repeated tab from a list of stops, which starts with 0x0. The
// result again follows the callback convention.
int Oli_Para_Put_Tab_Step(FILE* file, std::uint32_t kind, double step) {
  if (Put(file, "0x%x\n", 2u) < 0) return 0;
  return Put(file, "%d %.6g\n", Oli_Para_Unit_Code(kind), step) < 0 ? 0 : 1;
}

int Oli_Para_Write_Graphic(FILE* file, const Oli_Para_Graphic* descriptor) {
  static const Oli_Para_Graphic kDefault = {
      0, nullptr, nullptr, 1, {0.0, 17.0, 0.0, 1.0}, 0.0, {0.0, 0.0, 0.0, 0.0}, 0};
  if (!file) return -1;
  if (Put(file, "\n\n%s\n", kOliShowGrafic) < 0) return -1;
  const Oli_Para_Graphic& d = descriptor ? *descriptor : kDefault;
  auto quad = [&](const double* q) {
    return Put(file, "%.6g %.6g %.6g %.6g\n", q[0], q[1], q[2], q[3]);
  };
  if (!descriptor) {
    if (Put(file, "0 0 0\n") < 0 || Put(file, "0 0 0\n") < 0 || Put(file, "%d\n", 1) < 0) return -1;
    return quad(d.first);
  }
  // A title writer replaces the default "0 0 0" line and returns zero on failure; without one the
  // default line is written here.
  if (d.first_writer ? !d.first_writer(file, d.data) : Put(file, "0 0 0\n") < 0) return -1;
  if (d.second_writer ? !d.second_writer(file, d.data) : Put(file, "0 0 0\n") < 0) return -1;
  // Non-zero flags go on the same line as the kind: flags 0x10000 with kind 3 give "-999 65536 3".
  if (d.flags != 0 && Put(file, "-999 %d ", static_cast<int>(d.flags)) < 0) return -1;
  if (Put(file, "%d\n", d.kind) < 0) return -1;
  // The second quad exists only with bit 0x10000 and comes before the first one, so the two must
  // not be swapped.
  if ((d.flags & 0x10000) && quad(d.second) < 0) return -1;
  if (quad(d.first) < 0) return -1;
  if (d.kind == 3 && Put(file, "%.6g\n", d.further) < 0) return -1;
  return 0;
}

// Forgets attributes, tabs and any open block without writing anything. A block that is still open
// in a file must be ended before this call to get its closing lines.
void Oli_Para_Reset() {
  para = Oli_Para_State{};
}
