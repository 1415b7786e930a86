// Reader of the output list: parses a list into its blocks and renders it as
// readable UTF-8 text. It is the viewer behind the quick view of a report,
// the table display of the layout library and the oli_view tool.
//
// Grammar (code page 850, one line per line feed, a carriage return before
// it is ignored; blank lines between blocks are skipped):
//
//   #SHOWTABLE       a b c                    three group counts, then a + b + c
//                                              group lines (heading, title and
//                                              further lines)
//                    h u p q [k ...]          column line: h header lines, u unit
//                                              lines, k column boundaries
//                    k numbers                 boundaries (only when k > 0)
//                    h + u lines               header and unit lines
//                    body lines, "#END_OF_TEXT"   only when p is -1; with p = 0
//                                              the block ends after its column line
//   #SHOWPARA        attribute lines, "-1", text lines, "#END_OF_TEXT", a
//                    closing word 0x..; with bit 0x1000 a distance line; with
//                    bit 0x4 the attribute lines of the next (chained) block
//                    follow, else the line "-1" ends the chain
//   #SHOWGRAFIC      two flag triples, each followed by one title line per
//                    flag that is 1; an integer line (-1 for the drawings of
//                    the writers); for -1 the frame line x1 x2 y1 y2; records
//                    up to a line "-1"
//   #SHOWXYPLOT      lines up to "#END_OF_TEXT"
//   #NEWPAGE         alone; #CONTENTS and #INCLUDE: one line follows
//
// Layout records, written by the layout stand-in (platform/oli_layout.h) at
// the point of the list where the call was made, between blocks or inside a
// block's text lines. Each is one line starting with "@OLI " in column 1:
//
//   @OLI setFlags 0x<flags>               @OLI setLayout <layout>
//   @OLI reserveSpaceCM <cm>              @OLI setYPositionCM <mode> <cm>
//   @OLI setMarginsCM 0x<mode> <left> <right>
//   @OLI setMarginsChar 0x<mode> <left> <left style> <right> <right style>
//   @OLI pushMargins   @OLI popMargins   @OLI resetMaxMargin
//   @OLI storeYPosition <slot>            @OLI restoreYPosition <slot>
//   @OLI setBookmark <code>               (no text)
//   @OLI setBookmark <code> «<text>»      (the text between 0xAE and the last 0xAF)
//   @OLI markConclusion                   (the next text line of the block
//                                          concludes the lines before it)
//
// Numbers are written in the C locale with at most seven significant digits.
// A damaged list may hold any number: counts are clamped before they are
// used, and the rendering bounds indents and tab stops to 1000 columns and a
// vertical gap to 100 blank lines.
//
// Text rendering: formatting codes take no room; bold and heading emphasis are
// marked *so*, underlining _so_ (a marker takes the place of a blank next to
// the marked text where there is one, so that table columns stay aligned);
// sub- and superscripts are written plainly (a superscript 2 or 3 as ², ³, a
// raised dot as ·); the font's sign bytes become their letters (β, γ, ρ, ≥,
// ...); tabs of styled paragraphs go to their positions; inline rules become
// rule lines; headings are underlined; margins indent. Drawings and x-y plots
// are handed to a graphic renderer, by default a placeholder line.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp850.h"
#include "platform/oli_words.h"

enum class Oli_View_Kind {
  Table,      // #SHOWTABLE: text blocks, one-line blocks, titled lists, tables
  Paragraph,  // one block of a #SHOWPARA chain
  Graphic,    // #SHOWGRAFIC
  XY_Plot,    // #SHOWXYPLOT
  New_Page,   // #NEWPAGE
  Contents,   // #CONTENTS and its line
  Include,    // #INCLUDE and its line
  Layout,     // one layout record between blocks
  Stray,      // a line outside any block (an error)
};

struct Oli_View_Layout {
  std::string call;             // "setYPositionCM", ...
  std::vector<double> numbers;  // the numeric arguments in order
  bool has_text = false;
  std::string text;  // bookmark text, code page 850
};

struct Oli_View_Block {
  Oli_View_Kind kind = Oli_View_Kind::Stray;
  int line = 0;  // 1-based line of the keyword (or of the record)

  // Table: group counts and lines, column line, boundaries, header lines.
  int groups[3] = {0, 0, 0};
  std::vector<std::string> group_lines;
  std::vector<double> column_fields;
  std::vector<double> boundaries;
  std::vector<std::string> head_lines;
  bool has_body = false;

  // Table body, paragraph text lines, graphic records or x-y plot lines, as
  // they stand in the file (layout records among them kept as lines).
  std::vector<std::string> lines;

  // Paragraph.
  bool chained = false;  // continues the chain without its own keyword
  std::vector<std::string> attribute_lines;
  unsigned mask = 0;
  int style = 4;
  double distance = 0.0;
  double offsets[2] = {0.0, 0.0};
  double factor = 1.0;
  std::vector<double> tabs;  // tab positions in cm
  double tab_step = 0.0;     // a repeated tab every tab_step cm
  unsigned closing = 0;
  double closing_distance = 0.0;

  // Graphic: header lines as written, the frame when there is one.
  std::vector<std::string> graphic_header;
  bool has_frame = false;
  double frame[4] = {0, 0, 0, 0};  // x1 x2 y1 y2 in output units (cm)

  // Contents and include line; a stray line.
  std::string text;

  Oli_View_Layout layout;
};

struct Oli_View_Document {
  std::vector<Oli_View_Block> blocks;
  std::vector<std::string> errors;  // "line N: ...", empty for a well-formed list
};

// Parses a whole list. Returns true when it is well formed; the blocks that
// could be read are kept either way.
bool Oli_View_Read(std::string_view bytes, Oli_View_Document* document);
bool Oli_View_Read_File(const char* path, Oli_View_Document* document);

// Oli_View_Read_File puts the lists that #INCLUDE blocks name in their
// place ("%PROJ%" stands for the folder of the list at path, the
// component's folder), as it reads them. Only a bare file name of that
// folder is included ("%PROJ%name" or "name"; no path, no "..", no link
// leading out of the folder), a list only where it is not being included
// already and only once in a document, at most 4 deep, and in all at most
// 10000 lists or 64 MB. An include that is refused, missing or beyond those
// bounds is named on standard error and leaves nothing in the document; an
// included list's errors follow the document's own, with its name.
// Oli_View_Read leaves include blocks as they are; renderers show them as
// nothing.

// A list read only as far as it can be shown: as Oli_View_Read_File (from
// *bytes, when given, as the list at path), but the reading stops once the
// document holds more than `budget` (each block 1, each line kept in a block
// 1 and 1 more per KB; negative: no bound), as if the list ended there; errors that
// this early end would raise are not given. What lies after that point is
// never read. *whole (may be null) says whether the list was read to its end.
// False when the list cannot be read at all; the reason is then the
// document's only error.
bool Oli_View_Read_Prefix(const char* path, const std::string_view* bytes, long long budget,
                          Oli_View_Document* document, bool* whole);

// The longest line the writers make is a few hundred bytes; a longer line
// is cut at this length, with an error of the document naming it.
inline constexpr std::size_t kOliViewMaxLineBytes = 65536;

// A list file larger than this is refused (before it is read).
inline constexpr long long kOliViewMaxFileBytes = 256LL * 1024 * 1024;
// The bytes of a list file: true when read whole. Only a regular file of at
// most kOliViewMaxFileBytes is read; a folder, a device, a pipe (which might
// never end or never start), a larger file or a read error gives false with
// the reason (naming the path) in *error.
bool Oli_View_Read_Whole_File(const char* path, std::string* bytes, std::string* error);

// An error of the document ("line 541: drawing without its closing -1") in
// German, for notes on paper ("Zeile 541: Zeichnung ohne abschließende -1");
// a text it does not know stays as it is.
std::string Oli_View_Error_In_German(const std::string& error);

// One "@OLI" line; false when the line is not a layout record.
bool Oli_View_Parse_Layout(std::string_view line, Oli_View_Layout* record);

// Whether a line of a block is the conclusion mark ("@OLI markConclusion"):
// the block's next text line concludes the lines before it. A list written
// before that record marked such a line with the code 0xCE '!'
// (kOliOldConclusionCode) in its text; the text rendering passes over it as
// over any code it does not know.
bool Oli_View_Is_Conclusion_Mark(std::string_view line);

// Renders a graphic or x-y plot block as text lines (UTF-8, each ending with a
// line feed). `number` counts the graphic blocks of the document from 1.
typedef std::string (*Oli_View_Graphic_Renderer)(const Oli_View_Block& block, int number,
                                                 void* data);

struct Oli_View_Options {
  bool show_layout = false;                              // also print each layout record as a line
  Oli_View_Graphic_Renderer graphic_renderer = nullptr;  // null: the process default
  void* renderer_data = nullptr;
};

// The process default renderer (initially Oli_View_Graphic_Placeholder).
void Oli_View_Set_Graphic_Renderer(Oli_View_Graphic_Renderer renderer, void* data);
std::string Oli_View_Graphic_Placeholder(const Oli_View_Block& block, int number, void* data);

// A drawing block that only places pictures of the host's picture folder,
// shown in a text by the pictures' own text forms: true with those lines
// (UTF-8, each ending with a line feed; none for a missing picture, which
// is named on standard error) when every picture it places has one or is
// missing; false for any other block.
bool Oli_View_Picture_Text(const Oli_View_Block& block, std::string* text);

// Pages a list is shown or set on at most, the last of them for the note
// that it was cut there: ten times the longest report of the program (a
// footing of 1000 load cases gives 50), so that any list the reader takes
// is shown or laid out in seconds.
constexpr int kOliMaxPages = 500;
// Text lines (0.38 cm) on a page's 25 cm of text: the text stops after the
// lines of kOliMaxPages - 1 pages.
constexpr int kOliPageLines = 65;

// What a laid-out list reads at most (Oli_View_Read_Prefix): twice the
// lines of kOliMaxPages pages. A printed line takes at least 3.75 mm (9 pt
// and its leading), so that no more than 67 stand on a page's 25 cm, and a
// line of 4000 characters (counted 4) sets some forty: a list read up to
// there runs past the page bound.
constexpr long long kOliPagesReadBudget = 2LL * kOliMaxPages * kOliPageLines;

// The note that a list was cut after page (counted from 1), as the text and
// the pages give it.
std::string Oli_View_Cut_Note(int page);

// The whole document as UTF-8 text; options may be null. A document longer
// than the page bound is cut with the note at its end (cut, when given, says
// so).
std::string Oli_View_Render_Text(const Oli_View_Document& document,
                                 const Oli_View_Options* options, bool* cut = nullptr);

// One text line of the list (without its leading blank) with its codes
// resolved, as UTF-8. Tabs become two blanks here.
std::string Oli_View_Render_Line(std::string_view line);

// The letter that a byte of the report font shows, as UTF-8.
std::string Oli_View_Glyph(unsigned char byte);

// Every number in a piece of a record line, read as strtod reads them in the
// C locale, skipping whatever stands between them (NaN and infinities too).
std::vector<double> Oli_View_Numbers(std::string_view text);

// Characters of a 17 cm line in paragraph style 0..10 (96 for others): the
// size of the report font in that style.
int Oli_View_Style_Chars(int style);

// Quick view of a list file: renders it to the stream (UTF-8) block by block
// as it is read; the reading stops at the page bound (or where one block
// would hold twice the lines the text takes), and what follows is
// never read. 0 when the file was read and well formed, 1 when it could not
// be read, 2 when it was rendered with errors or cut (said on stderr).
int Oli_View_Print_File(const char* path, FILE* out, const Oli_View_Options* options);
